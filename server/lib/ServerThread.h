// A cpp-httplib server listening on one address and port, served by a thread of its own, with
// a clean stop: the shared lifecycle of the stand-in game and configuration servers.
#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace devserver {

class ServerThread {
public:
    ServerThread();
    ~ServerThread();  // Stop()
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    // The server to add routes to before Start.
    httplib::Server& Http() { return *m_server; }

    // Binds `host`:`port` (port 0: one the OS picks) and starts serving. False with `error`
    // when the address cannot be bound.
    bool Start(const std::string& host, int port, std::string& error);
    // Stops serving and joins the thread; safe to call more than once.
    void Stop();
    int Port() const { return m_port; }
    bool Running() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = -1;
};

}  // namespace devserver
