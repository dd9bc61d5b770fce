// The stand-in game server under abuse, on a real loopback server: clients that send their
// headers slowly, one address holding many connections, one address making many players.
// Clients that must look like other machines talk from other loopback addresses (127.0.0.x).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/LoopbackFrom.h"
#include "tests/server/GameServerFixture.h"

namespace {

using namespace server_test;
using Clock = std::chrono::steady_clock;

bool SendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// What the server sends until it closes the connection, or until `waitMs` pass.
std::string ReadUntilClosed(int fd, int waitMs) {
    std::string out;
    const auto until = Clock::now() + std::chrono::milliseconds(waitMs);
    char buf[4096];
    while (Clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (::poll(&p, 1, static_cast<int>(std::max<long long>(left, 1))) <= 0) break;
        const ssize_t n = ::recv(fd, buf, sizeof(buf), 0);
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

// The status line of the answer to a POST of `body` from `from`.
std::string PostFrom(const std::string& from, int port, const std::string& route, const std::string& body) {
    const int fd = ConnectFrom(from, port);
    if (fd < 0) return "no connection";
    SendAll(fd, "POST /miniGameFB/" + route +
                    " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
                    "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                    body);
    const std::string reply = ReadUntilClosed(fd, 5000);
    ::close(fd);
    return reply.substr(0, reply.find("\r\n"));
}

class ServerLimitsTest : public GameServerTest {
protected:
    void Serve(std::function<void(devserver::StandInOptions&)> options) {
        tune = std::move(options);
        server = Make();
        std::string error;
        ASSERT_TRUE(server->Start("127.0.0.1", 0, error)) << error;
    }
    // A signed LOGIN over HTTP from 127.0.0.1, answered within `timeoutSec` or not at all.
    int LoginOverHttp(const std::string& player, int timeoutSec = 5) {
        httplib::Client http("127.0.0.1", server->Port());
        http.set_connection_timeout(timeoutSec);
        http.set_read_timeout(timeoutSec);
        auto r = http.Post("/miniGameFB/option.do", Signed(Op("LOGIN", player), now), "application/json");
        return r ? r->status : -1;
    }
};

// Twenty clients, each on an address of its own, send a header line every 100 ms (each read on
// its own is quick) and would go on for 5 s. Signed requests meanwhile are answered at once,
// and the slow clients are cut when their request time runs out.
TEST_F(ServerLimitsTest, SlowHeaderSendersDoNotStarveSignedRequests) {
    Serve([](devserver::StandInOptions& o) { o.connections.requestTimeoutMs = 500; });
    constexpr int kSlow = 20;
    std::vector<std::thread> slow;
    std::atomic<int> started{0};
    std::vector<double> cutAfterSec(kSlow, -1);
    const int port = server->Port();
    for (int i = 0; i < kSlow; ++i) {
        slow.emplace_back([&, i] {
            const int fd = ConnectFrom("127.0.0." + std::to_string(10 + i), port);
            if (fd < 0) return;
            const auto start = Clock::now();
            bool open = SendAll(fd, "POST /miniGameFB/option.do HTTP/1.1\r\n");
            ++started;
            for (int line = 0; open && line < 50; ++line) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 100) > 0) break;  // the server closed it
                open = SendAll(fd, "X-Line-" + std::to_string(line) + ": slow\r\n");
            }
            cutAfterSec[i] = std::chrono::duration<double>(Clock::now() - start).count();
            ::close(fd);
        });
    }
    while (started < kSlow) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(LoginOverHttp("valid-" + std::to_string(i), 2), 200) << i;
    for (auto& t : slow) t.join();
    for (int i = 0; i < kSlow; ++i) {
        EXPECT_GT(cutAfterSec[i], 0) << i;
        EXPECT_LT(cutAfterSec[i], 3.0) << i;  // they would have sent for 5 s
    }
}

// Workers start as requests arrive, not all at the start: the start makes the accept loop and
// the gathering thread only, and requests answered one after another take one worker.
TEST_F(ServerLimitsTest, WorkersStartAsRequestsArrive) {
    const auto threads = [] {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& t : std::filesystem::directory_iterator("/proc/self/task")) ++n;
        return n;
    };
    const std::size_t before = threads();
    Serve([](devserver::StandInOptions& o) { o.connections.workerThreads = 16; });
    EXPECT_EQ(threads(), before + 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LoginOverHttp("one-after-another-" + std::to_string(i), 3), 200);
    EXPECT_EQ(threads(), before + 3);
}

// Fifty clients from fifty addresses send their headers a byte every 200 ms; the server has
// four workers only. The gathering thread holds the slow ones without a worker, so a normal
// client's eighteen logins are all answered while every slow connection is still open; the slow
// ones are cut once their header time runs out, well before their request time.
TEST_F(ServerLimitsTest, ManySlowAddressesHoldNoWorker) {
    Serve([](devserver::StandInOptions& o) {
        o.connections.workerThreads = 4;
        o.connections.headerTimeoutMs = 3000;
        o.connections.requestTimeoutMs = 20000;
    });
    constexpr int kSlow = 50;
    const int port = server->Port();
    std::atomic<int> started{0};
    std::vector<Clock::time_point> cutAt(kSlow);
    std::vector<std::thread> slow;
    const auto begin = Clock::now();
    for (int i = 0; i < kSlow; ++i) {
        slow.emplace_back([&, i] {
            const int fd = ConnectFrom("127.0.0." + std::to_string(100 + i), port);
            if (fd < 0) return;
            const std::string head = "POST /miniGameFB/option.do HTTP/1.1\r\nHost: 127.0.0.1\r\n";
            bool open = SendAll(fd, head.substr(0, 1));
            ++started;
            for (std::size_t at = 1; open && at < head.size() * 100; ++at) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 200) > 0) break;  // the server closed it
                open = SendAll(fd, std::string(1, head[at % head.size()]));
            }
            cutAt[i] = Clock::now();
            ::close(fd);
        });
    }
    while (started < kSlow) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // all of them mid-header
    for (int i = 0; i < 18; ++i) EXPECT_EQ(LoginOverHttp("normal-" + std::to_string(i), 2), 200) << i;
    const auto normalDone = Clock::now();
    for (auto& t : slow) t.join();
    for (int i = 0; i < kSlow; ++i) {
        EXPECT_GT(cutAt[i], normalDone) << i;
        const double cutAfter = std::chrono::duration<double>(cutAt[i] - begin).count();
        EXPECT_GE(cutAfter, 2.9) << i;   // not before the header time
        EXPECT_LT(cutAfter, 10.0) << i;  // far before the request time
    }
}

// The server holds only so many connections in all: past them a new one, from any address, is
// answered 503 at once; once they close, new ones are served again.
TEST_F(ServerLimitsTest, TheServerHoldsOnlySoManyConnectionsInAll) {
    Serve([](devserver::StandInOptions& o) {
        o.connections.maxConnections = 5;
        o.connections.headerTimeoutMs = 10000;
        o.connections.requestTimeoutMs = 10000;
    });
    std::vector<int> held;
    for (int i = 0; i < 5; ++i) {
        held.push_back(ConnectFrom("127.0.0." + std::to_string(20 + i), server->Port()));
        ASSERT_GE(held.back(), 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // all five taken up
    EXPECT_EQ(PostFrom("127.0.0.30", server->Port(), "option.do", Signed(Op("LOGIN", "sixth"), now)),
              "HTTP/1.1 503 Service Unavailable");
    for (int fd : held) ::close(fd);
    std::string status;
    for (int attempt = 0; attempt < 50 && status.find(" 200 ") == std::string::npos; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        status = PostFrom("127.0.0.30", server->Port(), "option.do",
                          Signed(Op("LOGIN", "after-" + std::to_string(attempt)), now));
    }
    EXPECT_EQ(status, "HTTP/1.1 200 OK");
}

TEST_F(ServerLimitsTest, OneAddressHoldsOnlySoManyConnections) {
    Serve([](devserver::StandInOptions& o) {
        o.connections.maxConnectionsPerAddress = 3;
        o.connections.requestTimeoutMs = 4000;
    });
    std::vector<int> held;
    for (int i = 0; i < 4; ++i) held.push_back(ConnectFrom("127.0.0.5", server->Port()));
    // Exactly one of the four, the one taken up last, is answered at once, with 429; the other
    // three stay open (until their request time runs out).
    std::vector<pollfd> polls;
    for (int fd : held) {
        ASSERT_GE(fd, 0);
        polls.push_back({fd, POLLIN, 0});
    }
    ASSERT_EQ(::poll(polls.data(), polls.size(), 2000), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(::poll(polls.data(), polls.size(), 0), 1);
    for (const pollfd& p : polls) {
        if (p.revents == 0) continue;
        const std::string reply = ReadUntilClosed(p.fd, 1000);
        EXPECT_EQ(reply.rfind("HTTP/1.1 429", 0), 0u) << reply;
    }
    EXPECT_EQ(LoginOverHttp("other-address"), 200);  // another address is not held back

    // Once its connections close, the address is served again.
    for (int fd : held) ::close(fd);
    std::string status;
    for (int attempt = 0; attempt < 50 && status.find(" 200 ") == std::string::npos; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        status = PostFrom("127.0.0.5", server->Port(), "option.do", Signed(Op("LOGIN", "same-address"), now));
    }
    EXPECT_EQ(status, "HTTP/1.1 200 OK");
}

TEST_F(ServerLimitsTest, OneAddressMakesOnlySoManyPlayersAMinute) {
    Serve([](devserver::StandInOptions& o) { o.newPlayersPerMinute = 3; });
    for (const char* p : {"n1", "n2", "n3"}) EXPECT_EQ(LoginOverHttp(p), 200) << p;

    httplib::Client http("127.0.0.1", server->Port());
    auto refused = http.Post("/miniGameFB/option.do", Signed(Op("LOGIN", "n4"), now), "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(nlohmann::json::parse(refused->body)["response"], "fail");
    EXPECT_FALSE(server->Store().Contains("n4"));

    EXPECT_EQ(LoginOverHttp("n1"), 200);  // known players still log in
    EXPECT_EQ(PostFrom("127.0.0.6", server->Port(), "option.do", Signed(Op("LOGIN", "n4"), now)),
              "HTTP/1.1 200 OK");  // the count is per address
    now += 59;
    EXPECT_EQ(LoginOverHttp("n5"), 429);
    now += 1;  // a minute after the first three
    EXPECT_EQ(LoginOverHttp("n5"), 200);
}

}  // namespace
