// The real start-up against a game server and a configuration server that answer with what no
// server should: a login reply nested 20,000 deep, a configuration text of binary noise,
// replies past the settings' size limit. The game refuses each with a logged reason, shows
// nothing of them raw in the log, and goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "services/ServerMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/services/LoopbackServer.h"

namespace {

using services_test::LoopbackServer;

class HostileServerTest : public ::testing::Test {
protected:
    TempDataFolder m_folder;

    // The settings that point the game at `server` for both servers (the debug switch picks
    // the plain-HTTP test address).
    static std::vector<std::string> Remote(const LoopbackServer& server, std::vector<std::string> more = {}) {
        std::vector<std::string> o = {"server.mode=\"remote\"", "server.testBaseUrl=\"" + server.Url() + "\"",
                                      "server.configServerHost=\"127.0.0.1\"",
                                      "server.configServerPort=" + std::to_string(server.Port()),
                                      "startup.isDebug=true"};
        o.insert(o.end(), more.begin(), more.end());
        return o;
    }
    static bool LoggedIn() { return ServerMgr::GetInstance().LoginData.has_value(); }
    static bool Requested(const LoopbackServer& server, const std::string& path) {
        for (const auto& r : server.Requests())
            if (r.path == path) return true;
        return false;
    }
};

TEST_F(HostileServerTest, ADeepLoginReplyAndABinaryConfigTextAreRefusedAndLoggedEscaped) {
    LoopbackServer hostile;
    const std::string deep = R"({"result":)" + std::string(19999, '[') + std::string(19999, ']') + "}";
    hostile.SetResponder([deep](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/car_config.txt")
            res.set_content(std::string("1\0\xff\x1b[2J", 7), "text/plain");
        else
            res.set_content(deep, "application/json");
    });
    eng::LogCapture log;
    GameHarness game;
    game.Boot(Remote(hostile));
    ASSERT_TRUE(game.StepUntil(
        [&] {
            return log.Contains("OnHttpLoginBack: the reply is nested deeper than 64 levels; not logged in");
        },
        20));
    ASSERT_TRUE(game.StepUntil([&] { return log.Contains("config, "); }, 20));
    EXPECT_FALSE(LoggedIn());
    EXPECT_TRUE(log.Contains("config, 1\\x00\\xFF\\x1B[2J"));
    for (const auto& line : log.Lines()) {
        if (line.find("OnHttpLoginBack:") == std::string::npos && line.find("config, ") == std::string::npos)
            continue;
        EXPECT_LT(line.size(), 1200u);
        for (unsigned char ch : line) EXPECT_FALSE(ch < 0x20 || ch == 0x7F) << int(ch);
    }
    game.StepSeconds(2);  // and the game goes on
}

TEST_F(HostileServerTest, RepliesPastTheSettingsLimitFailAsRequests) {
    LoopbackServer big;
    big.SetResponder([](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/car_config.txt")
            res.set_content(std::string(4096, '1'), "text/plain");
        else
            res.set_content(R"({"result":{"pad":")" + std::string(4096, 'x') + R"("}})", "application/json");
    });
    eng::LogCapture log;
    GameHarness game;
    game.Boot(Remote(big, {"server.maxReplyBytes=1024"}));
    ASSERT_TRUE(game.StepUntil([&] { return log.Contains("OnHttpLoginFail"); }, 20));
    EXPECT_TRUE(log.Contains("the reply is larger than the limit of 1024 bytes"));
    EXPECT_FALSE(LoggedIn());
    // The configuration server's reply went through the same limit: it failed and was not shown.
    ASSERT_TRUE(game.StepUntil([&] { return Requested(big, "/car_config.txt"); }, 20));
    game.StepSeconds(2);
    EXPECT_FALSE(log.Contains("config, "));
}

}  // namespace
