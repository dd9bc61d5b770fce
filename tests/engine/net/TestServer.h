// A cpp-httplib server on a loopback port picked by the OS, run in its own thread, with the
// routes the HTTP client tests need: fixed replies, error statuses, an echo, a slow reply and a
// stall.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace net_test {

// Handlers run on the server's own threads, so what they share with the test goes through m_mutex
// or an atomic.
class TestServer {
public:
    TestServer() : TestServer(std::make_unique<httplib::Server>()) {}
    explicit TestServer(std::unique_ptr<httplib::Server> server) : m_server(std::move(server)) {
        httplib::Server& s = *m_server;
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello body", "text/plain");
        });
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body", "text/plain");
        });
        auto echo = [this](const httplib::Request& req, httplib::Response& res) {
            nlohmann::json j;
            j["method"] = req.method;
            j["body"] = req.body;
            j["headers"] = nlohmann::json::object();
            // The request headers are a multimap: a name sent twice keeps one value in the JSON,
            // the last one visited.
            for (const auto& [name, value] : req.headers) j["headers"][name] = value;
            // Counted before the reply goes out, so a client holding an echo reply already finds
            // it in EchoCount().
            ++m_echoCount;
            res.set_content(j.dump(), "application/json");
        };
        s.Get("/echo", echo);
        s.Post("/echo", echo);
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            res.set_content("slow body", "text/plain");
        });
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_mutex);
            ++m_stalled;
            m_cv.notify_all();
            // The wait gives up the mutex, so several requests can stall at once and WaitStalled()
            // can read the count; the 20 s limit ends it if no release comes.
            m_cv.wait_for(lock, std::chrono::seconds(20), [this] { return m_release; });
            res.set_content("late", "text/plain");
        });
        // Binding here rather than in the thread makes the port known before the constructor
        // returns; listen_after_bind() then blocks its thread until stop().
        m_port = s.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        for (int i = 0; i < 500 && !m_server->is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~TestServer() {
        {
            // The release comes before stop() and join(), since a stalled handler could otherwise
            // hold up the join for as long as 20 s. Setting the flag under the mutex keeps a
            // handler that is just about to wait from missing the notification.
            std::lock_guard lock(m_mutex);
            m_release = true;
        }
        m_cv.notify_all();
        m_server->stop();
        m_thread.join();
    }

    int Port() const { return m_port; }
    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int EchoCount() const { return m_echoCount; }
    // Waits (at most 5 s) until `count` requests are held by the stall route.
    bool WaitStalled(int count) {
        std::unique_lock lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::seconds(5), [&] { return m_stalled >= count; });
    }

private:
    std::unique_ptr<httplib::Server> m_server;
    int m_port = -1;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    // Guarded by m_mutex. It counts arrivals and never goes down, so a request that has been
    // released still counts.
    int m_stalled = 0;
    bool m_release = false;
    std::atomic<int> m_echoCount{0};
};

}  // namespace net_test
