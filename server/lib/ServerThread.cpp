#include "server/lib/ServerThread.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"

namespace devserver {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kMaxBodyBytes = 64 * 1024;  // every request of the protocol is far smaller
constexpr int kWriteTimeoutMs = 5000;
constexpr std::size_t kReadBufferBytes = 4096;
constexpr std::size_t kMaxHeaderBytes = 8 * 1024;  // the request line and headers
// The queue of connections not yet accepted; cpp-httplib's own (5) drops connections when a
// few dozen clients connect at once.
constexpr int kListenBacklog = 128;

std::string Refusal(const char* status, const std::string& desc) {
    const std::string body = R"({"response":"fail","desc":")" + desc + R"("})";
    return std::string("HTTP/1.1 ") + status +
           "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

const std::string& TooManyConnections() {
    static const std::string kReply =
        Refusal("429 Too Many Requests", "too many open connections from this address");
    return kReply;
}

const std::string& ServerBusy() {
    static const std::string kReply =
        Refusal("503 Service Unavailable", "the server holds too many connections; try again later");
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
// worker for as long as it likes.) Reads are buffered, and the buffer starts with what the
// gathering thread has read already: the request line and headers are read a byte at a time.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(int sock, Clock::time_point deadline, std::string received)
        : m_sock(sock), m_deadline(deadline), m_buffer(std::move(received)) {}

    bool is_readable() const override { return m_off < m_buffer.size() || Wait(POLLIN, m_deadline); }
    bool is_writable() const override {
        return Wait(POLLOUT, Clock::now() + std::chrono::milliseconds(kWriteTimeoutMs));
    }
    ssize_t read(char* ptr, size_t size) override {
        if (m_off == m_buffer.size()) {
            if (!Wait(POLLIN, m_deadline)) return -1;
            if (size >= kReadBufferBytes) return Receive(ptr, size);
            m_buffer.resize(kReadBufferBytes);
            const ssize_t n = Receive(m_buffer.data(), kReadBufferBytes);
            m_buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
            m_off = 0;
            if (n <= 0) return n;
        }
        const std::size_t n = std::min(size, m_buffer.size() - m_off);
        std::memcpy(ptr, m_buffer.data() + m_off, n);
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
    std::string m_buffer;
    std::size_t m_off = 0;
};

// How much of a request has arrived in `received`: nothing yet, its header (enough for a worker
// to answer it), or all of it.
enum class Arrival { Partial, Ready, TooLarge };

Arrival ArrivalOf(const std::string& received) {
    const std::size_t end = received.find("\r\n\r\n");
    if (end == std::string::npos)
        return received.size() > kMaxHeaderBytes ? Arrival::TooLarge : Arrival::Partial;
    if (end > kMaxHeaderBytes) return Arrival::TooLarge;
    // The body's length, when the header gives one; a request without (or with a body sent in
    // chunks, or too large to take) is left to the worker, which reads on under the deadline.
    std::size_t length = 0;
    std::size_t line = received.find("\r\n") + 2;
    while (line < end) {
        std::size_t next = received.find("\r\n", line);
        std::string field = received.substr(line, next - line);
        line = next + 2;
        const std::size_t colon = field.find(':');
        if (colon == std::string::npos) continue;
        std::string name = field.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name == "transfer-encoding") return Arrival::Ready;
        if (name != "content-length") continue;
        const char* first = field.data() + colon + 1;
        const char* last = field.data() + field.size();
        while (first < last && (*first == ' ' || *first == '\t')) ++first;
        while (last > first && (last[-1] == ' ' || last[-1] == '\t')) --last;
        if (std::from_chars(first, last, length).ptr != last) return Arrival::Ready;
    }
    if (length > kMaxBodyBytes) return Arrival::Ready;
    return received.size() - (end + 4) >= length ? Arrival::Ready : Arrival::Partial;
}

// Hands the calling thread's function straight back to it: cpp-httplib's accept loop then
// registers each accepted connection with the gathering thread and goes on accepting.
class InlineQueue final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

}  // namespace

bool ConnectionLimits::Valid(std::string& error) const {
    for (const auto& [name, value] :
         {std::pair{"workerThreads", workerThreads}, std::pair{"maxConnections", maxConnections},
          std::pair{"maxConnectionsPerAddress", maxConnectionsPerAddress},
          std::pair{"headerTimeoutMs", headerTimeoutMs}, std::pair{"requestTimeoutMs", requestTimeoutMs}}) {
        if (value < 1) {
            error = std::string("\"") + name + "\" must be at least 1";
            return false;
        }
    }
    return true;
}

// cpp-httplib's server with the limits applied where it takes up a connection. Its accept loop
// counts the connection (in all and by client address) and passes it to the gathering thread,
// which reads the requests of every waiting connection as their bytes come (one poll over all
// of them) and closes those whose time runs out. A connection whose request has arrived goes to
// the queue of the worker threads, which answer one request per connection. (One request per
// connection: an idle kept-alive connection would hold a worker, and Stop(), for the whole
// keep-alive time-out.)
class GuardedHttpServer final : public httplib::Server {
public:
    explicit GuardedHttpServer(const ConnectionLimits& limits) : m_limits(limits) {
        new_task_queue = [] { return new InlineQueue(); };
        set_payload_max_length(kMaxBodyBytes);
    }
    ~GuardedHttpServer() override { Shutdown(); }

    void WidenBacklog() { ::listen(svr_sock_, kListenBacklog); }

    // Starts the gathering and worker threads (before the accept loop runs).
    bool StartThreads(std::string& error) {
        if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
            error = std::string("cannot make the gathering thread's pipe: ") + std::strerror(errno);
            return false;
        }
        m_stopping = false;
        m_gatherer = std::thread([this] { Gather(); });
        return true;
    }

    // Stops both kinds of thread (after the accept loop has ended): connections still waiting
    // are closed unanswered, requests being answered are answered first.
    void Shutdown() {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping && !m_gatherer.joinable()) return;
            m_stopping = true;
        }
        Wake();
        m_ready.notify_all();
        if (m_gatherer.joinable()) m_gatherer.join();
        // The accept loop and the gatherer have ended: nothing starts a worker any more.
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(m_mutex);
            workers.swap(m_workers);
        }
        for (auto& t : workers) t.join();
        std::lock_guard lock(m_mutex);
        for (Waiting& w : m_arrived) Close(w.sock, w.address);
        m_arrived.clear();
        for (Waiting& w : m_answerable) Close(w.sock, w.address);
        m_answerable.clear();
        for (int& fd : m_wake) {
            if (fd >= 0) ::close(fd);
            fd = -1;
        }
    }

private:
    // A connection between its accept and its answer.
    struct Waiting {
        int sock = -1;
        std::string address;
        Clock::time_point headerDeadline;
        Clock::time_point requestDeadline;
        std::string received;
    };

    // Runs on the accept loop's thread for each accepted connection.
    bool process_and_close_socket(socket_t sock) override {
        sockaddr_storage peer{};
        socklen_t len = sizeof(peer);
        std::string address = "?";
        int port = 0;
        if (::getpeername(sock, reinterpret_cast<sockaddr*>(&peer), &len) == 0)
            AddressOf(peer, address, port);
        const Clock::time_point now = Clock::now();
        int fromAddress = 0;
        bool full = false;
        {
            std::lock_guard lock(m_mutex);
            auto count = m_perAddress.find(address);
            if (m_stopping || m_held >= m_limits.maxConnections) {
                full = true;
            } else if (count != m_perAddress.end() && count->second >= m_limits.maxConnectionsPerAddress) {
                fromAddress = count->second;
            } else {
                ++m_perAddress[address];
                ++m_held;
            }
        }
        if (!full && fromAddress == 0) {
            Waiting w{sock,
                      address,
                      now + std::chrono::milliseconds(m_limits.headerTimeoutMs),
                      now + std::chrono::milliseconds(m_limits.requestTimeoutMs),
                      {}};
            // A request that is all there already (a client sends it as soon as it is connected)
            // goes to the workers at once.
            char chunk[kReadBufferBytes];
            const ssize_t n = ::recv(sock, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n > 0) w.received.assign(chunk, static_cast<std::size_t>(n));
            const bool ready = n > 0 && ArrivalOf(w.received) == Arrival::Ready;
            {
                std::lock_guard lock(m_mutex);
                (ready ? m_answerable : m_arrived).push_back(std::move(w));
                if (ready) StartWorkerIfNeeded();
            }
            if (ready)
                m_ready.notify_one();
            else
                Wake();
            return true;
        }
        const std::string& reply = full ? ServerBusy() : TooManyConnections();
        ::send(sock, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(sock, SHUT_WR);
        ::close(sock);
        if (full)
            eng::Log::Warn("devserver: refused a connection from " + address + " (503): " +
                           std::to_string(m_limits.maxConnections) + " connections open already");
        else
            eng::Log::Warn("devserver: refused a connection from " + address +
                           " (429): " + std::to_string(fromAddress) + " open already");
        return false;
    }

    void Wake() {
        if (m_wake[1] < 0) return;
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &byte, 1);  // a full pipe wakes it anyway
    }

    // Closes a connection and gives its counts back; m_mutex held.
    void Close(int sock, const std::string& address) {
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        --m_held;
        if (--m_perAddress[address] == 0) m_perAddress.erase(address);
    }

    // The gathering thread.
    void Gather() {
        std::vector<Waiting> waiting;
        std::vector<pollfd> polls;
        std::vector<Waiting> done;  // closed or answerable, handled under the lock
        char chunk[kReadBufferBytes];
        for (;;) {
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping) {
                    for (Waiting& w : waiting) Close(w.sock, w.address);
                    return;
                }
                for (Waiting& w : m_arrived) waiting.push_back(std::move(w));
                m_arrived.clear();
            }
            polls.assign(1, pollfd{m_wake[0], POLLIN, 0});
            Clock::time_point next = Clock::now() + std::chrono::seconds(1);
            for (const Waiting& w : waiting) {
                polls.push_back({w.sock, POLLIN, 0});
                next = std::min(next, w.headerDeadline);
                next = std::min(next, w.requestDeadline);
            }
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
            const int r = ::poll(polls.data(), polls.size(), static_cast<int>(std::max<long long>(wait, 0)));
            if (r < 0 && errno != EINTR) {
                eng::Log::Error(std::string("devserver: the gathering thread cannot poll: ") +
                                std::strerror(errno));
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (polls[0].revents & POLLIN)
                while (::read(m_wake[0], chunk, sizeof chunk) > 0) {
                }

            const Clock::time_point now = Clock::now();
            std::vector<Waiting> still;
            still.reserve(waiting.size());
            std::vector<Waiting> answerable;
            std::vector<Waiting> gone;
            for (std::size_t i = 0; i < waiting.size(); ++i) {
                Waiting& w = waiting[i];
                bool closed = false;
                if (r > 0 && polls[i + 1].revents) {
                    const ssize_t n = ::recv(w.sock, chunk, sizeof chunk, MSG_DONTWAIT);
                    if (n > 0)
                        w.received.append(chunk, static_cast<std::size_t>(n));
                    else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                        closed = true;
                }
                const Arrival arrival = closed ? Arrival::Partial : ArrivalOf(w.received);
                if (arrival == Arrival::Ready) {
                    answerable.push_back(std::move(w));
                } else if (closed || arrival == Arrival::TooLarge || now >= w.requestDeadline ||
                           (now >= w.headerDeadline && w.received.find("\r\n\r\n") == std::string::npos)) {
                    gone.push_back(std::move(w));
                } else {
                    still.push_back(std::move(w));
                }
            }
            waiting.swap(still);
            if (answerable.empty() && gone.empty()) continue;
            {
                std::lock_guard lock(m_mutex);
                for (Waiting& w : gone) Close(w.sock, w.address);
                for (Waiting& w : answerable) m_answerable.push_back(std::move(w));
                StartWorkerIfNeeded();
            }
            for (std::size_t i = 0; i < answerable.size(); ++i) m_ready.notify_one();
        }
    }

    // Workers start as requests arrive, at most workerThreads of them, and stay until the server
    // stops: the embedded servers of a session answer a few requests, and starting the whole pool
    // at once cost the game's start-up dozens of thread starts. m_mutex held.
    void StartWorkerIfNeeded() {
        if (m_answerable.size() <= m_idle ||
            m_workers.size() >= static_cast<std::size_t>(m_limits.workerThreads))
            return;
        try {
            m_workers.emplace_back([this] { Work(); });
        } catch (const std::system_error& e) {
            eng::Log::Warn(std::string("devserver: cannot start a worker thread: ") + e.what());
        }
    }

    // A worker thread: answers the requests that have arrived, one at a time.
    void Work() {
        for (;;) {
            Waiting w;
            {
                std::unique_lock lock(m_mutex);
                ++m_idle;
                m_ready.wait(lock, [this] { return m_stopping || !m_answerable.empty(); });
                --m_idle;
                if (m_stopping) return;
                w = std::move(m_answerable.front());
                m_answerable.pop_front();
            }
            {
                DeadlineStream stream(w.sock, w.requestDeadline, std::move(w.received));
                bool closed = false;
                process_request(stream, true, closed, nullptr);
            }
            std::lock_guard lock(m_mutex);
            Close(w.sock, w.address);
        }
    }

    const ConnectionLimits m_limits;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    bool m_stopping = true;
    int m_held = 0;                                     // connections open, in all
    std::size_t m_idle = 0;                             // workers waiting for a request
    std::unordered_map<std::string, int> m_perAddress;  // connections open, by client address
    std::deque<Waiting> m_arrived;                      // accepted, not yet seen by the gatherer
    std::deque<Waiting> m_answerable;                   // requests that have arrived, for the workers
    int m_wake[2] = {-1, -1};                           // wakes the gatherer's poll
    std::thread m_gatherer;
    std::vector<std::thread> m_workers;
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
    if (!m_server->StartThreads(error)) {
        m_server->stop();
        m_port = -1;
        return false;
    }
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
    m_server->Shutdown();
}

bool ServerThread::Running() const {
    return m_thread.joinable() && m_server->is_running();
}

}  // namespace devserver
