#include "server/lib/ServerThread.h"

#include <httplib.h>

#include <chrono>

namespace devserver {

namespace {
constexpr std::size_t kMaxBodyBytes = 64 * 1024;  // every request of the protocol is far smaller
}

ServerThread::ServerThread() : m_server(std::make_unique<httplib::Server>()) {
    m_server->set_payload_max_length(kMaxBodyBytes);
    m_server->set_read_timeout(5, 0);
    m_server->set_write_timeout(5, 0);
    // One request per connection: a client's idle kept-alive connection would otherwise hold
    // Stop() for the whole keep-alive time-out.
    m_server->set_keep_alive_max_count(1);
}

ServerThread::~ServerThread() {
    Stop();
}

bool ServerThread::Start(const std::string& host, int port, std::string& error) {
    if (m_thread.joinable()) {
        error = "already serving on port " + std::to_string(m_port);
        return false;
    }
    if (port == 0) {
        m_port = m_server->bind_to_any_port(host);
    } else {
        m_port = m_server->bind_to_port(host, port) ? port : -1;
    }
    if (m_port <= 0) {
        error = "cannot listen on " + host + ":" + std::to_string(port);
        m_port = -1;
        return false;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    for (int i = 0; i < 1000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void ServerThread::Stop() {
    if (!m_thread.joinable()) return;
    // stop() only takes effect once the listen loop runs; wait for it so the join cannot hang.
    for (int i = 0; i < 1000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_server->stop();
    m_thread.join();
}

bool ServerThread::Running() const {
    return m_thread.joinable() && m_server->is_running();
}

}  // namespace devserver
