// A cpp-httplib server on a loopback port picked by the OS that records every request and
// answers with a reply the test chooses, plus a helper to step a runtime until a condition
// holds (or a real-time budget is spent) while transfers run on worker threads.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "services/ServerSettings.h"

namespace services_test {

struct Recorded {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;
};

class LoopbackServer {
public:
    using Responder = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer() {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            Responder responder;
            {
                std::lock_guard lock(m_mutex);
                m_requests.push_back({req.method, req.path, req.body, req.headers});
                responder = m_responder;
            }
            if (responder)
                responder(req, res);
            else
                res.set_content(R"({"response":"success","result":{}})", "application/json");
        };
        m_server.set_keep_alive_max_count(1);  // so that stopping never waits for idle connections
        m_server.Post(R"(/.*)", handle);
        m_server.Get(R"(/.*)", handle);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        for (int i = 0; i < 1000 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        m_server.stop();
        m_thread.join();
    }

    void SetResponder(Responder r) {
        std::lock_guard lock(m_mutex);
        m_responder = std::move(r);
    }
    std::vector<Recorded> Requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    void ClearRequests() {
        std::lock_guard lock(m_mutex);
        m_requests.clear();
    }
    int Port() const { return m_port; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = -1;
    mutable std::mutex m_mutex;
    std::vector<Recorded> m_requests;
    Responder m_responder;
};

// A loopback port where nothing listens, held for the helper's life: a socket bound to it without
// listening, so a connection is refused and no other server (a test running beside) can take the
// port meanwhile, as it could a port closed just before.
class RefusedPort {
public:
    RefusedPort() : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (m_socket >= 0 && bind(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            m_port = ntohs(addr.sin_port);
    }
    ~RefusedPort() {
        if (m_socket >= 0) close(m_socket);
    }
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    int Port() const { return m_port; }  // 0 when no port could be had

private:
    int m_socket = -1;
    int m_port = 0;
};

// Steps `rt` with 1/60 s frames, sleeping 1 ms of real time between frames, until `done` holds
// or `seconds` of real time have passed. Returns whether it held; `frames` counts the steps.
inline bool PumpUntil(eng::Runtime& rt, const std::function<bool()>& done, double seconds = 5.0,
                      int* frames = nullptr) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int n = 0;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            if (frames) *frames = n;
            return false;
        }
        rt.Step(1.0f / 60.0f);
        ++n;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (frames) *frames = n;
    return true;
}

// Points the game-server client's addresses (and the configuration server's) at `dead`, where
// every request is refused.
inline void SendRequestsTo(const RefusedPort& dead) {
    ServerSettings settings = ServerSettings::Current();
    settings.UseServers("http://127.0.0.1:" + std::to_string(dead.Port()) + "/", "127.0.0.1", dead.Port());
    ServerSettings::SetCurrent(settings);
}

}  // namespace services_test
