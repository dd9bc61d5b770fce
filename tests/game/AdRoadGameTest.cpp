// The ad road in the real game with the desktop stand-ins of the phone SDKs: a small page of the
// test asks for a rewarded video, the stand-in's video page shows above everything, and closing
// it after its bar has filled pays the page; closing it early ends the request without a reward
// and leaves the page usable. Without a network the page is told at once and the tip says so.
// Pictures go to the test output folder "ad_shots".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "frontend/OffscreenView.h"
#include "platform/DesktopMediation.h"
#include "platform/EventLog.h"
#include "services/AdSdks.h"
#include "services/AdsHelper.h"
#include "services/AdsManager.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "ui/TipsMgr.h"
#include "ui/UIPage.h"
#include "ui/UIPageMgr.h"

namespace {

namespace fs = std::filesystem;

// A page with one button that asks for a rewarded video. The button is off while the request
// runs and on again when it ends, with or without the reward.
class VideoProbePage : public UIPage {
public:
    static constexpr const char* kPageName = "VideoProbePage";
    static constexpr const char* kTemplate = "Test/VideoProbe";

    VideoProbePage() : UIPage(UIPageType::PopUp, UIShowMode::DoNothing, UIColliderMode::None) {
        uiPath = kTemplate;
    }
    void OnLoaded(eng::GameObject* go) override {
        UIPage::OnLoaded(go);
        button = BindButton("Content/btnWatchVideo", [this](const std::string&) { Ask(); });
    }
    void Ask() {
        button->SetInteractable(false);
        ++asked;
        AdsHelper::Instance().ShowRewarded(
            [this](bool ok) {
                results.push_back(ok);
                button->SetInteractable(true);
            },
            {},
            [this] {
                ++ended;
                button->SetInteractable(true);
            });
    }

    eng::Button* button = nullptr;
    int asked = 0;
    std::vector<bool> results;
    int ended = 0;
};

nlohmann::json ProbeTemplate() {
    return nlohmann::json::parse(R"({
      "name": "VideoProbe",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
      "children": [
        {"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [500, 500]}],
         "children": [
          {"name": "btnWatchVideo", "components": [
            {"type": "RectTransform", "sizeDelta": [320, 120]},
            {"type": "Image", "color": [0.95, 0.75, 0.1, 1]},
            {"type": "Button"}]}]}]
    })");
}

class AdRoadGameTest : public ::testing::Test {
protected:
    TempDataFolder folder;
    eng::LogCapture log;

    static std::string ShotFile(const std::string& name) {
        return (TestOutputDir("ad_shots") / name).string();
    }

    // Boots to the main page, waits until a rewarded ad is loaded (unless offline) and opens the
    // probe page.
    VideoProbePage* Open(GameHarness& game, const std::vector<std::string>& overrides,
                         bool waitForAd = true) {
        game.SavePlayerPastTutorial();
        EXPECT_TRUE(game.BootToMainPage(overrides));
        if (waitForAd) {
            EXPECT_TRUE(game.StepUntil(
                [] { return AdsManager::Instance() && AdsManager::Instance()->IsReady(); }, 5));
        }
        UIPageMgr::delegateSyncLoadUI() = [](const std::string& p) -> UIPageMgr::TemplatePtr {
            if (p != VideoProbePage::kTemplate) return eng::Resources::LoadTemplate(p);
            auto tpl = std::make_shared<eng::Template>();
            tpl->path = p;
            tpl->tree = ProbeTemplate();
            return tpl;
        };
        VideoProbePage* page = UIPageMgr::ShowPage<VideoProbePage>();
        game.Step(2);
        return page;
    }
    static plat::DesktopMediation& Mediation() {
        return dynamic_cast<plat::DesktopMediation&>(*AdSdks::Get().mediation);
    }
    // The events the stand-ins wrote, one JSON object per line.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(folder.Path() / plat::EventLog::kFileName);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::vector<std::string> AdActions() const {
        std::vector<std::string> out;
        for (const auto& e : Events())
            if (e["channel"] == "analytics" && e["name"] == "ad")
                out.push_back(e["params"]["action"].get<std::string>() + " " +
                              e["params"]["kind"].get<std::string>());
        return out;
    }
    // Mean brightness of a block of the picture (0..255).
    static float Brightness(const eng::frontend::OffscreenView& v, int x0, int y0, int size) {
        float sum = 0;
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x) {
                const glm::u8vec4 p = v.Pixel(x, y);
                sum += (p.r + p.g + p.b) / 3.0f;
            }
        return sum / float(size * size);
    }
};

TEST_F(AdRoadGameTest, AWatchedVideoPaysThePageAndTheEventsAreWritten) {
    GameHarness game;
    VideoProbePage* page = Open(game, {});
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(game.Drive().Screenshot(ShotFile("before_video.png")));
    const float cornerBefore = Brightness(game.Drive().View(), 10, 10, 40);

    ASSERT_TRUE(game.Drive().Tap("*/Content/btnWatchVideo"));
    ASSERT_TRUE(game.StepUntil([] { return Mediation().OverlayShown(); }, 2));
    EXPECT_FALSE(page->button->IsInteractable());
    game.StepSeconds(1.0);
    ASSERT_TRUE(game.Drive().Screenshot(ShotFile("rewarded_video.png")));
    // The video page dims everything under it, the main page included.
    EXPECT_LT(Brightness(game.Drive().View(), 10, 10, 40), cornerBefore * 0.8f);
    // A press on the page's own button does not reach it through the video page.
    game.Drive().Tap(360, 640 - 250);
    EXPECT_EQ(page->asked, 1);

    game.StepSeconds(2.2);  // the bar of 3 s is full
    EXPECT_GE(Mediation().OverlayProgress(), 1.0f);
    ASSERT_TRUE(game.Drive().Tap("AdOverlay/Panel/CloseBtn"));
    ASSERT_TRUE(game.StepUntil([&] { return !page->results.empty(); }, 1));
    game.StepSeconds(1.0);
    EXPECT_EQ(page->results, std::vector<bool>{true});
    EXPECT_EQ(page->ended, 0);  // a reward is the end: no second signal
    EXPECT_TRUE(page->button->IsInteractable());
    EXPECT_FALSE(Mediation().OverlayShown());
    EXPECT_EQ(eng::Prefs::Instance().GetInt("RewardedCount"), 1);

    const std::vector<std::string> actions = AdActions();
    EXPECT_NE(std::find(actions.begin(), actions.end(), "Show Rewarded"), actions.end());
    EXPECT_NE(std::find(actions.begin(), actions.end(), "RewardReceived Rewarded"), actions.end());
    // Keys and unit ids reach the SDKs only: neither the log nor the event file holds a key.
    const AdSettings& s = AdSdks::Get().settings;
    std::ifstream in(folder.Path() / plat::EventLog::kFileName);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& secret :
         {s.mediationKey, s.attributionDevKey, s.analyticsKeys.gameKey, s.analyticsKeys.secretKey}) {
        ASSERT_FALSE(secret.empty());
        EXPECT_FALSE(log.Contains(secret));
        EXPECT_EQ(file.find(secret), std::string::npos);
    }
}

TEST_F(AdRoadGameTest, AVideoClosedEarlyEndsTheRequestAndThePageCanAskAgain) {
    GameHarness game;
    VideoProbePage* page = Open(game, {});
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(game.Drive().Tap("*/Content/btnWatchVideo"));
    ASSERT_TRUE(game.StepUntil([] { return Mediation().OverlayShown(); }, 2));
    game.StepSeconds(1.0);
    ASSERT_TRUE(game.Drive().Tap("AdOverlay/Panel/CloseBtn"));
    ASSERT_TRUE(game.StepUntil([&] { return page->ended > 0; }, 2));
    EXPECT_TRUE(page->results.empty());
    EXPECT_TRUE(page->button->IsInteractable());
    EXPECT_EQ(eng::Prefs::Instance().GetInt("RewardedCount"), 0);

    // The unit loads again; the page asks again and this time the video is watched.
    ASSERT_TRUE(game.StepUntil([] { return AdsManager::Instance()->IsReady(); }, 5));
    ASSERT_TRUE(game.Drive().Tap("*/Content/btnWatchVideo"));
    ASSERT_TRUE(game.StepUntil([] { return Mediation().OverlayShown(); }, 2));
    game.StepSeconds(3.2);
    ASSERT_TRUE(game.Drive().Tap("AdOverlay/Panel/CloseBtn"));
    game.StepSeconds(1.0);
    EXPECT_EQ(page->results, std::vector<bool>{true});
    EXPECT_EQ(page->ended, 1);
}

TEST_F(AdRoadGameTest, OfflineTheRequestFailsAtOnceWithTheNoNetworkTip) {
    GameHarness game;
    VideoProbePage* page = Open(game, {"net.offline=true"}, false);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(game.Drive().Tap("*/Content/btnWatchVideo"));
    EXPECT_EQ(page->results, std::vector<bool>{false});
    EXPECT_EQ(TipsMgr::Instance().list.key, "NoNetwork");
    game.StepSeconds(1.0);
    EXPECT_FALSE(Mediation().OverlayShown());
    EXPECT_TRUE(page->button->IsInteractable());
    ASSERT_TRUE(game.Drive().Screenshot(ShotFile("offline_tip.png")));
}

}  // namespace
