// A cpp-httplib server listening on one address and port, served by a thread of its own, with
// a clean stop: the shared lifecycle of the stand-in game and configuration servers. It keeps
// slow or many clients from starving the others: one thread gathers the requests of every open
// connection side by side, and only a connection whose request has arrived goes to one of a
// fixed set of worker threads, so a client that sends its header a byte at a time holds no
// worker. The server holds only so many connections in all and one client address only so
// many of them; a header must arrive within a short time and the whole request within a
// longer one.
#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace devserver {

struct ConnectionLimits {
    // Requests answered at once; later complete requests wait until a worker is free.
    int workerThreads = 32;
    // Connections the server holds in all (arriving, waiting and being answered); the next one
    // is answered 503 and closed.
    int maxConnections = 256;
    // Connections one client address may hold at once; the next is answered 429 and closed.
    int maxConnectionsPerAddress = 8;
    // From the moment a connection is accepted, its request line and headers must have arrived
    // within this time, or the connection is closed unanswered.
    int headerTimeoutMs = 2000;
    // From the same moment, the whole request (line, headers and body) must have arrived within
    // this time, or the connection is closed unanswered.
    int requestTimeoutMs = 5000;

    // False with `error` unless every limit is at least 1.
    bool Valid(std::string& error) const;
};

class GuardedHttpServer;

class ServerThread {
public:
    explicit ServerThread(const ConnectionLimits& limits = {});
    ~ServerThread();  // Stop()
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    // The server to add routes to before Start.
    httplib::Server& Http();

    // Binds `host`:`port` (port 0: one the OS picks) and starts serving. False with `error`
    // when the address cannot be bound.
    bool Start(const std::string& host, int port, std::string& error);
    // Stops serving and joins the thread; safe to call more than once.
    void Stop();
    int Port() const { return m_port; }
    bool Running() const;

private:
    std::unique_ptr<GuardedHttpServer> m_server;
    std::thread m_thread;
    int m_port = -1;
};

}  // namespace devserver
