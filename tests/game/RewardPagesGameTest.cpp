// The garage's reward pages in the real game at 540x960, played by the committed script
// tests/game/scripts/reward_pages.txt (also a demonstration: ./run.sh --input
// tests/game/scripts/reward_pages.txt): the speed-up bought for diamonds, free coins for a video
// watched to its end on the desktop stand-in, an hour away collected on the offline page, a car
// bought in the shop, and the new car popup's diamonds for a video after a merge to car 2. The
// saved state after quitting holds each effect. Each other reward page is then opened after a
// real boot and drawn; every popup dims the garage behind it with the one dimmer. The pictures go
// to the test output folder "reward_shots" (the script names /tmp/reward_shots, for a person's run).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "foundation/SaveTool.h"
#include "frontend/OffscreenView.h"
#include "garage/main/UIGameMain.h"
#include "garage/main/UINewCar.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/GunItem.h"
#include "garage/model/MergeCarMgr.h"
#include "garage/rewards/UIFreeMoney.h"
#include "garage/rewards/UIOfflineMoney.h"
#include "garage/rewards/UISpeed.h"
#include "garage/shop/UIShop.h"
#include "race/pages/UIEndFight.h"
#include "race/pages/UIGuideMatchFight.h"
#include "tests/common/GameHarness.h"
#include "tests/common/SourceTree.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "ui/UIPageMgr.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScript = "tests/game/scripts/reward_pages.txt";
constexpr const char* kScriptShotDir = "/tmp/reward_shots";  // where the script keeps its pictures

TEST(RewardPagesGameTest, AScriptedPlayerTakesARewardOnEveryMainPagePopupAndTheSaveKeepsThem) {
    TempDataFolder folder;
    const std::string script = WithTestOutputDir(testdata::ReadFile(fs::path(DRIFT_SOURCE_DIR) / kScript),
                                                 kScriptShotDir, "reward_shots");
    ASSERT_FALSE(script.empty());
    Decimal offline, freeCoins;
    int diamonds = 0, buys = 0;
    {
        GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
        game.SavePlayerPastTutorial();
        ASSERT_TRUE(game.BootToMainPage());
        PlayerData& p = PlayerDataHolder::Get();
        p.iOwnDiamond = 10;
        EXPECT_EQ(game.Drive().PlayScript(script, kScript), 0);

        auto* speed = UIPageMgr::Get<UISpeed>();
        ASSERT_NE(speed, nullptr);
        const int shopBuys = p.buyCarsNum[0];
        EXPECT_EQ(p.iMaxLockedCarId(), 2);  // the merge reached car 2, its popup paid for the video
        diamonds = 10 - speed->m_BuySpeedDiamond + EarningsMgr::Car(2).share_diamond;
        EXPECT_EQ(p.iOwnDiamond, diamonds);
        auto* shop = UIPageMgr::Get<UIShop>();
        ASSERT_NE(shop, nullptr);
        EXPECT_FALSE(shop->IsShowing());
        EXPECT_FALSE(UIPageMgr::Get<UINewCar>()->IsShowing());
        buys = shopBuys;
        EXPECT_GT(p.SpeedUpTime(), 0);
        auto* money = UIPageMgr::Get<UIFreeMoney>();
        ASSERT_NE(money, nullptr);
        EXPECT_FALSE(money->IsShowing());
        EXPECT_EQ(p.FreeGetCoinNum, 1);
        freeCoins = money->amount;
        auto* page = UIPageMgr::Get<UIOfflineMoney>();
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->IsShowing());
        offline = page->offer.Amount();
        EXPECT_GT(offline, Decimal(0));
        EXPECT_FALSE(UIGameMain::Instance()->isShowOffLineMoney);
        EXPECT_GE(p.nOwnMoney, offline + freeCoins);
        game.Rt().SendQuit();  // as the app does once the script's quit ends its frame loop
        ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    }
    GameHarness again;
    ASSERT_TRUE(again.BootToMainPage());
    const PlayerData& p = PlayerDataHolder::Get();
    EXPECT_EQ(p.FreeGetCoinNum, 1);
    EXPECT_EQ(p.iOwnDiamond, diamonds);
    EXPECT_EQ(p.iMaxLockedCarId(), 2);
    EXPECT_EQ(p.buyCarsNum[0], buys);
    EXPECT_GE(buys, 3);  // two one-key buys and the shop's
    EXPECT_GT(p.SpeedUpTime(), 0);
    EXPECT_GE(p.nOwnMoney, offline + freeCoins);
}

// Every reward page over the main page: its panel is drawn and the garage shows dimmed around it.
TEST(RewardPagesGameTest, EachRewardPageDrawsItsPanelOverTheDimmedGarage) {
    TempDataFolder folder;
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    game.SavePlayerPastTutorial();
    ASSERT_TRUE(game.BootToMainPage());
    ASSERT_TRUE(game.Drive().Tap("*/btns/btnOneKeyBuy"));
    game.StepSeconds(0.5);
    GunItem* slot = nullptr;
    for (GunItem* s : UIGameMain::Instance()->m_MergeCarMgr->GetItems())
        if (s->HasCar()) slot = s;
    ASSERT_NE(slot, nullptr);
    eng::frontend::OffscreenView& view = game.Drive().View();
    view.Render(game.Rt());
    const glm::u8vec4 cornerBefore = view.Pixel(20, 940);
    struct Shot {
        const char* page;
        std::any data;
    };
    const Shot shots[] = {{"UIFreeBonus", {}},
                          {"UIFreeBox", {}},
                          {"UIFreeUp", std::vector<std::any>{2, slot}},
                          {"UITimeItem", {}},
                          {"UIScreenHint", std::string("free1,FreeBonusHintCars")}};
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.page);
        GarageLinks::OpenPage(s.page, s.data);
        game.StepSeconds(0.5);
        UIPage* page = UIPageMgr::Find(s.page);
        ASSERT_TRUE(page && page->IsShowing());
        view.Render(game.Rt());
        EXPECT_TRUE(game.Drive().Screenshot(
            (TestOutputDir("reward_shots") / (std::string(s.page) + ".png")).string()));
        // The bottom corner: the garage, dimmed by the popups and untouched by the toast.
        const glm::u8vec4 corner = view.Pixel(20, 940);
        const int before = cornerBefore.r + cornerBefore.g + cornerBefore.b;
        const int now = corner.r + corner.g + corner.b;
        if (std::string(s.page) == "UIScreenHint")
            EXPECT_EQ(now, before);
        else
            EXPECT_LT(now, before);
        UIPageMgr::ClosePage(s.page);
        game.StepSeconds(0.5);
    }
}

// The pages' templates: every full-screen "bg" that takes the taps behind a page is the one
// dimmer picture under a white image (the loading screen covers the screen on purpose, and the
// tutorial's overlay is no popup: it darkens everything but the targets it lifts, never faded).
TEST(RewardPagesGameTest, EveryPopupTemplateDimsWithTheOneDimmer) {
    int popups = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(DRIFT_SOURCE_DIR) / "assets/UIPrefab")) {
        if (entry.path().extension() != ".json" || entry.path().stem() == "UILoading" ||
            entry.path().stem() == "UIGuide")
            continue;
        std::ifstream in(entry.path());
        const nlohmann::json page = nlohmann::json::parse(in);
        for (const auto& child : page.value("children", nlohmann::json::array())) {
            if (child.value("name", "") != "bg") continue;
            const nlohmann::json* rect = nullptr;
            const nlohmann::json* image = nullptr;
            for (const auto& c : child["components"]) {
                if (c["type"] == "RectTransform") rect = &c;
                if (c["type"] == "Image") image = &c;
            }
            if (!rect || !image || !image->value("raycastTarget", false)) continue;
            if ((*rect)["anchorMin"] != nlohmann::json({0, 0}) ||
                (*rect)["anchorMax"] != nlohmann::json({1, 1}))
                continue;
            ++popups;
            EXPECT_EQ(image->value("sprite", ""), "UIAtlas/Common/popup_dim") << entry.path().filename();
            EXPECT_EQ((*image)["color"], nlohmann::json({1, 1, 1, 1})) << entry.path().filename();
        }
    }
    EXPECT_GE(popups, 18);
}

// Every popup dims what is behind it with the one see-through dimmer: the shop, the new car popup
// and the race's end page and match hint leave the garage as dim as the free-coins popup does, and
// none blacks it out.
TEST(RewardPagesGameTest, EveryPopupDimsThePageBehindItTheSameWay) {
    TempDataFolder folder;
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    game.SavePlayerPastTutorial();
    ASSERT_TRUE(game.BootToMainPage());
    eng::frontend::OffscreenView& view = game.Drive().View();
    auto corner = [&] {
        view.Render(game.Rt());
        const glm::u8vec4 p = view.Pixel(20, 940);  // the garage floor's bottom edge, outside every panel
        return p.r + p.g + p.b;
    };
    const int before = corner();
    UIPageMgr::ShowPage<UIFreeMoney>();
    game.StepSeconds(0.5);
    const int dimmed = corner();
    EXPECT_LT(dimmed, before * 2 / 3);
    EXPECT_GT(dimmed, before / 5);
    UIPageMgr::ClosePage<UIFreeMoney>();
    game.StepSeconds(0.5);
    const struct {
        const char* name;
        std::function<void()> open;
    } popups[] = {
        {"UIShop", [] { UIPageMgr::ShowPage<UIShop>(); }},
        {"UINewCar", [] { UIPageMgr::ShowPage<UINewCar>(); }},
        {"UIEndFight", [] { UIPageMgr::ShowPage<UIEndFight>(std::any(true)); }},
        {"UIGuideMatchFight", [] { UIPageMgr::ShowPage<UIGuideMatchFight>(); }},
    };
    for (const auto& popup : popups) {
        SCOPED_TRACE(popup.name);
        popup.open();
        game.StepSeconds(0.5);
        EXPECT_NEAR(corner(), dimmed, 4);
        EXPECT_TRUE(game.Drive().Screenshot(
            (TestOutputDir("reward_shots") / ("dim_" + std::string(popup.name) + ".png")).string()));
        UIPageMgr::ClosePage(popup.name);
        game.StepSeconds(0.5);
    }
}

}  // namespace
