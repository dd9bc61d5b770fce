// The contest page in the real game against the stand-in servers on loopback: the desktop view
// fetches the stand-in partner's contest page, whose "get-gem" and "close_webview" grant the
// diamonds, take the chips (not below 0), set the join count and state, send "RefreshJoinState"
// and report the join to the stand-in game server ("CHIP"); a token the partner cannot read, or a
// partner that cannot be reached, grants nothing while the close button still reports; and a whole
// session with the contest and the screen-record pages never shows the web token, its plain texts
// or the device id in a log line, a console line or the events log.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "foundation/MessageKeys.h"
#include "foundation/MessageMgr.h"
#include "game/GameBoot.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/GarageLinks.h"
#include "platform/EventLog.h"
#include "platform/WebView.h"
#include "progression/web/UIScreencapWebView.h"
#include "progression/web/UIWebView.h"
#include "server/lib/Embedded.h"
#include "server/lib/PartnerServer.h"
#include "services/AdSdks.h"
#include "services/PlatformBridges.h"
#include "services/ServerMgr.h"
#include "services/WebActivityMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "ui/MoneyFlyHelper.h"
#include "ui/UIPageMgr.h"

namespace {

constexpr const char* kCloseBtn = "*/UIWebView/Content/CloseBtn";
using SettingsEdit = std::function<void(nlohmann::json&)>;
// The stand-in partner reports 2 joins, 5 chips spent and 30 diamonds won.
const SettingsEdit kPartnerSays = [](nlohmann::json& s) {
    nlohmann::json& partner = s["server"]["standIn"]["partner"];
    partner["joinCount"] = 2;
    partner["chipCount"] = 5;
    partner["diamondCount"] = 30;
};

bool ContestShown() {
    UIWebView* page = UIPageMgr::Get<UIWebView>();
    return page && page->IsShowing();
}

bool ScreencapShown() {
    UIScreencapWebView* page = UIPageMgr::Get<UIScreencapWebView>();
    return page && page->IsShowing();
}

class ContestPageGameTest : public ::testing::Test {
protected:
    TempDataFolder folder;
    int refreshes = 0;

    // Boots to the main page, logged in, with `chips` in the chip balance; `bus` counts
    // "RefreshJoinState".
    void Boot(GameHarness& game, SubscriptionSet& bus, int chips, const SettingsEdit& edit = kPartnerSays) {
        game.SavePlayerPastTutorial([chips](PlayerData& p) { p.iAdCoin = chips; });
        nlohmann::json settings;
        std::string error;
        ASSERT_TRUE(LoadSettings(DefaultSettingsFile(), {}, settings, error)) << error;
        edit(settings);
        game.BootOn(settings);
        ASSERT_TRUE(
            game.StepUntil([] { return UIGameMain::Instance() && UIGameMain::Instance()->isActive; }, 40));
        ASSERT_TRUE(game.StepUntil([] { return ServerMgr::GetInstance().LoginData.has_value(); }, 10));
        bus.Listen(MessageKeys::RefreshJoinState, [this] { ++refreshes; });
    }
    // The stand-in game server's record of the player (the one player it knows).
    static nlohmann::json ServerRecord(GameHarness& game) {
        const nlohmann::json players = game.Servers()->Game().Store().Players();
        EXPECT_EQ(players.size(), 1u);
        return players.empty() ? nlohmann::json() : players.begin().value();
    }
    static bool ReportedJoin(GameHarness& game) { return ServerRecord(game).contains("join_state"); }
};

}  // namespace

TEST_F(ContestPageGameTest, ThePartnersGemsAreGrantedOnceAndTheJoinIsReported) {
    GameHarness game;
    SubscriptionSet bus;
    Boot(game, bus, 3);
    WebActivityMgr& web = WebActivityMgr::GetInstance();
    ASSERT_EQ(web.partnerHost, game.Servers()->PartnerHost()) << "the game opens the stand-in partner";
    PlayerData& p = PlayerDataHolder::Get();
    const int diamonds = p.iOwnDiamond;
    eng::LogCapture log;

    GarageLinks::OpenPage(UIWebView::kPageName);
    ASSERT_TRUE(ContestShown());
    ASSERT_TRUE(web.HasWebView());
    const plat::WebViewFrame frame = web.CurrentWebView()->Frame();
    EXPECT_GT(frame.width, 0);
    EXPECT_GT(frame.height, frame.width) << "the view lies on the page's tall rectangle";
    // The partner's page says get-gem(2, 5, 30), then close_webview: the page closes by itself.
    ASSERT_TRUE(game.StepUntil([&] { return !ContestShown() && ReportedJoin(game); }, 10));

    EXPECT_EQ(p.iOwnDiamond, diamonds + 30);
    EXPECT_EQ(p.iAdCoin, 0) << "5 chips spent of 3: the balance stops at 0";
    EXPECT_EQ(p.join_count, 2);
    EXPECT_EQ(web.join_state, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(MoneyFlyHelper::Instance().m_DataList.type, CurrencyType::Diamond);
    const nlohmann::json record = ServerRecord(game);
    EXPECT_EQ(record.value("join_count", -1), 2);
    EXPECT_EQ(record.value("join_state", -1), 1);
    EXPECT_TRUE(log.Contains("网页加载成功"));
    EXPECT_TRUE(log.Contains("join_count2,chip_count=5,diamond_count=30"));

    // Granted once: the view is gone and a late close does nothing.
    EXPECT_FALSE(web.HasWebView());
    web.CloseWebView();
    game.StepSeconds(0.5);
    EXPECT_EQ(p.iOwnDiamond, diamonds + 30);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(ContestPageGameTest, APageThatDoesNotLoadGrantsNothingButTheCloseStillReports) {
    struct Case {
        const char* name;
        SettingsEdit edit;
        const char* unreachable;  // partner host set after the boot, or null
        const char* says;
    } cases[] = {
        {"the partner cannot read the token",
         [](nlohmann::json& s) { s["server"]["standIn"]["partner"]["tokenKey"] = "0123456789abcdef"; },
         nullptr, "网页加载出错：HTTP 400"},
        {"no partner answers", kPartnerSays, "http://127.0.0.1:1/", "网页加载出错："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder data;
        GameHarness game;
        SubscriptionSet bus;
        Boot(game, bus, 3, c.edit);
        if (c.unreachable) WebActivityMgr::GetInstance().partnerHost = c.unreachable;
        PlayerData& p = PlayerDataHolder::Get();
        const int diamonds = p.iOwnDiamond;
        const int before = refreshes;
        eng::LogCapture log;
        GarageLinks::OpenPage(UIWebView::kPageName);
        ASSERT_TRUE(game.StepUntil([&] { return log.Contains(c.says); }, 10));
        game.StepSeconds(0.5);
        EXPECT_TRUE(ContestShown()) << "the player closes the page";
        ASSERT_TRUE(game.Drive().Tap(kCloseBtn));
        ASSERT_TRUE(game.StepUntil([&] { return ReportedJoin(game); }, 10));
        EXPECT_FALSE(ContestShown());
        EXPECT_EQ(p.iOwnDiamond, diamonds);
        EXPECT_EQ(p.iAdCoin, 3);
        EXPECT_EQ(p.join_count, 0);
        EXPECT_EQ(WebActivityMgr::GetInstance().join_state, 0);
        EXPECT_EQ(refreshes, before + 1);
        const nlohmann::json record = ServerRecord(game);
        EXPECT_EQ(record.value("join_count", -1), 0);
        EXPECT_EQ(record.value("join_state", -1), 0);
    }
}

TEST_F(ContestPageGameTest, AWholeSessionNeverShowsTheTokenItsTextsOrTheDeviceId) {
    eng::Log::SetLeveledEnabled(true);  // the levelled logger's lines count too
    const std::string logFile = (folder.Path() / "session.log").string();
    ASSERT_TRUE(eng::Log::SetLogFile(logFile));
    eng::LogCapture log;
    ::testing::internal::CaptureStdout();
    std::string gameToken, key, deviceId;
    {
        GameHarness game;
        SubscriptionSet bus;
        Boot(game, bus, 3);
        key = game.Settings()["web"]["tokenKey"].get<std::string>();
        deviceId = AndroidDeviceAgent::GetDeviceId();
        GarageLinks::OpenPage(UIWebView::kPageName);
        const std::string url = WebActivityMgr::GetInstance().CurrentWebView()->Url();
        gameToken = url.substr(url.find("token=") + 6);
        EXPECT_TRUE(game.StepUntil([&] { return !ContestShown() && ReportedJoin(game); }, 10));
        ASSERT_TRUE(game.Drive().Tap("*/leftExpandNode/ScreencapBtn"));
        game.Step(2);
        EXPECT_TRUE(game.StepUntil([] { return !ScreencapShown(); }, 10)) << "the activity page only closes";
        EXPECT_TRUE(log.Contains("关闭录屏网页界面"));
        game.StepSeconds(1);
    }
    const std::string console = ::testing::internal::GetCapturedStdout();
    eng::Log::SetLogFile("");
    eng::Log::SetLeveledEnabled(false);

    const std::string gems = "join_count=2&chip_count=5&diamond_count=30";
    const std::vector<std::string> secrets = {
        gameToken, devserver::SealPartnerToken(gems, key), "user_id=", gems, deviceId,
    };
    ASSERT_GT(gameToken.size(), 20u);
    ASSERT_FALSE(deviceId.empty());
    std::stringstream events;
    events << std::ifstream(folder.Path() / plat::EventLog::kFileName).rdbuf();
    std::stringstream file;
    file << std::ifstream(logFile).rdbuf();
    ASSERT_FALSE(log.Lines().empty());
    ASSERT_FALSE(events.str().empty());
    ASSERT_NE(file.str().find("网页加载成功"), std::string::npos);
    ASSERT_NE(console.find("网页加载成功"), std::string::npos);
    for (const std::string& secret : secrets) {
        SCOPED_TRACE(secret);
        for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_EQ(console.find(secret), std::string::npos);
        EXPECT_EQ(file.str().find(secret), std::string::npos);
        EXPECT_EQ(events.str().find(secret), std::string::npos);
    }
}

TEST_F(ContestPageGameTest, ThePageReadsWellAt540x960) {
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    SubscriptionSet bus;
    Boot(game, bus, 3);
    auto views = std::make_shared<plat::ScriptedWebViewFactory>();  // a page that stays open
    AdSdks::Get().webViews = views;
    GarageLinks::OpenPage(UIWebView::kPageName);
    ASSERT_TRUE(ContestShown());
    views->made.back()->Finish();
    game.StepSeconds(0.5);
    EXPECT_TRUE(game.Drive().Screenshot((TestOutputDir("web_shots") / "contest_page.png").string()));
}
