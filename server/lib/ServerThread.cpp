#include "server/lib/ServerThread.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"

namespace devserver {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kMaxBodyBytes = 64 * 1024;  // every request of the protocol is far smaller
constexpr int kWriteTimeoutMs = 5000;
constexpr std::size_t kReadBufferBytes = 4096;
// The queue of connections not yet accepted; cpp-httplib's own (5) drops connections when a
// few dozen clients connect at once.
constexpr int kListenBacklog = 128;

const std::string& TooManyConnections() {
    static const std::string kBody =
        R"({"response":"fail","desc":"too many open connections from this address"})";
    static const std::string kReply =
        "HTTP/1.1 429 Too Many Requests\r\nContent-Type: application/json; "
        "charset=utf-8\r\nContent-Length: " +
        std::to_string(kBody.size()) + "\r\nConnection: close\r\n\r\n" + kBody;
    return kReply;
}

void AddressOf(const sockaddr_storage& addr, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = nullptr;
    if (addr.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(addr);
        raw = &in6.sin6_addr;
        port = ntohs(in6.sin6_port);
    } else {
        const auto& in4 = reinterpret_cast<const sockaddr_in&>(addr);
        raw = &in4.sin_addr;
        port = ntohs(in4.sin_port);
    }
    ip = ::inet_ntop(addr.ss_family, raw, text, sizeof(text)) ? text : "?";
}

// One connection's socket as cpp-httplib reads and writes it, with a deadline for the whole
// request: each read waits only for what is left of the time. (cpp-httplib's own socket stream
// times each read on its own, so a client that sends a header line now and then would hold its
// worker for as long as it likes.) Reads are buffered: the request line and headers are read a
// byte at a time.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(int sock, Clock::time_point deadline) : m_sock(sock), m_deadline(deadline) {}

    bool is_readable() const override { return m_off < m_len || Wait(POLLIN, m_deadline); }
    bool is_writable() const override {
        return Wait(POLLOUT, Clock::now() + std::chrono::milliseconds(kWriteTimeoutMs));
    }
    ssize_t read(char* ptr, size_t size) override {
        if (m_off == m_len) {
            if (!Wait(POLLIN, m_deadline)) return -1;
            if (size >= kReadBufferBytes) return Receive(ptr, size);
            const ssize_t n = Receive(m_buffer, kReadBufferBytes);
            if (n <= 0) return n;
            m_off = 0;
            m_len = static_cast<std::size_t>(n);
        }
        const std::size_t n = std::min(size, m_len - m_off);
        std::memcpy(ptr, m_buffer + m_off, n);
        m_off += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        do {
            n = ::send(m_sock, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t len = sizeof(addr);
        if (::getpeername(m_sock, reinterpret_cast<sockaddr*>(&addr), &len) == 0) AddressOf(addr, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t len = sizeof(addr);
        if (::getsockname(m_sock, reinterpret_cast<sockaddr*>(&addr), &len) == 0) AddressOf(addr, ip, port);
    }
    socket_t socket() const override { return m_sock; }

private:
    bool Wait(short events, Clock::time_point until) const {
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{m_sock, events, 0};
            const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, INT32_MAX)));
            if (r > 0) return true;
            if (r == 0 || errno != EINTR) return false;
        }
    }
    ssize_t Receive(char* ptr, std::size_t size) {
        ssize_t n;
        do {
            n = ::recv(m_sock, ptr, size, 0);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    const int m_sock;
    const Clock::time_point m_deadline;
    char m_buffer[kReadBufferBytes];
    std::size_t m_off = 0;
    std::size_t m_len = 0;
};

// The connections' workers, started as connections arrive and kept until the server stops, at
// most `limit` of them; a connection that finds them all busy waits in the queue. (cpp-httplib's
// own pool starts every thread at once: for the embedded servers, sixty-odd threads made at the
// game's start-up for the few requests of a session.)
class WorkerPool final : public httplib::TaskQueue {
public:
    explicit WorkerPool(std::size_t limit) : m_limit(limit) {}
    ~WorkerPool() override { shutdown(); }

    void enqueue(std::function<void()> job) override {
        std::unique_lock lock(m_mutex);
        m_jobs.push_back(std::move(job));
        // A worker woken but not yet running still counts as idle, and its job is still queued.
        if (m_jobs.size() > m_idle && m_workers.size() < m_limit) {
            try {
                m_workers.emplace_back([this] { Work(); });
                return;
            } catch (const std::system_error& e) {
                eng::Log::Warn(std::string("devserver: cannot start a worker thread: ") + e.what());
                if (m_workers.empty()) {  // nobody else would ever take the connection up
                    std::function<void()> now = std::move(m_jobs.back());
                    m_jobs.pop_back();
                    lock.unlock();
                    now();
                    return;
                }
            }
        }
        m_wake.notify_one();
    }

    // Lets the workers finish the queued connections, then joins them.
    void shutdown() override {
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            workers.swap(m_workers);
        }
        m_wake.notify_all();
        for (std::thread& t : workers) t.join();
    }

private:
    void Work() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (!m_jobs.empty()) {
                std::function<void()> job = std::move(m_jobs.front());
                m_jobs.pop_front();
                lock.unlock();
                job();
                job = nullptr;
                lock.lock();
                continue;
            }
            if (m_stopping) return;
            ++m_idle;
            m_wake.wait(lock, [this] { return !m_jobs.empty() || m_stopping; });
            --m_idle;
        }
    }

    const std::size_t m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_workers;
    std::size_t m_idle = 0;  // workers waiting for a connection
    bool m_stopping = false;
};

}  // namespace

bool ConnectionLimits::Valid(std::string& error) const {
    for (const auto& [name, value] : {std::pair{"workerThreads", workerThreads},
                                      std::pair{"maxConnectionsPerAddress", maxConnectionsPerAddress},
                                      std::pair{"requestTimeoutMs", requestTimeoutMs}}) {
        if (value < 1) {
            error = std::string("\"") + name + "\" must be at least 1";
            return false;
        }
    }
    return true;
}

// cpp-httplib's server with the limits applied where it takes up a connection: a pool of the
// configured size, the count per client address, and one request per connection read through a
// DeadlineStream. (One request per connection: an idle kept-alive connection would hold a
// worker, and Stop(), for the whole keep-alive time-out.)
class GuardedHttpServer final : public httplib::Server {
public:
    explicit GuardedHttpServer(const ConnectionLimits& limits) : m_limits(limits) {
        const int pool = limits.workerThreads;
        new_task_queue = [pool] { return new WorkerPool(static_cast<std::size_t>(pool)); };
        set_payload_max_length(kMaxBodyBytes);
    }

    void WidenBacklog() { ::listen(svr_sock_, kListenBacklog); }

private:
    // Runs on a worker for each accepted connection (cpp-httplib's own keeps it alive for
    // several requests, each read timed on its own).
    bool process_and_close_socket(socket_t sock) override {
        sockaddr_storage peer{};
        socklen_t len = sizeof(peer);
        std::string address = "?";
        int port = 0;
        if (::getpeername(sock, reinterpret_cast<sockaddr*>(&peer), &len) == 0)
            AddressOf(peer, address, port);
        int open = 0;
        {
            std::lock_guard lock(m_mutex);
            auto count = m_perAddress.find(address);
            if (count == m_perAddress.end() || count->second < m_limits.maxConnectionsPerAddress)
                ++m_perAddress[address];
            else
                open = count->second;
        }
        if (open > 0) {
            const std::string& reply = TooManyConnections();
            ::send(sock, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            ::shutdown(sock, SHUT_WR);
            ::close(sock);
            eng::Log::Warn("devserver: refused a connection from " + address +
                           " (429): " + std::to_string(open) + " open already");
            return false;
        }
        // Given back however the request ends.
        struct Release {
            GuardedHttpServer& server;
            const std::string& address;
            int sock;
            ~Release() {
                ::shutdown(sock, SHUT_RDWR);
                ::close(sock);
                std::lock_guard lock(server.m_mutex);
                if (--server.m_perAddress[address] == 0) server.m_perAddress.erase(address);
            }
        } release{*this, address, sock};
        DeadlineStream stream(sock, Clock::now() + std::chrono::milliseconds(m_limits.requestTimeoutMs));
        bool closed = false;
        return process_request(stream, true, closed, nullptr);
    }

    const ConnectionLimits m_limits;
    std::mutex m_mutex;
    std::unordered_map<std::string, int> m_perAddress;  // connections being served, by client address
};

ServerThread::ServerThread(const ConnectionLimits& limits)
    : m_server(std::make_unique<GuardedHttpServer>(limits)) {}

ServerThread::~ServerThread() {
    Stop();
}

httplib::Server& ServerThread::Http() {
    return *m_server;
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
    m_server->WidenBacklog();
    // The socket listens already: connections made before the thread runs wait in the backlog,
    // so the caller need not wait for it.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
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
