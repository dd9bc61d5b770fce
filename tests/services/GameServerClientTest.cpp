// The game-server client against the stand-in server and a recording server on loopback: the
// login and its reply handling, sign-in once a day, rename codes, refused signatures and
// time stamps, a dead server, hostile replies, the key order of every request and the log's
// discretion.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "foundation/Context.h"
#include "foundation/MessageMgr.h"
#include "foundation/SaveTool.h"
#include "server/lib/Embedded.h"
#include "server/lib/GameServer.h"
#include "server/lib/SignatureCheck.h"
#include "services/HttpTool.h"
#include "services/RequestSigner.h"
#include "services/ServerMgr.h"
#include "services/ServerSettings.h"
#include "services/SignInState.h"
#include "services/ThirdPartNotifacation.h"
#include "services/WebActivityMgr.h"
#include "tests/services/LoopbackServer.h"

namespace {

using services_test::LoopbackServer;
using services_test::PumpUntil;
using services_test::RefusedPort;
using ojson = nlohmann::ordered_json;

// The fixture gives this one key to both the server options and the client settings, so requests
// verify unless a test passes another key to UseBase. The login test also searches the log for it.
constexpr const char* kKey = "Ab3dEf6hIj9kLm2nOp5qRs8tUv1wXy4z";
// Has the same length as kKey and differs in a few characters, so the refusal can't come from a
// key of an odd size.
constexpr const char* kOtherKey = "Zz3dEf6hIj9kLm2nOp5qRs8tUv1wXy4A";
constexpr const char* kGameId = "1234567890";
constexpr const char* kDevice = "device-42";
// Noon leaves twelve hours to midnight UTC on both sides, so tests that add seconds or minutes
// stay within one calendar day.
constexpr std::int64_t kNoon = 1767268800;  // 2026-01-01 12:00:00 UTC

// These services keep process-wide state, so a test would otherwise inherit the login, listeners
// or settings of the one before. It runs both before and after a test. Emptying the clock matters
// at the end: the fixture's clock is a lambda holding its this pointer, which must not outlive the
// fixture.
void ResetServices() {
    HttpTool::ResetForTests();
    ThirdPartNotifacation::ResetForTests();
    ServerMgr::ResetForTests();
    SignInState::ResetForTests();
    WebActivityMgr::ResetForTests();
    PlayerDataHolder::ResetForTests();
    SaveTool::ResetForTests();
    MessageMgr::ResetForTests();
    ServerSettings::SetCurrent({});
    RequestSigner::SetClock({});
}

// Runs a real client and a real server in one process over loopback. Both read their time from
// utc, so a test moves the two together by adding seconds to it, while clientSkew shifts the
// client alone. Replies arrive only while the test pumps frames through PumpUntil.
class GameServerClientTest : public ::testing::Test {
protected:
    Context m_ctx;  // the test's own game state, gone with the test
    void SetUp() override {
        // Comes first so that the client, clock and listener set below land in freshly reset
        // services.
        ResetServices();
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/drift-services-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        rt.Device().uniqueId = kDevice;
        client = std::make_unique<eng::HttpClient>(2);
        // HttpTool gets a raw pointer and the fixture stays the owner, which is why TearDown
        // resets HttpTool before it shuts the client down.
        HttpTool::SetClient(client.get());
        // With a skew of 0 the client's time stamps equal the server's clock exactly. A skew of
        // -301 makes the client stamp its requests 301 seconds in the server's past.
        RequestSigner::SetClock([this] { return double(utc.load() + clientSkew.load()); });
        // Counts the messages, so tests can tell "sent once" from "sent twice" or "not sent",
        // which the sign-in flag alone would not show.
        MessageMgr::AddListener("RefreshSignState", this, "count", [this] { ++signStateRefreshes; });

        devserver::StandInOptions o;
        o.gameID = kGameId;
        o.signKey = kKey;
        // The rename test sends this word in another letter case and inside a longer name, and
        // expects it to be caught.
        o.bannedWords = {"admin"};
        // The rename test's time steps of 10 and 300 seconds are chosen around this value.
        o.renameIntervalSec = 300;
        o.eventOpen = 1;
        o.dataDir = dir / "server";
        o.now = [this] { return utc.load(); };
        server = std::make_unique<devserver::GameServer>(o);
        std::string error;
        // Port 0 lets the system pick a free port, so test runs side by side don't collide. The
        // number is known only after Start, hence the Port() call below.
        ASSERT_TRUE(server->Start("127.0.0.1", 0, error)) << error;
        UseBase("http://127.0.0.1:" + std::to_string(server->Port()) + "/");
    }
    void TearDown() override {
        // The order matters: HttpTool lets go of the client while it still exists, the game
        // objects go next, then the client stops, and the server stops last because requests may
        // still be heading for it.
        HttpTool::ResetForTests();
        rt.Clear();
        client->Shutdown();
        server->Stop();
        // The login test switches this on. Left on, it would make the test that expects no request
        // bodies in the log depend on the order of the tests.
        eng::Log::SetLeveledEnabled(false);
        ResetServices();
        // Waits until the server has stopped, because the server's data directory lies inside this
        // one.
        std::filesystem::remove_all(dir);
    }

    // Points the test and the release address at the same server, so the debug switch makes no
    // difference to where requests go. The base must end in a slash, since "miniGameFB/" is
    // appended directly to it.
    void UseBase(const std::string& base, const std::string& key = kKey, double totalTimeout = 5) {
        ServerSettings s;
        s.testBaseUrl = base;
        s.releaseBaseUrl = base;
        s.gameID = kGameId;
        s.signKey = key;
        s.connectTimeoutSec = 2;
        s.totalTimeoutSec = totalTimeout;
        ServerSettings::SetCurrent(s);
        // The request URL is worked out here and then kept, so changing the settings without this
        // call would leave requests going to the previous address.
        ThirdPartNotifacation::InitServerUrl();
    }
    // The start-up's part: register on the loading object; the login goes out when it starts.
    void Register() {
        eng::GameObject* loading = eng::GameObject::Create("Loading");
        ThirdPartNotifacation::RegNotification(&loading->GetTransform());
    }
    static bool LoggedIn() { return ServerMgr::GetInstance().LoginData.has_value(); }
    // A failed ASSERT leaves only this helper and not the calling test, which carries on after the
    // recorded failure.
    void LogIn() {
        Register();
        ASSERT_TRUE(PumpUntil(rt, LoggedIn));
    }
    // Runs one request and returns the reply (or "fail:" + the error).
    template <class Send>
    std::string Exchange(Send send) {
        // Both callbacks fill the same variable, so the wait ends on success and on failure alike.
        // The "fail:" prefix lets the caller tell them apart.
        std::optional<std::string> out;
        send([&](const std::string& r) { out = r; }, [&](const std::string& e) { out = "fail:" + e; });
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. If no answer
        // comes in time, the failure is recorded and the caller gets an empty string.
        EXPECT_TRUE(PumpUntil(rt, [&] { return out.has_value(); }));
        return out.value_or("");
    }
    static std::string State(const std::string& reply) {
        auto j = nlohmann::json::parse(reply, nullptr, false);
        if (j.is_discarded() || !j.contains("result") || !j["result"].contains("STATE")) return "<none>";
        const auto& state = j["result"]["STATE"];
        // Makes the comparison independent of the type: the integer 6 is dumped as 6 and the
        // string "6" is returned without its quotes, so both equal "6".
        return state.is_string() ? state.get<std::string>() : state.dump();
    }

    std::filesystem::path dir;
    // Atomic, so a server thread can read it through o.now while the test thread moves it on
    // without a data race.
    std::atomic<std::int64_t> utc{kNoon};
    std::atomic<std::int64_t> clientSkew{0};
    int signStateRefreshes = 0;
    // Members are destroyed in reverse order: the server, then the runtime, then this client, and
    // m_ctx last of all, so the game state outlives everything declared after it.
    std::unique_ptr<eng::HttpClient> client;
    eng::Runtime rt;
    std::unique_ptr<devserver::GameServer> server;
};

TEST_F(GameServerClientTest, LoginFillsLoginDataNameIdRegionAndSignState) {
    eng::LogCapture log;
    // Has to be on before the login goes out, or the masked request body checked further down
    // would not be in the log.
    eng::Log::SetLeveledEnabled(true);  // the debug switch: request bodies are logged
    LogIn();
    const TokenDesc& login = *ServerMgr::GetInstance().LoginData;
    // The server starts with an empty data directory in each test, so this device is its first
    // player and gets the first id and the first default name.
    EXPECT_EQ(login.result.contextID, "10000001");
    EXPECT_EQ(login.result.playerName, "Driver00001");
    EXPECT_EQ(PlayerDataHolder::Get().sPlayerName, "Driver00001");
    EXPECT_EQ(PlayerDataHolder::Get().sPlayerID, "10000001");
    // The text means "other"; it is what the client keeps when the reply names a region but not
    // 中国.
    EXPECT_EQ(SaveTool::Country(), "其他");
    EXPECT_FALSE(SignInState::Instance().IsSignIn);
    // The message goes out with an accepted login even when the player has not signed in yet.
    EXPECT_EQ(signStateRefreshes, 1);
    EXPECT_TRUE(WebActivityMgr::GetInstance().IsOpen);
    EXPECT_EQ(ServerMgr::GetInstance().m_PlayerServerData.eventOpen, 1);

    EXPECT_TRUE(log.Contains("OnHttpLoginBack:"));
    EXPECT_TRUE(log.Contains("----cfg_TokenUrl=http://127.0.0.1:"));
    // The id "device-42" appears as its first four characters and four stars. The loop below then
    // makes sure that neither the full id nor the key shows up in any captured line, replies
    // included.
    EXPECT_TRUE(log.Contains("\"playerID\":\"devi****\""));
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.find(kDevice), std::string::npos) << line;
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
    }
}

TEST_F(GameServerClientTest, RequestBodiesStayOutOfTheLogWithoutTheDebugSwitch) {
    eng::LogCapture log;
    LogIn();
    EXPECT_FALSE(log.Contains("SendJson:"));
    // Shows that the login ran and was logged, so the missing "SendJson:" line isn't just the
    // result of an empty log.
    EXPECT_TRUE(log.Contains("OnHttpLoginBack:"));
}

TEST_F(GameServerClientTest, SignSucceedsOncePerDay) {
    LogIn();
    auto sign = [&] {
        return Exchange([](auto ok, auto fail) { ThirdPartNotifacation::ReportTurnSign(true, ok, fail); });
    };
    EXPECT_NE(sign().find("success"), std::string::npos);
    // A second later (the same request within the same second is a replay the server refuses).
    utc += 1;
    const std::string again = sign();
    // A second sign-in on the same day is an ordinary reply without success. It does not come
    // through the failure callback, as the next check shows.
    EXPECT_EQ(again.find("success"), std::string::npos) << again;
    EXPECT_EQ(again.find("fail:"), std::string::npos) << again;

    // The next login of the same day reports the sign-in.
    utc += 1;
    // The login record must be cleared first: LoggedIn would otherwise be true from the earlier
    // login and the wait would end before the new reply arrived.
    ServerMgr::GetInstance().LoginData.reset();
    ThirdPartNotifacation::SendLogin();
    ASSERT_TRUE(PumpUntil(rt, LoggedIn));
    EXPECT_TRUE(SignInState::Instance().IsSignIn);
    // One refresh for each of the two logins; the sign-in replies in between added none.
    EXPECT_EQ(signStateRefreshes, 2);

    // Both clocks move on by a whole day together, so the time stamp stays valid while the day
    // changes.
    utc += 86400;
    EXPECT_NE(sign().find("success"), std::string::npos);
}

// The stand-in server keeps the rename rules itself (a client that skips its own checks gets 3)
// and answers STATE as an integer.
TEST_F(GameServerClientTest, RenameAnswersZeroSixSevenAndThree) {
    LogIn();
    // The advance is added to the clock in seconds before the name is sent, so the times add up
    // from step to step.
    struct Step {
        const char* name;
        std::int64_t advance;
        const char* state;
    };
    // The accepted renames fall at 0, 310 and 610 seconds. The last comes exactly 300 after the
    // one before, which is enough, and the refused names in between did not restart the interval.
    // An ideograph counts as two units: seven make 14 and are refused, six make 12 and pass. The
    // escaped bytes are U+9FA6, the first code point after U+9FA5.
    const std::vector<Step> steps = {
        {"Speedy", 0, "0"},          // accepted
        {"Speedy2", 10, "6"},        // too soon after the last rename
        {"TheAdminCar", 0, "7"},     // a banned word, whatever the timing
        {"Speedy3", 300, "0"},       // the interval has passed
        {"bad\x01name", 300, "3"},   // not a name at all
        {"abc", 0, "3"},             // 3 units
        {"abcdefghijklm", 0, "3"},   // 13 units
        {"赛车手真厉害啊", 0, "3"},  // 14 units
        {"Speedy Car", 0, "3"},      // a blank
        {"Speedy-Car", 0, "3"},      // a hyphen
        {"\xE9\xBE\xA6xy", 0, "3"},  // just past the ideographs
        {"赛车手真厉害", 0, "0"},    // 12 units
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        utc += s.advance;
        const std::string name = s.name;
        const std::string reply =
            Exchange([&](auto ok, auto fail) { ThirdPartNotifacation::SendRename(name, ok, fail); });
        EXPECT_EQ(State(reply), s.state) << reply;
    }
    // The store is keyed by the device id that requests carry as playerID, not by the contextID
    // handed out at login.
    auto record = server->Store().Players()[kDevice];
    EXPECT_EQ(record["playerName"], "赛车手真厉害");
}

TEST_F(GameServerClientTest, WrongSignatureAndStaleTimestampGet403AndTheFailurePath) {
    struct Case {
        const char* name;
        const char* key;
        std::int64_t skew;
    };
    // The accepted window is 300 seconds: -301 is the first value outside it, and the -299 tried
    // after the loop is inside. The case of 400 shows that the window also closes towards the
    // future.
    for (const Case& c : {Case{"wrong key", kOtherKey, 0}, Case{"stale time stamp", kKey, -301},
                          Case{"time stamp from the future", kKey, 400}}) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that the wait below can't be satisfied by a failure line
        // from the case before.
        eng::LogCapture log;
        ServerMgr::ResetForTests();
        UseBase("http://127.0.0.1:" + std::to_string(server->Port()) + "/", c.key);
        clientSkew = c.skew;
        ThirdPartNotifacation::SendLogin();
        // A refused login leaves no login record to wait for, so the log line is the sign that the
        // reply has been handled.
        ASSERT_TRUE(PumpUntil(rt, [&] { return log.Contains("OnHttpLoginFail"); }));
        EXPECT_TRUE(log.Contains("403"));
        EXPECT_FALSE(LoggedIn());
        // The same key and skew apply to a rename, which shows that the refusal also reaches a
        // caller's own failure callback with the status code in its text.
        const std::string reply =
            Exchange([](auto ok, auto fail) { ThirdPartNotifacation::SendRename("Someone", ok, fail); });
        // rfind with position 0 looks only at the start of the string, so a result of 0 means that
        // the reply begins with "fail:".
        EXPECT_EQ(reply.rfind("fail:", 0), 0u) << reply;
        EXPECT_NE(reply.find("403"), std::string::npos) << reply;
    }
    // Within the window (just under five minutes off) the request is accepted.
    UseBase("http://127.0.0.1:" + std::to_string(server->Port()) + "/", kKey);
    clientSkew = -299;
    ThirdPartNotifacation::SendLogin();
    EXPECT_TRUE(PumpUntil(rt, LoggedIn));
}

TEST_F(GameServerClientTest, DeadServerTakesTheFailurePathWithoutBlockingTheFrameLoop) {
    // A socket that listens but never answers, and a port where nothing listens.
    int silent = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0 in the zeroed address, so bind picks a free one and getsockname reads back
    // which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The kernel completes the TCP handshake for a listening socket without an accept. The client
    // therefore connects and then waits for a reply, so it is the total time limit that ends the
    // request, not the connect limit.
    ASSERT_EQ(listen(silent, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
    const int silentPort = ntohs(addr.sin_port);
    RefusedPort closed;
    ASSERT_GT(closed.Port(), 0);
    for (int port : {silentPort, closed.Port()}) {
        SCOPED_TRACE(port);
        eng::LogCapture log;
        // One second is well below the five seconds PumpUntil is given, so the request's own limit
        // ends the wait.
        UseBase("http://127.0.0.1:" + std::to_string(port) + "/", kKey, /*totalTimeout=*/1.0);
        ThirdPartNotifacation::SendLogin();
        int frames = 0;
        ASSERT_TRUE(PumpUntil(
            rt, [&] { return log.Contains("OnHttpLoginFail"); }, 5.0, &frames));
        EXPECT_FALSE(LoggedIn());
        // Frames are counted just for the silent port, because a refused connection can fail after
        // very few of them.
        if (port == silentPort) {
            EXPECT_GT(frames, 60) << "the loop kept running while the request waited";
        }
    }
    close(silent);
}

TEST_F(GameServerClientTest, EveryRequestHasItsKeysInOrderAndAValidSignature) {
    LoopbackServer recorder;
    // Sends the client to the recorder with the default kKey, the same key the signature check
    // below uses.
    UseBase(recorder.Url());
    // The size, model and version set here are what the LOGIN case expects back as
    // "desktop/720*1280" and "1.2.3".
    rt.SetScreenSize(720, 1280);
    rt.Device().model = "desktop";
    rt.Device().appVersion = "1.2.3";
    using Fn = std::function<void()>;
    // The name doubles as the expected opType, and the keys are listed in the order they must
    // appear in the body.
    struct Case {
        const char* name;
        Fn send;
        const char* path;
        std::vector<std::string> keys;
        std::function<void(const ojson&)> check;
    };
    // The type of sync differs by request: LOGIN, SIGN, RENAME, RANK and TOKEN have a JSON string
    // or don't check it, while CHIP and CALLBACK expect a real boolean. The comparison is strict
    // about types, so the string "true" does not equal true.
    const std::vector<Case> cases = {
        {"LOGIN",
         [] { ThirdPartNotifacation::SendLogin(); },
         "/miniGameFB/option.do",
         {"opType", "sync", "playerID", "playerName", "gameID", "os", "device", "token", "timestamp",
          "signature", "version"},
         [](const ojson& b) {
             EXPECT_EQ(b["sync"], "true");
             // There has been no login in this test and so no name, yet the key must still be
             // present, with null as its value.
             EXPECT_TRUE(b["playerName"].is_null());
             EXPECT_EQ(b["os"], "android");
             EXPECT_EQ(b["device"], "desktop/720*1280");
             EXPECT_EQ(b["token"], "");
             EXPECT_EQ(b["version"], "1.2.3");
         }},
        {"SIGN",
         [] { ThirdPartNotifacation::ReportTurnSign(true); },
         "/miniGameFB/option.do",
         {"opType", "sync", "playerID", "gameID", "sign", "timestamp", "signature"},
         [](const ojson& b) { EXPECT_EQ(b["sign"], "1"); }},
        {"RENAME",
         [] { ThirdPartNotifacation::SendRename("新名字"); },
         "/miniGameFB/option.do",
         {"opType", "sync", "playerID", "gameID", "playerName", "timestamp", "signature"},
         [](const ojson& b) {
             EXPECT_EQ(b["sync"], "false");
             EXPECT_EQ(b["playerName"], "新名字");
         }},
        {"RANK",
         [] { ThirdPartNotifacation::RequestRankData(2); },
         "/miniGameFB/option.do",
         {"opType", "playerID", "type", "gameID", "sync", "timestamp", "signature"},
         [](const ojson& b) {
             // The rank type has to be a JSON number; the same digit in quotes would fail here.
             EXPECT_TRUE(b["type"].is_number_integer());
             EXPECT_EQ(b["sync"], "true");
         }},
        {"CHIP",
         [] { ThirdPartNotifacation::SendChipNum(3, 1); },
         "/miniGameFB/option.do",
         {"opType", "sync", "playerID", "gameID", "join_count", "join_state", "timestamp", "signature"},
         [](const ojson& b) {
             EXPECT_EQ(b["sync"], false);
             EXPECT_EQ(b["join_count"], 3);
             EXPECT_EQ(b["join_state"], 1);
         }},
        {"CALLBACK",
         [] { ThirdPartNotifacation::GetOffLineTime(); },
         "/miniGameFB/option.do",
         {"opType", "sync", "playerID", "gameID", "timestamp", "signature"},
         [](const ojson& b) { EXPECT_EQ(b["sync"], true); }},
        {"TOKEN",
         [] { ThirdPartNotifacation::IosDeviceTokenCallBack("<Ab12 CD34>"); },
         "/miniGameFB/option.do",
         {"opType", "playerID", "gameID", "sync", "token", "timestamp", "signature"},
         [](const ojson& b) {
             EXPECT_EQ(b["sync"], "false");
             // The token "<Ab12 CD34>" loses its angle brackets and the blank and is lower-cased
             // before it is sent.
             EXPECT_EQ(b["token"], "ab12cd34");
         }},
        {"enter",
         [] { ThirdPartNotifacation::SendEndLessTime(); },
         "/miniGameFB/enter.do",
         {"playerID", "gameID", "timestamp", "signature"},
         [](const ojson&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the record so that the first entry read below belongs to this case.
        recorder.ClearRequests();
        c.send();
        ASSERT_TRUE(PumpUntil(rt, [&] { return !recorder.Requests().empty(); }));
        const auto req = recorder.Requests()[0];
        EXPECT_EQ(req.path, c.path);
        EXPECT_EQ(req.headers.find("Content-Type")->second, "application/json");
        // ordered_json keeps the keys as they came in, whereas plain nlohmann::json sorts them by
        // name and would hide a wrong order.
        ojson body = ojson::parse(req.body);
        std::vector<std::string> keys;
        for (const auto& [k, v] : body.items()) keys.push_back(k);
        EXPECT_EQ(keys, c.keys);
        // The "enter" request has no opType, so its name serves only as a label.
        if (body.contains("opType")) {
            EXPECT_EQ(body["opType"], c.name);
        }
        EXPECT_EQ(body["playerID"], kDevice);
        EXPECT_EQ(body["gameID"], kGameId);
        // The time stamp is whole seconds written as a string, although the clock returns a
        // double.
        EXPECT_EQ(body["timestamp"], std::to_string(kNoon));
        // The expected value comes from the server's own signature code run over the received
        // body, so client and server must agree on what is signed.
        EXPECT_EQ(body["signature"], devserver::ExpectedSignature(body, kKey));
        c.check(body);
    }
}

TEST_F(GameServerClientTest, DataResetNeedsTheDebugSwitchAndAlwaysGoesToTheTestServer) {
    LoopbackServer testServer;
    LoopbackServer releaseServer;
    // Starts from the fixture's settings so that the game id, key and time limits stay valid, and
    // replaces just the addresses and the switch.
    ServerSettings s = ServerSettings::Current();
    s.testBaseUrl = testServer.Url();
    s.releaseBaseUrl = releaseServer.Url();
    s.isDebug = false;
    ServerSettings::SetCurrent(s);
    ThirdPartNotifacation::InitServerUrl();
    // With the switch off, the release address is chosen; two separate servers make it visible
    // which one a request reaches.
    EXPECT_EQ(ThirdPartNotifacation::cfg_TokenUrl(), releaseServer.Url() + "miniGameFB/");

    eng::LogCapture log;
    ThirdPartNotifacation::SendClearServerData();
    EXPECT_TRUE(log.Contains("the data reset needs the debug switch"));
    // HttpTool may not have an instance yet, which counts as nothing in flight.
    EXPECT_EQ(HttpTool::g_Instance().Get() ? HttpTool::g_Instance()->InFlightCount() : 0u, 0u);

    // Changes the live settings in place and leaves out InitServerUrl, so the reset has to take
    // the test address from the settings and not from the kept URL.
    ServerSettings::Current().isDebug = true;  // cfg_TokenUrl still names the release server
    ThirdPartNotifacation::SendClearServerData();
    ASSERT_TRUE(PumpUntil(rt, [&] { return !testServer.Requests().empty(); }));
    EXPECT_EQ(testServer.Requests()[0].path, "/miniGameFB/clear.do");
    EXPECT_TRUE(releaseServer.Requests().empty());
}

TEST_F(GameServerClientTest, ARequestThatCannotBeBuiltIsLoggedAndNotSent) {
    eng::LogCapture log;
    // The bytes FF and FE never occur in UTF-8, so the name can't be put into a JSON text.
    ThirdPartNotifacation::SendRename("\xff\xfe not UTF-8");
    // No frame has been pumped, so the error must be logged within the call itself. The text says
    // that there is a problem with the rename.
    EXPECT_TRUE(log.Contains("改名有问题  error = "));
    EXPECT_TRUE(!HttpTool::g_Instance().Get() || HttpTool::g_Instance()->InFlightCount() == 0);
}

TEST_F(GameServerClientTest, SecondRegistrationOnlyWarns) {
    eng::LogCapture log;
    eng::GameObject* loading = eng::GameObject::Create("Loading");
    ThirdPartNotifacation::RegNotification(&loading->GetTransform());
    ThirdPartNotifacation::RegNotification(&loading->GetTransform());
    // The text means "already registered". It is logged for the second call alone, and no second
    // component is added.
    EXPECT_EQ(log.Count("已经注册过了"), 1u);
    EXPECT_EQ(loading->GetComponents<ThirdPartNotifacation>().size(), 1u);
}

// A login reply from a hostile or broken server: nested far past what the game reads, or
// binary noise. The game refuses it with a logged reason and shows it in the log only escaped
// and cut short.
TEST_F(GameServerClientTest, HostileLoginRepliesAreRefusedAndLoggedEscaped) {
    LoopbackServer hostile;
    UseBase(hostile.Url());
    std::string noise;
    // 37 is odd, so the sequence 11, 48, 85 and so on passes through all 256 byte values before
    // repeating. The 4096 bytes hold each value 16 times, among them NUL, the control characters
    // and DEL.
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 37 + 11) & 0xFF);
    struct Case {
        const char* name;
        std::string reply;
        const char* refusal;
    };
    // The object around 19,999 arrays makes 20,000 levels, against a limit of 64. The brackets are
    // balanced, so depth is the reason for refusing it and not broken syntax.
    const std::vector<Case> cases = {
        {"nested 20,000 deep", R"({"result":)" + std::string(19999, '[') + std::string(19999, ']') + "}",
         "OnHttpLoginBack: the reply is nested deeper than 64 levels; not logged in"},
        {"binary noise", noise, "OnHttpLoginBack: the reply is not JSON: "},
    };
    // A second registration would only warn, so the first case logs in through the start-up and
    // the later ones send the login themselves.
    bool registered = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServerMgr::ResetForTests();
        // The responder captures this copy by value, so it owns its text for as long as the server
        // may call it.
        const std::string reply = c.reply;
        hostile.SetResponder([reply](const httplib::Request&, httplib::Response& res) {
            res.set_content(reply, "application/json");
        });
        eng::LogCapture log;
        if (!registered) {
            Register();  // the start-up's login
            registered = true;
        } else {
            ThirdPartNotifacation::SendLogin();
        }
        ASSERT_TRUE(PumpUntil(rt, [&] { return log.Contains(c.refusal); }));
        EXPECT_FALSE(LoggedIn());
        std::size_t shown = 0;
        for (const auto& line : log.Lines()) {
            // Skips the refusal line, which starts with the same prefix. What remains is the line
            // showing the reply, and the count below requires exactly one of them.
            if (line.rfind("OnHttpLoginBack:", 0) != 0 || line.find("not logged in") != std::string::npos)
                continue;
            ++shown;
            // A byte escaped as \x0b takes four characters, hence the factor of 4; the 100 leaves
            // room for the prefix and the note about the full size.
            EXPECT_LT(line.size(), 4 * eng::Log::kPrintableBytes + 100);
            EXPECT_NE(line.find(" bytes in all)"), std::string::npos) << line;
            // Read as unsigned char because, where char is signed, bytes from 0x80 up would be
            // negative and wrongly count as below 0x20.
            for (unsigned char ch : line) EXPECT_FALSE(ch < 0x20 || ch == 0x7F) << int(ch);
        }
        EXPECT_EQ(shown, 1u);
    }

    // A reply past the settings' limit fails as a request.
    ServerSettings limited = ServerSettings::Current();
    limited.maxReplyBytes = 1024;
    ServerSettings::SetCurrent(limited);
    hostile.SetResponder([](const httplib::Request&, httplib::Response& res) {
        // This body is valid JSON with a result object, so its size of more than 4096 bytes is the
        // one thing that can make it fail.
        res.set_content(R"({"result":{"pad":")" + std::string(4096, 'x') + R"("}})", "application/json");
    });
    eng::LogCapture log;
    ThirdPartNotifacation::SendLogin();
    // The limit acts on the transfer, so the login ends in the failure handler and the reply
    // handler never sees a shortened text.
    ASSERT_TRUE(PumpUntil(rt, [&] { return log.Contains("OnHttpLoginFail"); }));
    EXPECT_TRUE(log.Contains("the reply is larger than the limit of 1024 bytes"));
    EXPECT_FALSE(LoggedIn());
}

TEST(ServerSettingsTest, TheReplyLimitIsAPositiveWholeNumberOfBytes) {
    std::ifstream in(std::string(DRIFT_SOURCE_DIR) + "/assets/settings.json");
    ASSERT_TRUE(in);
    nlohmann::json settings = nlohmann::json::parse(in);
    ServerSettings s;
    std::string error;
    ASSERT_TRUE(ServerSettings::FromSettings(settings, s, error)) << error;
    // The packaged settings file carries 1 MiB, so changing the limit there means changing this
    // number too.
    EXPECT_EQ(s.maxReplyBytes, 1024u * 1024u);
    // Assigning an int stores a signed JSON number, while parsing a positive one stores an
    // unsigned number; both kinds have to be accepted.
    settings["server"]["maxReplyBytes"] = 4096;
    ASSERT_TRUE(ServerSettings::FromSettings(settings, s, error)) << error;
    EXPECT_EQ(s.maxReplyBytes, 4096u);
    // The string holds the very digits of the valid default and is refused for its type alone. The
    // last value is 2^64 - 1, a positive whole number that is still refused.
    for (const nlohmann::json& bad : {nlohmann::json(0), nlohmann::json(-1), nlohmann::json(1.5),
                                      nlohmann::json("1048576"), nlohmann::json(18446744073709551615ull)}) {
        SCOPED_TRACE(bad.dump());
        settings["server"]["maxReplyBytes"] = bad;
        EXPECT_FALSE(ServerSettings::FromSettings(settings, s, error));
        EXPECT_EQ(error, "\"maxReplyBytes\" must be a positive whole number of bytes");
    }
}

TEST_F(GameServerClientTest, LoginRepliesApplyWholeOrNotAtAll) {
    struct Case {
        const char* name;
        std::string reply;
        bool loggedIn;
        const char* country;  // the region text afterwards
        int refreshes;        // "RefreshSignState" sent
    };
    // Numbers may come bare or as text, so sign 1 and "1" are equal. Only 中国 is kept as it is,
    // "CN" becomes 其他, and a missing country leaves the text empty. 18446744073709551615 would
    // turn into -1 if forced into a signed 64-bit number. In the last three cases, valid fields
    // ahead of the bad one must not be stored either.
    const std::vector<Case> cases = {
        {"CN is not China", R"({"result":{"country":"CN","sign":1}})", true, "其他", 1},
        {"China", R"({"result":{"country":"中国","sign":"1"}})", true, "中国", 1},
        {"sign 0 clears the state and still refreshes", R"({"result":{"sign":0}})", true, "", 1},
        {"no result", R"({"response":"success"})", false, "", 0},
        {"not JSON", "<html>busy</html>", false, "", 0},
        {"a bad number leaves what came before unapplied", R"({"result":{"country":"中国","sign":"x"}})",
         false, "", 0},
        {"a number beyond 64 bits is no small one",
         R"({"result":{"country":"中国","sign":18446744073709551615}})", false, "", 0},
        {"a bad role number stops", R"({"result":{"sign":1,"roledata":{"playerLevel":"7.5"}}})", false, "",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same state, because a refused reply is recognised by what it
        // leaves unchanged.
        ServerMgr::ResetForTests();
        SaveTool::ResetForTests();
        SignInState::Instance().IsSignIn = true;
        signStateRefreshes = 0;
        // Calls the handler directly with no request behind it, so the effects can be checked at
        // once without pumping frames.
        ThirdPartNotifacation::OnHttpLoginBack(c.reply);
        EXPECT_EQ(LoggedIn(), c.loggedIn);
        EXPECT_EQ(SaveTool::Country(), c.country);
        EXPECT_EQ(signStateRefreshes, c.refreshes);
    }
    EXPECT_TRUE(SignInState::Instance().IsSignIn);  // the last reply carried sign 1

    ServerMgr::ResetForTests();
    // Set before the reply, which is then expected to raise IsJudgeData as well as store the role
    // data.
    ServerMgr::GetInstance().IsLoadingTables = true;
    ThirdPartNotifacation::OnHttpLoginBack(
        R"({"result":{"playerName":"Ann","contextID":"77","offLineTime":"","roledata":)"
        R"({"join_state":1,"event":1,"distanceMax":"12.5","playerLevel":"7","money":"1000","carInfoList":"[]"}}})");
    ASSERT_TRUE(LoggedIn());
    const ServerMgr& mgr = ServerMgr::GetInstance();
    EXPECT_TRUE(mgr.IsJudgeData);
    // An empty string for a number reads as 0 and does not refuse the reply, unlike "x" or "7.5"
    // for a whole number.
    EXPECT_EQ(mgr.LoginData->result.offLineTime, 0);
    EXPECT_EQ(mgr.m_PlayerServerData.playerLevel, 7);
    EXPECT_DOUBLE_EQ(mgr.m_PlayerServerData.distanceMax, 12.5);
    // Money stays text, while playerLevel and distanceMax, also sent as text, are turned into
    // numbers.
    EXPECT_EQ(mgr.m_PlayerServerData.money, "1000");
    EXPECT_EQ(mgr.m_PlayerServerData.eventOpen, 1);
    EXPECT_EQ(mgr.LoginData->result.roledata.carInfoList, "[]");
    EXPECT_EQ(WebActivityMgr::GetInstance().join_state, 1);
    EXPECT_TRUE(WebActivityMgr::GetInstance().IsOpen);
    EXPECT_EQ(PlayerDataHolder::Get().sPlayerName, "Ann");
    EXPECT_EQ(PlayerDataHolder::Get().sPlayerID, "77");
}

// Login reply values from a hostile server are kept within bounds: the name within the rename
// rules' 12 units, without control or direction characters; an over-long id or one with a
// control character, and a reply that says it failed, are no login and change nothing.
TEST_F(GameServerClientTest, HostileLoginValuesAreBoundedAndAFailedReplyIsNoLogin) {
    // dump() adds the quotes and escapes control characters, so the reply is valid JSON and the
    // odd characters reach the name check instead of failing in the parser.
    auto named = [](const std::string& name) {
        return R"({"response":"success","result":{"playerName":)" + nlohmann::json(name).dump() +
               R"(,"username":)" + nlohmann::json(name).dump() + R"(,"contextID":"77"}})";
    };
    const std::string cjk = "\u4e00\u4e01\u4e02\u4e03\u4e04\u4e05\u4e06";  // seven ideographs
    struct NameCase {
        const char* name;
        std::string sent;
        std::string kept;
    };
    // The name is cleaned first and then cut to 12 units. Six ideographs of two units and three
    // bytes each make 12 units and 18 bytes, hence substr(0, 18). The literal is split before
    // "evil" because a hex escape would take the e as another digit. The NUL case gives its length
    // of 4, as the string would otherwise end after the N.
    const std::vector<NameCase> names = {
        {"a megabyte", std::string(1 << 20, 'A'), std::string(12, 'A')},
        {"controls and a right-to-left override",
         "An\x01n\xe2\x80\xae"
         "evil\x7f\n",
         "Annevil"},
        {"isolates and marks", "\xe2\x81\xa6x\xe2\x80\x8fy\xe2\x81\xa9", "xy"},
        {"seven ideographs keep six", cjk, cjk.substr(0, 18)},
        {"a NUL", std::string("N\0ul", 4), "Nul"},
    };
    for (const auto& c : names) {
        SCOPED_TRACE(c.name);
        ServerMgr::ResetForTests();
        ThirdPartNotifacation::OnHttpLoginBack(named(c.sent));
        ASSERT_TRUE(LoggedIn());
        EXPECT_EQ(PlayerDataHolder::Get().sPlayerName, c.kept);
        EXPECT_EQ(ServerMgr::GetInstance().LoginData->result.playerName, c.kept);
        EXPECT_EQ(ServerMgr::GetInstance().LoginData->result.username, c.kept);
    }

    // Recognisable values, so that a refused reply which still wrote the name or id would show.
    PlayerDataHolder::Get().sPlayerName = "Before";
    PlayerDataHolder::Get().sPlayerID = "1";
    // The \n inside the raw string is a JSON escape and becomes a real line break when parsed. A
    // reply without "response" is accepted elsewhere in these tests, but one that has it must say
    // success: both "fail" and the number 7 are refused, however complete the result is.
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"an id of 500 KB",
         R"({"result":{"playerName":"X","contextID":")" + std::string(500 * 1024, '7') + "\"}}"},
        {"an id with a line break", R"({"result":{"playerName":"X","contextID":"7\n7"}})"},
        {"a fail reply",
         R"({"response":"fail","desc":"banned","result":{"playerName":"X","contextID":"9","sign":1}})"},
        {"a reply that is neither", R"({"response":7,"result":{"playerName":"X","contextID":"9"}})"},
    };
    for (const auto& [name, reply] : refused) {
        SCOPED_TRACE(name);
        ServerMgr::ResetForTests();
        signStateRefreshes = 0;
        eng::LogCapture log;
        ThirdPartNotifacation::OnHttpLoginBack(reply);
        EXPECT_FALSE(LoggedIn());
        EXPECT_TRUE(log.Contains("; not logged in"));
        EXPECT_EQ(PlayerDataHolder::Get().sPlayerName, "Before");
        EXPECT_EQ(PlayerDataHolder::Get().sPlayerID, "1");
        EXPECT_EQ(signStateRefreshes, 0);
    }
}

// A login reply from a server on loopback with a value of the wrong type somewhere leaves the
// player, the region, the sign-in state, the web activity and the login record as they were;
// the same reply with the types right applies all of it.
TEST_F(GameServerClientTest, AWrongTypedLoginReplyStoresNothingOfIt) {
    LoopbackServer fake;
    UseBase(fake.Url());
    // The arguments are pasted in as raw JSON, so a string has to bring its own quotes and a case
    // can put a value of any type in its place.
    auto reply = [](const std::string& name, const std::string& id, const std::string& sign,
                    const std::string& models) {
        return R"({"response":"success","result":{"country":"中国","playerName":)" + name +
               R"(,"contextID":)" + id + R"(,"offLineTime":"30","sign":)" + sign +
               R"(,"roledata":{"join_state":1,"event":1,"playerLevel":"7","carModelDataList":)" + models +
               "}}}";
    };
    struct Case {
        const char* name;
        std::string reply;
    };
    // The bad value sits at the start, in the middle and at the end of what is read. The later it
    // comes, the more valid fields have already been read that must not have been stored.
    const Case wrong[] = {
        {"the sign is a truth value, after the name and id", reply(R"("Ann")", "123", "true", R"("[]")")},
        {"the last role value read is an object", reply(R"("Ann")", "123", "1", R"({"a":1})")},
        {"the name is a list", reply("[1]", "123", "1", R"("[]")")},
    };
    PlayerData& player = PlayerDataHolder::Get();
    // Copies taken before the first reply; player is a reference to the live data and would change
    // along with it.
    const std::string name = player.sPlayerName, id = player.sPlayerID;
    eng::LogCapture log;
    std::size_t refused = 0;
    for (const Case& c : wrong) {
        SCOPED_TRACE(c.name);
        fake.SetResponder([&c](const httplib::Request&, httplib::Response& res) {
            res.set_content(c.reply, "application/json");
        });
        ThirdPartNotifacation::SendLogin();
        // One capture serves all the cases, so the wait is for the count to rise above the
        // refusals already seen, not just for the text to be there.
        ASSERT_TRUE(PumpUntil(rt, [&] { return log.Count("; not logged in") > refused; }));
        ++refused;
        EXPECT_FALSE(LoggedIn());
        EXPECT_EQ(player.sPlayerName, name);
        EXPECT_EQ(player.sPlayerID, id);
        EXPECT_EQ(SaveTool::Country(), "");
        EXPECT_FALSE(SignInState::Instance().IsSignIn);
        EXPECT_EQ(signStateRefreshes, 0);
        EXPECT_EQ(WebActivityMgr::GetInstance().join_state, 0);
        EXPECT_FALSE(WebActivityMgr::GetInstance().IsOpen);
        // 0 is the level before any login; all three replies carried "7".
        EXPECT_EQ(ServerMgr::GetInstance().m_PlayerServerData.playerLevel, 0);
    }

    fake.SetResponder([&](const httplib::Request&, httplib::Response& res) {
        res.set_content(reply(R"("Ann")", "123", "1", R"("[]")"), "application/json");
    });
    ThirdPartNotifacation::SendLogin();
    ASSERT_TRUE(PumpUntil(rt, LoggedIn));
    EXPECT_EQ(player.sPlayerName, "Ann");
    EXPECT_EQ(player.sPlayerID, "123");
    EXPECT_EQ(SaveTool::Country(), "中国");
    EXPECT_TRUE(SignInState::Instance().IsSignIn);
    EXPECT_EQ(signStateRefreshes, 1);
    EXPECT_EQ(WebActivityMgr::GetInstance().join_state, 1);
    EXPECT_TRUE(WebActivityMgr::GetInstance().IsOpen);
    const ServerMgr& mgr = ServerMgr::GetInstance();
    EXPECT_EQ(mgr.m_PlayerServerData.playerLevel, 7);
    EXPECT_EQ(mgr.LoginData->result.offLineTime, 30);
    // The id was sent as the bare number 123 and is kept as text.
    EXPECT_EQ(mgr.LoginData->result.contextID, "123");
    EXPECT_EQ(mgr.LoginData->result.roledata.carModelDataList, "[]");
    // The accepted login must not have added a refusal line.
    EXPECT_EQ(refused, log.Count("; not logged in"));
}

TEST(EmbeddedServersTest, PackagedSettingsRunTheWholeLoginOnOneMachine) {
    // Declared first, so the test's game state is still there when everything below it is torn
    // down.
    Context ctx;
    ResetServices();
    std::ifstream in(std::string(DRIFT_SOURCE_DIR) + "/assets/settings.json");
    ASSERT_TRUE(in);
    const nlohmann::json settings = nlohmann::json::parse(in);
    char pattern[] = "/tmp/drift-embedded-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    {
        // The inner block ends the life of the servers, client and runtime before the services are
        // reset and the directory is deleted.
        std::string error;
        auto embedded = devserver::StartEmbedded(settings, dir, error);
        ASSERT_TRUE(embedded) << error;
        ServerSettings s;
        ASSERT_TRUE(ServerSettings::FromSettings(settings, s, error)) << error;
        EXPECT_TRUE(s.IsEmbedded());
        // Puts the addresses of the servers just started into the settings. It must come before
        // SetCurrent, and the download below reads the host and port from the same object.
        s.UseServers(embedded->GameBaseUrl(), embedded->ConfigHost(), embedded->ConfigPort());
        ServerSettings::SetCurrent(s);

        eng::HttpClient client(2);
        HttpTool::SetClient(&client);
        eng::Runtime rt;
        rt.Device().uniqueId = "embedded-device-1";
        eng::LogCapture log;
        eng::GameObject* loading = eng::GameObject::Create("Loading");
        // InitServerUrl is not called here, so the start-up itself has to turn the current
        // settings into the request URL.
        ThirdPartNotifacation::RegNotification(&loading->GetTransform());
        EXPECT_TRUE(PumpUntil(rt, [] { return ServerMgr::GetInstance().LoginData.has_value(); }));
        EXPECT_TRUE(log.Contains("OnHttpLoginBack:"));

        std::optional<std::string> text;
        HttpTool::GetInstance()->Get(
            "http://" + s.configServerHost + ":" + std::to_string(s.configServerPort) + "/car_config.txt",
            [&](const std::string& t) { text = t; }, [&](const std::string& e) { text = e; });
        EXPECT_TRUE(PumpUntil(rt, [&] { return text.has_value(); }));
        EXPECT_EQ(text.value_or(""), "0");
        // Follows the order of the fixture's TearDown: HttpTool gives up its pointer to the local
        // client before the client shuts down and leaves scope.
        HttpTool::ResetForTests();
        rt.Clear();
        client.Shutdown();
    }
    ResetServices();
    std::filesystem::remove_all(dir);
}

}  // namespace
