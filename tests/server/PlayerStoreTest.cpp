// The stand-in game server's SQLite store: the take-over of the player file of earlier versions,
// and of version 1 stores, what it does with a database it cannot use, and two servers on one
// file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/lib/PlayerStore.h"
#include "tests/server/GameServerFixture.h"

namespace {

using namespace server_test;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

constexpr const char* kLegacyFile = R"({"nextContextID":10000007,"players":{
    "old-a":{"contextID":"10000001","playerName":"Alice","lastSeen":1767265200,"logins":4},
    "old-b":{"contextID":"10000002","playerName":"Bob","bestDistance":2500.5,"join_count":3,"join_state":1}}})";

TEST_F(GameServerTest, ThePlayerFileOfEarlierVersionsIsTakenOverOnce) {
    server.reset();
    WriteText(dir / "players.json", kLegacyFile);
    server = Make();
    EXPECT_FALSE(std::filesystem::exists(dir / "players.json"));
    EXPECT_EQ(ReadText(dir / "players.json.migrated"), kLegacyFile);

    auto a = Login("old-a");
    EXPECT_EQ(a["contextID"], "10000001");
    EXPECT_EQ(a["playerName"], "Alice");
    EXPECT_EQ(a["offLineTime"], 3600);
    EXPECT_EQ(Login("old-b")["roledata"]["join_count"], 3);
    EXPECT_EQ(Login("new-c")["contextID"], "10000007");  // numbering goes on where the file left it
    // A score of record from the file places its player on the board.
    auto board = Call("option.do", Op("RANK", "old-b", {{"type", 1}}))["result"];
    EXPECT_EQ(board["ranks"][0]["name"], "Bob");
    EXPECT_EQ(board["ranks"][0]["score"], 2500.5);
    EXPECT_EQ(board["mySort"], 0);

    // The next start reads the store alone; a file that turns up again is not merged into it.
    server.reset();
    WriteText(dir / "players.json", R"({"nextContextID":10000002,"players":{"x":{"contextID":"10000001"}}})");
    server = Make();
    EXPECT_TRUE(std::filesystem::exists(dir / "players.json"));
    const auto players = server->Store().Players();
    EXPECT_EQ(players.size(), 3u);
    EXPECT_FALSE(players.contains("x"));
    EXPECT_EQ(players["old-a"]["logins"], 5);
}

// The board reads only the best players from the store, in the order the whole list had.
TEST_F(GameServerTest, TheBoardTakesTheBestHundredWithTiesByContextId) {
    server.reset();
    nlohmann::json players = nlohmann::json::object();
    for (int i = 0; i < 150; ++i) {
        nlohmann::json rec = {{"contextID", std::to_string(10000001 + i)},
                              {"playerName", "P" + std::to_string(i)}};
        if (i % 3 == 0) rec["bestStage"] = 1000 - i / 3;  // 50 scored, P0 best
        players["id-" + std::to_string(149 - i)] = rec;   // ids in the opposite order of contextIDs
    }
    WriteText(dir / "players.json", nlohmann::json{{"nextContextID", 10000151}, {"players", players}}.dump());
    server = Make();
    auto board = Call("option.do", Op("RANK", "id-0", {{"type", 2}}))["result"];
    ASSERT_EQ(board["ranks"].size(), 100u);
    EXPECT_EQ(board["ranks"][0]["name"], "P0");
    EXPECT_EQ(board["ranks"][49]["name"], "P147");
    EXPECT_EQ(board["ranks"][50]["name"], "P1");  // then the unscored, by contextID
    EXPECT_EQ(board["ranks"][51]["name"], "P2");
    EXPECT_EQ(board["ranks"][52]["name"], "P4");
    EXPECT_EQ(board["ranks"][99]["name"], "P74");
    EXPECT_EQ(board["mySort"], -1);  // id-0 is P149, past the hundredth place
}

// A database of a newer schema is not touched: the server does not start on it, and a request
// handled anyway gets 503, not a success.
TEST_F(GameServerTest, AStoreOfANewerSchemaIsLeftAloneAndRequestsGet503) {
    Login("p1");
    server.reset();
    const std::filesystem::path file = dir / devserver::PlayerStore::kFileName;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 3", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    WriteText(dir / "players.json", kLegacyFile);

    server = Make();
    EXPECT_FALSE(server->Store().Ready());
    std::string error;
    EXPECT_FALSE(server->Start("127.0.0.1", 0, error));
    EXPECT_NE(error.find("schema version 3"), std::string::npos) << error;
    auto r = server->Handle("option.do", Signed(Op("LOGIN", "p2"), now));
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(r.body.find("success"), std::string::npos);
    EXPECT_EQ(ReadText(dir / "players.json"), kLegacyFile);  // not taken over into an unusable store
}

void Sql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// The stand-in server program on `dir`, as a process of its own on a port the system picks,
// with the settings `settings`; stopped (SIGTERM) with the object.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& dir, const std::filesystem::path& settings) {
        const std::filesystem::path log = dir / "process.log";
        const std::string exe = DRIFT_SERVER_EXE, data = dir.string(), file = settings.string();
        std::vector<const char*> argv = {exe.c_str(),  "--port",         "0",          "--config-port",
                                         "0",          "--partner-port", "0",          "--data",
                                         data.c_str(), "--settings",     file.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&m_pid, exe.c_str(), &actions, nullptr, const_cast<char**>(argv.data()), environ) !=
            0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        const std::string mark = "game server on 127.0.0.1:", partnerMark = "partner pages on 127.0.0.1:";
        for (int i = 0; i < 500 && m_pid > 0 && m_port <= 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::string text = ReadText(log);
            if (const auto at = text.find(mark); at != std::string::npos)
                m_port = std::atoi(text.c_str() + at + mark.size());
            // The partner's line, when it starts, is written just before the game server's.
            if (const auto at = text.find(partnerMark); at != std::string::npos)
                m_partnerPort = std::atoi(text.c_str() + at + partnerMark.size());
        }
    }
    ~ServerProcess() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    int Port() const { return m_port; }
    int PartnerPort() const { return m_partnerPort; }

private:
    pid_t m_pid = -1;
    int m_port = -1, m_partnerPort = -1;
};

// Two server processes on one data folder (this one and the server program), clients on threads
// of their own: five hundred sign-ups through each give a thousand players with a thousand
// contextIDs, and a hundred and fifty endless starts of one player through each all count.
TEST_F(GameServerTest, TwoServerProcessesOnOneFileLoseNoChangeAndShareNoId) {
    tune = [](devserver::StandInOptions& o) { o.newPlayersPerMinute = 100000; };
    server = Make();
    // The program keeps the time of the system: so do both here.
    now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::string error;
    ASSERT_TRUE(server->Start("127.0.0.1", 0, error)) << error;
    const std::filesystem::path settings = dir / "settings.json";
    WriteText(settings,
              nlohmann::json{
                  {"server",
                   {{"gameID", kGameId}, {"signKey", kKey}, {"standIn", {{"newPlayersPerMinute", 100000}}}}}}
                  .dump());
    ServerProcess other(dir, settings);
    ASSERT_GT(other.Port(), 0) << ReadText(dir / "process.log");
    Login("both");
    auto run = [&](int port, const std::string& prefix) {
        httplib::Client http("127.0.0.1", port);
        int failed = 0;
        for (int i = 0; i < 500; ++i) {
            auto r = http.Post("/miniGameFB/option.do", Signed(Op("LOGIN", prefix + std::to_string(i)), now),
                               "application/json");
            failed += r && r->status == 200 ? 0 : 1;
            if (i % 10 >= 3) continue;
            const ojson enter{{"playerID", "both"}, {"gameID", kGameId}};
            r = http.Post("/miniGameFB/enter.do", Signed(enter, now), "application/json");
            failed += r && r->status == 200 ? 0 : 1;
        }
        return failed;
    };
    int failedA = 0, failedB = 0;
    std::thread a([&] { failedA = run(server->Port(), "a-"); });
    std::thread b([&] { failedB = run(other.Port(), "b-"); });
    a.join();
    b.join();
    EXPECT_EQ(failedA, 0);
    EXPECT_EQ(failedB, 0);
    const auto players = server->Store().Players();
    EXPECT_EQ(players.size(), 1001u);
    std::set<std::string> ids;
    for (const auto& [id, rec] : players.items()) ids.insert(rec["contextID"].get<std::string>());
    EXPECT_EQ(ids.size(), 1001u);
    EXPECT_EQ(players["both"]["endlessStarts"], 300);
}

// A next-id counter set back (or damaged by hand) gives no player an id another holds: the
// numbering goes on past the highest. A version 1 store whose players share ids (as two servers
// could leave it) is upgraded with ids of their own for all but the first of each.
TEST_F(GameServerTest, ADamagedCounterOrAnOldStoreGivesNoIdTwice) {
    Login("p1");
    Login("p2");
    server.reset();
    const std::filesystem::path file = dir / devserver::PlayerStore::kFileName;
    for (const char* damage :
         {"UPDATE meta SET value = 10000001", "UPDATE meta SET value = 'x'", "DELETE FROM meta"}) {
        SCOPED_TRACE(damage);
        Sql(file, damage);
        server = Make();
        const std::string player = std::string("new-") + damage;
        const std::string id = Login(player)["contextID"];
        const nlohmann::json players = server->Store().Players();
        for (auto it = players.begin(); it != players.end(); ++it) {
            if (it.key() != player) {
                EXPECT_NE((*it)["contextID"], id) << it.key();
            }
        }
        server.reset();
    }
    EXPECT_EQ(devserver::PlayerStore(dir).Players().size(), 5u);

    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Sql(file, R"sql(
        CREATE TABLE players (playerID TEXT PRIMARY KEY NOT NULL, contextID TEXT NOT NULL, record TEXT NOT NULL,
            playerName TEXT, bestDistance REAL NOT NULL DEFAULT 0, bestStage REAL NOT NULL DEFAULT 0) WITHOUT ROWID;
        CREATE INDEX players_by_distance ON players (bestDistance DESC, contextID, playerID, playerName);
        CREATE INDEX players_by_stage ON players (bestStage DESC, contextID, playerID, playerName);
        CREATE TABLE meta (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;
        INSERT INTO meta VALUES ('nextContextID', 10000002);
        INSERT INTO players (playerID, contextID, record) VALUES
            ('a', '10000001', '{"contextID":"10000001","logins":1}'),
            ('b', '10000001', '{"contextID":"10000001","logins":2}'),
            ('c', '10000001', '{"contextID":"10000001","logins":3}'),
            ('d', '10000002', '{"contextID":"10000002"}');
        PRAGMA user_version = 1;)sql");
    server = Make();
    ASSERT_TRUE(server->Store().Ready()) << server->Store().Error();
    auto players = server->Store().Players();
    EXPECT_EQ(players["a"]["contextID"], "10000001");
    EXPECT_EQ(players["b"]["contextID"], "10000003");
    EXPECT_EQ(players["c"]["contextID"], "10000004");
    EXPECT_EQ(players["c"]["logins"], 3);
    EXPECT_EQ(Login("e")["contextID"], "10000005");
}

// Each change appends to the journal, which is copied back into the database once it holds a
// thousand pages and then used again from its start: it does not grow with the changes. (A
// statement left unfinished would hold the journal open and let it grow.)
TEST_F(GameServerTest, TheJournalStaysBoundedUnderManyChanges) {
    const std::filesystem::path file = dir / devserver::PlayerStore::kFileName;
    const auto before = std::filesystem::file_size(file);
    for (int i = 0; i < 3000; ++i) {
        server->Store().With("p" + std::to_string(i % 20), true, [&](nlohmann::json* rec, bool& changed) {
            (*rec)["n"] = i;
            changed = true;
            return nlohmann::json();
        });
        if (i % 500 == 0) server->Store().Best(devserver::PlayerStore::Score::BestStage, 10);
    }
    EXPECT_GT(std::filesystem::file_size(file), before);
    EXPECT_LT(std::filesystem::file_size(dir / "players.db-wal"), 3000u * 4096u / 2);  // a page or more each
    EXPECT_EQ(server->Store().Players()["p7"]["n"], 2987);
}

// The server program also serves the partner's pages when its settings have their section, and
// only then.
TEST(ServerProgramTest, ThePartnerPagesStartWithTheirSettingsSection) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("drift-partner-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path with = dir / "with.json", without = dir / "without.json";
    nlohmann::json settings{{"server", {{"gameID", kGameId}, {"signKey", kKey}}}};
    WriteText(without, settings.dump());
    settings["server"]["standIn"]["partner"]["tokenKey"] = "abcdefgh12345678";
    WriteText(with, settings.dump());
    {
        ServerProcess server(dir, with);
        ASSERT_GT(server.Port(), 0) << ReadText(dir / "process.log");
        ASSERT_GT(server.PartnerPort(), 0) << ReadText(dir / "process.log");
        httplib::Client http("127.0.0.1", server.PartnerPort());
        auto activity = http.Get("/game_event/lumtarrow/activity?device_id=dev-7");
        ASSERT_TRUE(activity);
        EXPECT_EQ(activity->status, 200);
        EXPECT_EQ(activity->body, "byted://close_webview\n");
        auto contest = http.Get("/game_channel/tolvenry?token=not-a-token");
        ASSERT_TRUE(contest);
        EXPECT_EQ(contest->status, 400);
    }
    {
        ServerProcess server(dir, without);
        ASSERT_GT(server.Port(), 0) << ReadText(dir / "process.log");
        EXPECT_EQ(server.PartnerPort(), -1);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
