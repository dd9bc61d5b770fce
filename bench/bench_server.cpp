// The stand-in game server under load: 50 clients, each on a thread of its own, send signed
// requests over loopback to the embedded server (a session's mix: LOGIN, CALLBACK, a SIGN
// query, RANK and enter.do, each for a random known player) while its store holds 100 or 10,000
// players. Reports the requests answered per second and the process's resident memory (the
// server runs in this process; the clients add little). Run each size on its own
// (--benchmark_filter=/10000/) for a resident size of that size alone. Also the store alone:
// one change of a record, one board. BM_LoginBesideFiftySlowClients: one client's logins while
// fifty others, from fifty loopback addresses, send their headers a byte a second.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "server/lib/Embedded.h"
#include "server/lib/PlayerStore.h"
#include "server/lib/SignatureCheck.h"
#include "tests/common/LoopbackFrom.h"

namespace {

using ojson = nlohmann::ordered_json;
constexpr int kClients = 50;
constexpr int kRequestsPerClient = 40;  // per iteration

std::int64_t UnixNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// `count` players written to `data` as the player file of earlier versions, which the server
// reads (or takes over) when it starts.
void WriteLegacyPlayers(const std::filesystem::path& data, int count) {
    const std::int64_t now = UnixNow();
    nlohmann::json list = nlohmann::json::object();
    for (int i = 0; i < count; ++i) {
        const std::string contextID = std::to_string(10000001 + i);
        list["player-" + std::to_string(i)] = {
            {"contextID", contextID}, {"playerName", "Driver" + contextID.substr(3)},
            {"lastSeen", now - 3600}, {"logins", 3},
            {"os", "android"},        {"device", "bench"},
            {"version", "1.0.0"},     {"pushToken", "token-" + std::to_string(i)}};
    }
    std::ofstream(data / "players.json")
        << nlohmann::json{{"nextContextID", 10000001 + count}, {"players", list}}.dump(1);
}

// A data folder whose store holds `count` players, and the servers on it.
struct Fixture {
    std::filesystem::path dir;
    std::unique_ptr<devserver::Embedded> servers;
    std::string gameID;
    std::string key;
    int players = 0;
    std::string error;

    explicit Fixture(int count) : players(count) {
        dir = std::filesystem::temp_directory_path() / ("drift-bench-server-" + std::to_string(count));
        std::filesystem::remove_all(dir);
        const std::filesystem::path data = dir / "devserver";
        std::filesystem::create_directories(data);
        WriteLegacyPlayers(data, count);

        std::ifstream in(std::string(DRIFT_SOURCE_DIR) + "/assets/settings.json");
        nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
        if (settings.is_discarded() || !settings.contains("server")) {
            error = "cannot read assets/settings.json";
            return;
        }
        gameID = settings["server"]["gameID"].get<std::string>();
        key = settings["server"]["signKey"].get<std::string>();
        // Every client talks from 127.0.0.1: let all of them hold a connection at once.
        settings["server"]["standIn"]["maxConnectionsPerAddress"] = 2 * kClients;
        servers = devserver::StartEmbedded(settings, data, error);
        // The set-up's own JSON (this file, and the server's take-over of it) is freed by now;
        // hand the freed heap back so that the resident size shows what serving holds.
        malloc_trim(0);
    }
    ~Fixture() {
        servers.reset();
        std::filesystem::remove_all(dir);
    }
};

Fixture& Shared(int players) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    std::lock_guard lock(mutex);
    auto& f = fixtures[players];
    if (!f) f = std::make_unique<Fixture>(players);
    return *f;
}

// One client's share of an iteration; returns the number of replies that were not a 200.
int RunClient(const Fixture& f, int seed) {
    httplib::Client http("127.0.0.1", f.servers->GamePort());
    http.set_connection_timeout(10);
    http.set_read_timeout(30);
    std::mt19937 rng(static_cast<unsigned>(seed));
    std::uniform_int_distribution<int> pick(0, f.players - 1);
    int failures = 0;
    for (int i = 0; i < kRequestsPerClient; ++i) {
        ojson body;
        body["playerID"] = "player-" + std::to_string(pick(rng));
        body["gameID"] = f.gameID;
        std::string route = "option.do";
        switch ((seed + i) % 5) {
            case 0:
                body["opType"] = "LOGIN";
                body["os"] = "android";
                body["device"] = "bench";
                body["version"] = "1.0.0";
                break;
            case 1:
                body["opType"] = "CALLBACK";
                break;
            case 2:
                body["opType"] = "SIGN";
                body["sign"] = "0";
                break;
            case 3:
                body["opType"] = "RANK";
                body["type"] = 1;
                break;
            default:
                route = "enter.do";
                break;
        }
        // A request of its own: the server refuses a signature it has accepted within the window,
        // and one client may ask the same of the same player twice within a second.
        static std::atomic<std::int64_t> sent{0};
        body["seq"] = ++sent;
        body["timestamp"] = std::to_string(UnixNow());
        body["signature"] = devserver::ExpectedSignature(body, f.key);
        auto reply = http.Post("/miniGameFB/" + route, body.dump(), "application/json");
        if (!reply || reply->status != 200) ++failures;
    }
    return failures;
}

void BM_SignedRequestsFromFiftyClients(benchmark::State& state) {
    eng::Log::SetConsole(false);
    Fixture& f = Shared(static_cast<int>(state.range(0)));
    if (!f.servers) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    std::int64_t failures = 0;
    int round = 0;
    for (auto _ : state) {
        std::vector<std::thread> clients;
        std::atomic<int> failed{0};
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] { failed += RunClient(f, round * kClients + c); });
        for (auto& t : clients) t.join();
        failures += failed;
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * kClients * kRequestsPerClient);
    state.counters["failed"] = static_cast<double>(failures);
    state.counters["rss_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_SignedRequestsFromFiftyClients)
    ->Arg(100)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A client at the loopback address `from` that sends a request's header a byte a second until
// the server closes the connection or `stop` is set.
void SlowClient(const std::string& from, int port, const std::atomic<bool>& stop) {
    const int fd = ConnectFrom(from, port);
    if (fd < 0) return;
    const std::string head = "POST /miniGameFB/option.do HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (std::size_t at = 0; !stop; ++at) {
        if (::send(fd, &head[at % head.size()], 1, MSG_NOSIGNAL) != 1) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 1000) > 0) break;  // the server closed it
    }
    ::close(fd);
}

// Fifty slow clients, started anew whenever the server cuts them, and one normal client whose
// signed logins are timed one by one (manual time: the reply time of one login). Counters: the
// median and the worst reply in milliseconds and how many were not a 200.
void BM_LoginBesideFiftySlowClients(benchmark::State& state) {
    eng::Log::SetConsole(false);
    Fixture& f = Shared(100);
    if (!f.servers) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    const int port = f.servers->GamePort();
    std::atomic<bool> stop{false};
    std::vector<std::thread> slow;
    for (int i = 0; i < 50; ++i)
        slow.emplace_back([&, i] {
            while (!stop) SlowClient("127.0.0." + std::to_string(100 + i), port, stop);
        });
    std::this_thread::sleep_for(std::chrono::seconds(2));  // every slow client mid-header
    std::vector<double> ms;
    static int n = 0;
    int failed = 0;
    for (auto _ : state) {
        httplib::Client http("127.0.0.1", port);
        http.set_read_timeout(10);
        ojson body;
        body["opType"] = "LOGIN";
        body["playerID"] = "player-" + std::to_string(n++ % f.players);
        body["gameID"] = f.gameID;
        body["seq"] = n;  // a request of its own: the server refuses a repeated signature
        body["timestamp"] = std::to_string(UnixNow());
        body["signature"] = devserver::ExpectedSignature(body, f.key);
        const auto start = std::chrono::steady_clock::now();
        auto reply = http.Post("/miniGameFB/option.do", body.dump(), "application/json");
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!reply || reply->status != 200) ++failed;
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    stop = true;
    for (auto& t : slow) t.join();
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.empty() ? 0 : ms.back();
    state.counters["failed"] = failed;
}
BENCHMARK(BM_LoginBesideFiftySlowClients)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// The store alone, on one thread and without the network: a login's change of a random
// player's record, and a board. Their costs should not grow with the number of players.
struct StoreOnly {
    std::filesystem::path dir;
    std::unique_ptr<devserver::PlayerStore> store;
    StoreOnly(const char* name, int count) {
        eng::Log::SetConsole(false);
        dir = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(count));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        WriteLegacyPlayers(dir, count);
        store = std::make_unique<devserver::PlayerStore>(dir);
    }
    ~StoreOnly() {
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_StoreChangeOfARandomPlayer(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    StoreOnly s("drift-bench-store-", count);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, count - 1);
    std::int64_t now = UnixNow();
    for (auto _ : state) {
        s.store->With("player-" + std::to_string(pick(rng)), false, [&](nlohmann::json* rec, bool& changed) {
            (*rec)["lastSeen"] = ++now;
            (*rec)["logins"] = (*rec)["logins"].get<int>() + 1;
            changed = true;
            return nlohmann::json();
        });
    }
}
BENCHMARK(BM_StoreChangeOfARandomPlayer)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StoreBoard(benchmark::State& state) {
    StoreOnly s("drift-bench-board-", static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store->Best(devserver::PlayerStore::Score::BestDistance, 100));
}
BENCHMARK(BM_StoreBoard)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
