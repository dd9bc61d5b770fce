// Tests of the configuration manager: by-id and by-key lookups and their caching, the named
// settings, the loading routine (table count, "conf" loaded twice, a malformed race table), and
// the level-table switch fetched from a configuration server on a loopback port.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <regex>
#include <thread>

#include "data/ConfigMgr.h"
#include "data/TableReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/res/Resources.h"
#include "foundation/Context.h"
#include "tests/common/SourceTree.h"
#include "tests/data/TableFixture.h"

namespace {

class ConfigMgrTest : public ::testing::Test {
protected:
    Context m_ctx;  // the test's own game state, gone with the test
    void SetUp() override {
        TableReader::Clear();
        ConfigMgr::ResetForTests();
        eng::Resources::UseMemoryStore();
        eng::Resources::ClearCache();
        eng::Log::SetLeveledEnabled(true);
    }
    void TearDown() override {
        TableReader::Clear();
        ConfigMgr::ResetForTests();
        eng::Log::SetLeveledEnabled(false);
    }
    static ConfigMgr& Mgr() { return ConfigMgr::GetInstance(); }
};

TEST_F(ConfigMgrTest, ConfLookupsAndNamedSettings) {
    eng::Resources::PutText("Data/conf",
                            "key\tvalue\nfirst\t\nRoadMax\t200\nhalf\t1.5\nbad\tabc\nempty\t\n"
                            "wheelsurfCost\t 30 \nlist\t10, -20,,30\n");
    int loaded = 0;
    Mgr().LoadConfTable([&loaded] { ++loaded; });
    EXPECT_EQ(loaded, 1);

    EXPECT_EQ(ConfKey::GetInt(ConfKey::RoadMax), 200);
    EXPECT_THROW(ConfKey::GetInt("half"), TableFormatError);
    EXPECT_FLOAT_EQ(ConfKey::GetFloat("half"), 1.5f);
    EXPECT_THROW(ConfKey::GetFloat("bad"), TableFormatError);
    EXPECT_EQ(ConfKey::GetString("bad"), "abc");
    EXPECT_EQ(ConfKey::GetIntRequired("wheelsurfCost"), 30);
    EXPECT_EQ(ConfKey::GetIntList("list"), (std::vector<std::int32_t>{10, -20, 0, 30}));
    EXPECT_EQ(ConfKey::GetIntList("RoadMax"), std::vector<std::int32_t>{200});
    EXPECT_TRUE(ConfKey::GetIntList("empty").empty());
    EXPECT_THROW(ConfKey::GetIntList("half"), TableFormatError);
    EXPECT_THROW(ConfKey::GetIntList("bad"), TableFormatError);
    // A key no row has reads the first row's entry; its empty value is 0 for GetInt but fails
    // the required read.
    const ConfEntry missing = Mgr().GetConf("nope");
    EXPECT_EQ(missing.Key, "first");
    EXPECT_EQ(missing.Value, "");
    EXPECT_EQ(ConfKey::GetInt("nope"), 0);
    EXPECT_EQ(ConfKey::GetFloat("empty"), 0.0f);
    EXPECT_THROW(ConfKey::GetIntRequired("nope"), TableFormatError);
    EXPECT_EQ(ConfKey::AllKeys().size(), 69u);
    EXPECT_EQ(std::string(ConfKey::Wait_Die_Time), "WaitDieTime");
}

// The load check of "conf" reads the settings of ConfKey::NumberKeys: every setting the code
// reads through GetInt, GetFloat or GetIntList must be there with that reader, or a malformed value
// of it would throw out of a frame again; and no code parses a setting's raw text as numbers
// itself, past the check.
TEST(ConfNumberKeys, EverySettingTheCodeReadsAsANumberIsChecked) {
    std::map<std::string, std::string> keyOf;  // constant name -> key text
    const std::string header = testdata::ReadFile(std::string(DRIFT_SOURCE_DIR) + "/data/ConfKey.h");
    static const std::regex kConstant(R"re(static constexpr const char\* (\w+) = "([^"]*)";)re");
    for (auto it = std::sregex_iterator(header.begin(), header.end(), kConstant);
         it != std::sregex_iterator(); ++it)
        keyOf[(*it)[1]] = (*it)[2];
    ASSERT_EQ(keyOf.size(), ConfKey::AllKeys().size());

    std::map<std::string_view, ConfKey::NumberKind> checked(ConfKey::NumberKeys().begin(),
                                                            ConfKey::NumberKeys().end());
    static const std::regex kRead(
        R"re(ConfKey::Get(Int|Float|IntList)\(\s*(?:ConfKey::(\w+)|"([^"]+)")\s*\))re");
    static const std::regex kRawParse(
        R"re(CommonTool::(?:Parse|SplitTo)\w*\(\s*(?:ConfKey::GetString|\S*GetConf)\()re");
    int reads = 0;
    for (const auto& file : testdata::SourceFiles()) {
        const std::string src = testdata::ReadFile(file);
        for (auto it = std::sregex_iterator(src.begin(), src.end(), kRead); it != std::sregex_iterator();
             ++it) {
            ++reads;
            const std::string key = (*it)[2].matched ? keyOf[(*it)[2]] : std::string((*it)[3]);
            const auto kind = (*it)[1] == "Int"     ? ConfKey::NumberKind::Int
                              : (*it)[1] == "Float" ? ConfKey::NumberKind::Float
                                                    : ConfKey::NumberKind::IntList;
            const auto found = checked.find(key);
            EXPECT_TRUE(found != checked.end() && found->second == kind)
                << file.filename() << ": " << it->str() << " reads \"" << key
                << "\", which the load does not check so";
        }
        for (auto it = std::sregex_iterator(src.begin(), src.end(), kRawParse); it != std::sregex_iterator();
             ++it)
            ADD_FAILURE() << file.filename() << ": " << it->str() << " parses a setting unchecked";
    }
    EXPECT_GT(reads, 0);
}

TEST_F(ConfigMgrTest, ListsParseOnceAndLookupsUseThem) {
    const char* items =
        "id\tname\tlevel\tdesc\ttype\tvalue\tprice\ticon\n"
        "1\tcard\t1\td\t1\t10\t1000\ti\n2\tcard\t2\td\t1\t20\t5000\ti\n";
    TableReader::LoadFromText(items, "item");
    // Before any list is parsed, a lookup reads the row by key directly.
    EXPECT_EQ(Mgr().GetItem(2).price, Decimal(5000));
    ConfigMgr::ResetForTests();
    ASSERT_EQ(Mgr().GetItemList().size(), 2u);
    // With the list parsed, a lookup finds the record there even when the table is gone.
    TableReader::RemoveTable("item");
    EXPECT_EQ(Mgr().GetItem(2).value, 20);
    EXPECT_EQ(Mgr().GetItemList().size(), 2u);
    // An id the list lacks falls through to the (now missing) table: no row to read, the defaults.
    EXPECT_EQ(Mgr().GetItem(3).ID, 0);
    EXPECT_EQ(Mgr().GetItem(3).price, Decimal(0));
    // Copies never change the cache.
    TableReader::LoadFromText(items, "item");
    ItemCfg copy = Mgr().GetItem(1);
    copy.value = 99;
    EXPECT_EQ(Mgr().GetItem(1).value, 10);
}

TEST_F(ConfigMgrTest, TranslationOfAnUnknownKeyIsTheFirstRow) {
    TableReader::LoadFromText(
        "key\tChinese\tEnglish\tFran\xC3\xA7"
        "ais\tRussian\nOK\t好\tOK\tOK\tОК\nNoNetwork\t无网络\tNo network\tPas de r\xC3\xA9seau\tНет сети\n",
        "translation");
    EXPECT_EQ(Mgr().GetTranslation("NoNetwork").french, "Pas de r\xC3\xA9seau");
    const TranslationCfg unknown = Mgr().GetTranslation("Missing");
    EXPECT_EQ(unknown.key, "OK");
    EXPECT_EQ(unknown.english, "OK");
    // No translation table at all: entries of empty texts.
    TableReader::RemoveTable("translation");
    EXPECT_EQ(Mgr().GetTranslation("Other").english, "");
}

// A runtime with one object whose component hosts the loading routine.
struct LoaderHost : eng::Component {};

class LoadingTest : public ConfigMgrTest {
protected:
    void SetUp() override {
        ConfigMgrTest::SetUp();
        // Every table present with its header only (so the race tables parse to empty lists),
        // plus the rows the tests read and the one car a required table needs.
        for (const char* name : ConfigMgr::TableNameList)
            eng::Resources::PutText(std::string("Data/") + name, "id");
        eng::Resources::PutText("Data/car", testdata::MakeTable(testdata::CarColumns(), {}));
        eng::Resources::PutText("Data/conf", "key\tvalue\nRoadMax\t200\n");
        const char* levels = "user_level\tlevel_up_exp\tmax_plane\tlevel_up_reward\treward_diamond\n";
        eng::Resources::PutText("Data/UserLevelData", std::string(levels) + "1\t10\t4\t100\t1\n");
        eng::Resources::PutText("Data/UserLevelData2", std::string(levels) + "1\t99\t6\t100\t1\n");
        m_client.SetFrameSource([] { return eng::Time::FrameCount(); });
    }

    // Runs the loading routine frame by frame until it ends or the step budget is spent (false).
    // Frames advance by the wall time that passed, so the frame clock keeps pace with the HTTP
    // client's own time-outs; `deliver` false never hands the client's results over.
    bool RunLoading(int maxSteps = 20000, bool deliver = true) {
        eng::GameObject* go = eng::GameObject::Create("loader");
        auto* host = go->AddComponent<LoaderHost>();
        Mgr().SetHttpClient(&m_client);
        m_confCalls = m_calls = 0;
        m_failed.clear();
        m_conf = Mgr().LoadConfTable([this] { ++m_confCalls; });
        eng::RoutineHandle routine =
            host->StartRoutine(ConfigMgr::LoadAllTables([this](const ConfigMgr::TableLoad& table) {
                ++m_calls;
                if (!table.ok) m_failed.push_back(table.name);
            }));
        auto last = std::chrono::steady_clock::now();
        for (int step = 0; step < maxSteps && routine.IsRunning(); ++step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = std::chrono::steady_clock::now();
            m_runtime.Step(std::chrono::duration<float>(now - last).count());
            last = now;
            if (deliver) m_client.DeliverFinished(eng::Time::FrameCount() + 1);
        }
        return !routine.IsRunning();
    }

    eng::Runtime m_runtime;
    eng::HttpClient m_client{1};
    int m_calls = 0;                    // tables reported by the chain
    std::vector<std::string> m_failed;  // the tables reported as failed, in order
    int m_confCalls = 0;                // callbacks of the "conf" load before the chain
    ConfigMgr::TableLoad m_conf;        // that load's outcome
};

TEST_F(LoadingTest, EveryTableCountsOnceAndConfIsStoredOnce) {
    eng::LogCapture log;
    ASSERT_TRUE(RunLoading());
    // "conf" is loaded twice (before the chain and inside it): stored once, called back both times.
    EXPECT_EQ(m_confCalls, 1);
    EXPECT_EQ(m_calls, 30);
    EXPECT_EQ(log.Count("table is exist.TableName=conf"), 1u);
    EXPECT_EQ(ConfKey::GetInt(ConfKey::RoadMax), 200);
    // No configuration server set: the switch is off and the first level table is used.
    EXPECT_FALSE(Mgr().IsRemoteSwitchOn());
    EXPECT_EQ(Mgr().GetUserLevel(1).level_up_exp, 10);
    for (const char* name : ConfigMgr::TableNameList) EXPECT_TRUE(TableReader::HasTable(name)) << name;
}

TEST_F(LoadingTest, AFailedOptionalTableIsLoggedForgottenAndTheChainGoesOn) {
    eng::Resources::PutText("Data/hint", "");
    eng::Resources::PutText(
        "Data/grid",
        "id\tresId\tdir\talign\tlength\twidth\theight\tliftHeight\tblock\n1\t1\t0\t0\t12\t8\t0\t0\t0\n"
        "2\t1\t0\t0\tlong\t8\t0\t0\t0\n");
    eng::Resources::PutText(
        "Data/item", "id\tname\tlevel\tdesc\ttype\tvalue\tprice\ticon\n1\tcard\tone\td\t1\t10\t1000\ti\n");
    eng::LogCapture log;
    ASSERT_TRUE(RunLoading());
    EXPECT_EQ(m_calls, 30);
    EXPECT_EQ(m_failed, (std::vector<std::string>{"item", "grid", "hint"}));
    EXPECT_FALSE(TableReader::HasTable("hint"));
    EXPECT_FALSE(TableReader::HasTable("grid"));
    EXPECT_FALSE(TableReader::HasTable("item"));
    EXPECT_TRUE(log.Contains("table load failed: table \"hint\" is missing or empty (Data/hint)"));
    EXPECT_TRUE(log.Contains("table load failed: table \"grid\" row 1 column \"length\""));
    EXPECT_TRUE(log.Contains("table load failed: table \"item\" row 0 column \"level\": \"one\""));
    EXPECT_TRUE(Mgr().GetGridList().empty());
    EXPECT_TRUE(Mgr().GetItemList().empty());
    EXPECT_TRUE(TableReader::HasTable("sceneobj"));  // the tables after them loaded
    // A lookup in a table that failed has no row to read: the record's defaults, no throw.
    EXPECT_EQ(Mgr().GetItem(1).ID, 0);
    EXPECT_EQ(Mgr().GetItem(1).value, 0);
    EXPECT_EQ(Mgr().GetGrid(2).length, 0);
    EXPECT_EQ(Mgr().GetHint(1).ID, 0);
}

TEST_F(LoadingTest, TablesWithAByteOrderMarkLoadWithTheirFirstColumn) {
    const std::string bom = "\xEF\xBB\xBF";
    eng::Resources::PutText("Data/conf", bom + "key\tvalue\nRoadMax\t200\n");
    eng::Resources::PutText("Data/grid",
                            bom +
                                "id\tresId\tdir\talign\tlength\twidth\theight\tliftHeight\tblock\n"
                                "4\t1\t0\t0\t12\t8\t0\t0\t0\n");
    eng::Resources::PutText("Data/UserLevelData",
                            bom +
                                "user_level\tlevel_up_exp\tmax_plane\tlevel_up_reward\treward_diamond\n"
                                "1\t10\t4\t100\t1\n");
    ASSERT_TRUE(RunLoading());
    EXPECT_TRUE(m_conf.ok) << m_conf.error;
    EXPECT_EQ(m_calls, 30);
    EXPECT_TRUE(m_failed.empty()) << m_failed.front();
    EXPECT_EQ(ConfKey::GetInt(ConfKey::RoadMax), 200);
    EXPECT_EQ(Mgr().GetGrid(4).length, 12);
    EXPECT_EQ(Mgr().GetUserLevel(1).max_plane, 4);
}

// A malformed cell of a required table: the load of that table fails with its table, row, column
// and reason in the log, nothing throws, and the chain ends with that table.
TEST_F(LoadingTest, AMalformedCellOfARequiredTableFailsItsLoadAndEndsTheChain) {
    const std::string levels = "user_level\tlevel_up_exp\tmax_plane\tlevel_up_reward\treward_diamond\n";
    struct Case {
        const char* table;
        std::string text;
        const char* logged;  // after "table load failed: "
        int reported;        // tables the chain reported, the failed one last
    };
    const Case cases[] = {
        {"car",
         testdata::MakeTable(testdata::CarColumns(), {{{"id", "2"}}, {{"id", "3"}, {"speed", "fast"}}}),
         R"(table "car" row 2 column "speed": "fast" is not a float number)", 1},
        {"conf", "key\tvalue\nRoadMax\t200\nMaxCarLevel\tforty\n",
         R"(table "conf" row 1 column "value": "forty" is not an int32 integer (setting "MaxCarLevel"))", 11},
        {"UserLevelData", levels + "1\t10\t4\t100\t1\n2\t10\tfour\t100\t1\n",
         R"(table "UserLevelData" row 1 column "max_plane": "four" is not an int32 integer)", 23},
        // A required table needs rows; the car ids must be the merge chain; settings read as lists
        // of numbers are checked too.
        {"car", "id\tneme\n", R"(table "car" has no rows (Data/car))", 1},
        {"UserLevelData", levels, R"(table "UserLevelData" has no rows (Data/UserLevelData))", 23},
        {"car", testdata::MakeTable(testdata::CarColumns(), {{{"id", "3"}}}),
         R"(table "car" row 1 column "id": "3" is not a car level of the chain 1..2 that no earlier row names)",
         1},
        {"car", testdata::MakeTable(testdata::CarColumns(), {{{"speed", "30"}}}),
         R"(table "car" row 1 column "id": "1" is not a car level of the chain 1..2 that no earlier row names)",
         1},
        {"conf", "key\tvalue\nRoadMax\t200\nDailyCardNum\t10,,x\n",
         R"(table "conf" row 1 column "value": "10,,x" is not a list of int32 integers (setting "DailyCardNum"))",
         11},
        {"conf", "key\tvalue\nRoadMax\t200\nopen_spin_level\tthree\n",
         R"(table "conf" row 1 column "value": "three" is not an int32 integer (setting "open_spin_level"))",
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        SetUp();
        eng::Resources::PutText(std::string("Data/") + c.table, c.text);
        eng::LogCapture log;
        bool finished = false;
        EXPECT_NO_THROW(finished = RunLoading());
        EXPECT_TRUE(finished);
        EXPECT_TRUE(log.Contains(std::string("table load failed: ") + c.logged)) << c.logged;
        EXPECT_EQ(m_calls, c.reported);
        EXPECT_EQ(m_failed, std::vector<std::string>{c.table});
        EXPECT_FALSE(TableReader::HasTable(c.table));
        EXPECT_TRUE(ConfigMgr::IsRequiredTable(c.table));
        TearDown();
    }
}

TEST_F(LoadingTest, TheConfLoadBeforeTheChainReportsAMalformedSetting) {
    eng::Resources::PutText("Data/conf", "key\tvalue\nRoadMax\t200\nmoney_move_time\tslow\n");
    eng::LogCapture log;
    const ConfigMgr::TableLoad conf = Mgr().LoadConfTable([] { FAIL() << "called back for a failed load"; });
    EXPECT_FALSE(conf.ok);
    EXPECT_TRUE(conf.Required());
    EXPECT_EQ(
        conf.error,
        R"(table "conf" row 1 column "value": "slow" is not a float number (setting "money_move_time"))");
    EXPECT_TRUE(log.Contains("table load failed: " + conf.error));
    EXPECT_FALSE(TableReader::HasTable("conf"));
}

// A configuration server on a loopback port that answers "car_config.txt" as told.
class ConfigServer {
public:
    explicit ConfigServer(std::function<void(httplib::Response&)> answer) : m_answer(std::move(answer)) {
        m_server.Get("/car_config.txt", [this](const httplib::Request&, httplib::Response& res) {
            ++m_requests;
            m_answer(res);
        });
        m_server.set_keep_alive_max_count(1);  // close after the answer: stop() need not wait
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConfigServer() {
        Release();
        m_server.stop();
        m_thread.join();
    }
    int Port() const { return m_port; }
    int Requests() const { return m_requests; }
    // Lets a stalled handler return.
    void Release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_cv.notify_all();
    }
    void Stall() {
        std::unique_lock lock(m_mutex);
        m_cv.wait_for(lock, std::chrono::seconds(10), [this] { return m_released; });
    }

private:
    httplib::Server m_server;
    std::function<void(httplib::Response&)> m_answer;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_released = false;
};

TEST_F(LoadingTest, TheSwitchIsOnOnlyForExactlyOne) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool on;
    };
    const Case cases[] = {
        {"one", 200, "1", true},   {"one with a line break", 200, "1\n", false},
        {"zero", 200, "0", false}, {"true", 200, "true", false},
        {"empty", 200, "", false}, {"server error", 500, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableReader::Clear();
        ConfigMgr::ResetForTests();
        ConfigServer server([&c](httplib::Response& res) {
            res.status = c.status;
            res.set_content(c.body, "text/plain");
        });
        Mgr().SetConfigServer("127.0.0.1", server.Port());
        eng::LogCapture log;
        ASSERT_TRUE(RunLoading());
        EXPECT_EQ(server.Requests(), 1);
        EXPECT_EQ(Mgr().IsRemoteSwitchOn(), c.on);
        EXPECT_EQ(Mgr().GetUserLevel(1).level_up_exp, c.on ? 99 : 10);
        EXPECT_EQ(m_calls, 30);
        // The answer is logged only when the request succeeded.
        EXPECT_EQ(log.Contains("config, "), c.status == 200);
    }
}

TEST_F(LoadingTest, AServerThatNeverAnswersTimesOutWithTheSwitchOff) {
    ConfigServer* serverPtr = nullptr;
    ConfigServer server([&serverPtr](httplib::Response& res) {
        serverPtr->Stall();
        res.set_content("1", "text/plain");
    });
    serverPtr = &server;
    Mgr().SetConfigServer("127.0.0.1", server.Port());
    Mgr().SetConfigRequestTimeout(1.0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunLoading());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0);
    EXPECT_FALSE(Mgr().IsRemoteSwitchOn());
    EXPECT_EQ(Mgr().GetUserLevel(1).level_up_exp, 10);
    EXPECT_EQ(m_calls, 30);
    server.Release();
}

TEST_F(LoadingTest, WithNoResultDeliveredTheRoutineStopsWaiting) {
    ConfigServer server([](httplib::Response& res) { res.set_content("1", "text/plain"); });
    Mgr().SetConfigServer("127.0.0.1", server.Port());
    Mgr().SetConfigRequestTimeout(0.5);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunLoading(20000, /*deliver=*/false));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 1.4);
    EXPECT_LT(seconds, 4.0);
    EXPECT_FALSE(Mgr().IsRemoteSwitchOn());
    EXPECT_EQ(Mgr().GetUserLevel(1).level_up_exp, 10);
    EXPECT_EQ(m_calls, 30);
}

TEST_F(LoadingTest, AnUnreachableServerLeavesTheSwitchOff) {
    int port = 0;
    {
        ConfigServer closed([](httplib::Response& res) { res.set_content("1", "text/plain"); });
        port = closed.Port();
    }
    Mgr().SetConfigServer("127.0.0.1", port);
    ASSERT_TRUE(RunLoading());
    EXPECT_FALSE(Mgr().IsRemoteSwitchOn());
    EXPECT_EQ(m_calls, 30);
}

}  // namespace
