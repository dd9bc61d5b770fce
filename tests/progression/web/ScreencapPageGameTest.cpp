// The screen-record activity page in the real game, opened by the main page's screen-record
// button: it loads the partner's activity address with the device id, stays while the page
// shows, closes on "close_webview" or the view's own close (once), closes itself when the page
// fails to load (no partner answers), and never logs the device id; a picture at 540x960.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "platform/WebView.h"
#include "progression/web/UIScreencapWebView.h"
#include "services/AdSdks.h"
#include "services/PlatformBridges.h"
#include "services/WebActivityMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "ui/UIPageMgr.h"

namespace {

constexpr const char* kScreencapBtn = "*/leftExpandNode/ScreencapBtn";

bool PageShown() {
    UIScreencapWebView* page = UIPageMgr::Get<UIScreencapWebView>();
    return page && page->IsShowing();
}

class ScreencapPageGameTest : public ::testing::Test {
protected:
    TempDataFolder folder;

    static void Boot(GameHarness& game) {
        game.SavePlayerPastTutorial();
        ASSERT_TRUE(game.BootToMainPage());
    }
    static void Open(GameHarness& game) {
        ASSERT_TRUE(game.Drive().Tap(kScreencapBtn));
        game.Step(2);
    }
    // A scripted web view maker in place of the desktop's.
    static std::shared_ptr<plat::ScriptedWebViewFactory> Script() {
        auto f = std::make_shared<plat::ScriptedWebViewFactory>();
        AdSdks::Get().webViews = f;
        return f;
    }
};

}  // namespace

TEST_F(ScreencapPageGameTest, LoadsTheActivityAndClosesOnThePartnersWord) {
    GameHarness game;
    Boot(game);
    auto views = Script();
    eng::LogCapture log;
    for (const char* how : {"close_webview", "ask"}) {
        SCOPED_TRACE(how);
        const std::size_t before = views->made.size();
        Open(game);
        ASSERT_TRUE(PageShown());
        ASSERT_EQ(views->made.size(), before + 1);
        plat::ScriptedWebView* view = views->made.back();
        ASSERT_EQ(view->loads.size(), 1u);
        EXPECT_EQ(view->loads[0],
                  WebActivityMgr::GetInstance().partnerHost +
                      "game_event/lumtarrow/activity?device_id=" + AndroidDeviceAgent::GetDeviceId());
        EXPECT_TRUE(view->Shown());
        view->Finish();
        game.StepSeconds(0.5);
        EXPECT_TRUE(PageShown()) << "a loaded page stays";
        if (std::string(how) == "ask")
            view->AskToClose();
        else
            view->Follow("byted://close_webview");
        game.Step(2);
        EXPECT_FALSE(PageShown());
        EXPECT_FALSE(WebActivityMgr::GetInstance().HasWebView());
        EXPECT_EQ(log.Count("关闭录屏网页界面"), std::string(how) == "ask" ? 2u : 1u) << "closed once";
        WebActivityMgr::GetInstance().CloseWebView();  // a second close does nothing
        EXPECT_EQ(log.Count("关闭录屏网页界面"), std::string(how) == "ask" ? 2u : 1u);
    }
    EXPECT_TRUE(log.Contains("device_id=<redacted>"));
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find(AndroidDeviceAgent::GetDeviceId()), std::string::npos) << line;
}

TEST_F(ScreencapPageGameTest, APageThatFailsToLoadClosesItself) {
    GameHarness game;
    Boot(game);
    WebActivityMgr::GetInstance().partnerHost = "http://127.0.0.1:1/";  // no partner answers there
    eng::LogCapture log;
    Open(game);
    ASSERT_TRUE(game.StepUntil([] { return !PageShown(); }, 10)) << "the Mask page would hold the player";
    EXPECT_FALSE(WebActivityMgr::GetInstance().HasWebView());
    EXPECT_TRUE(log.Contains("网页加载出错："));
    // The main page answers again: the button opens the page anew.
    Open(game);
    ASSERT_TRUE(game.StepUntil([] { return !PageShown(); }, 10));
    EXPECT_EQ(log.Count("关闭录屏网页界面"), 2u);
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find(AndroidDeviceAgent::GetDeviceId()), std::string::npos) << line;
}

TEST_F(ScreencapPageGameTest, ThePageReadsWellAt540x960) {
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    Boot(game);
    auto views = Script();
    Open(game);
    ASSERT_TRUE(PageShown());
    views->made.back()->Finish();
    game.StepSeconds(0.5);
    EXPECT_TRUE(game.Drive().Screenshot((TestOutputDir("web_shots") / "screencap_page.png").string()));
}
