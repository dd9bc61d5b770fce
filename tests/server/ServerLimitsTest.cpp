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
#include <string>
#include <thread>
#include <vector>

#include "tests/server/GameServerFixture.h"

namespace {

using namespace server_test;
using Clock = std::chrono::steady_clock;

// A TCP connection to 127.0.0.1:`port` from the loopback address `from`; -1 when it fails.
int ConnectFrom(const std::string& from, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof(server)) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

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

// Workers start as connections come, up to the limit; a connection that finds them all busy
// waits in the queue and is answered once one is free.
TEST_F(ServerLimitsTest, AConnectionFindingEveryWorkerBusyWaitsForOne) {
    Serve([](devserver::StandInOptions& o) {
        o.connections.workerThreads = 2;
        o.connections.requestTimeoutMs = 400;
    });
    std::vector<int> idle;  // connections that send nothing: each holds a worker until its deadline
    for (int i = 0; i < 2; ++i)
        idle.push_back(ConnectFrom("127.0.0." + std::to_string(20 + i), server->Port()));
    for (int fd : idle) ASSERT_GE(fd, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // both taken up by the workers
    const auto start = Clock::now();
    EXPECT_EQ(LoginOverHttp("waits-for-a-worker", 3), 200);
    EXPECT_GT(std::chrono::duration<double>(Clock::now() - start).count(), 0.25);
    for (int fd : idle) {
        EXPECT_EQ(ReadUntilClosed(fd, 2000), "");  // closed unanswered at its deadline
        ::close(fd);
    }
    EXPECT_EQ(LoginOverHttp("no-wait-now", 3), 200);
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
