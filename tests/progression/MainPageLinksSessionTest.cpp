// A new player's session in the real game, from a fresh data folder with the stand-in servers on
// loopback: the tutorial played through its input, the new-car popup collected, then the rank
// page opened from the main page's rank button (the endless board with the player's own line,
// then the stage board) and closed, and the screen-record page opened from the main page's
// screen-record button, which closes on its own and leaves the main page usable. Pictures at
// 540 x 960 go to the test output folder "main_links_shots".
#include <gtest/gtest.h>

#include <string>

#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "garage/main/UINewCar.h"
#include "progression/rankings/UIRank.h"
#include "progression/web/UIScreencapWebView.h"
#include "services/RankMgr.h"
#include "services/ServerMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "tests/common/TutorialRun.h"
#include "ui/UIMask.h"
#include "ui/UIPageMgr.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

bool Shows(const UIPage* page) {
    return page && page->IsShowing() && !page->IsHiding();
}

bool MaskShown() {
    UIMask* m = UIMask::inst();
    return m && m->isActived;
}

std::string Shot(const std::string& name) {
    return (TestOutputDir("main_links_shots") / name).string();
}

}  // namespace

TEST(MainPageLinksSessionTest, ANewPlayerOpensTheRankPageAndTheScreenRecordPageFromTheMainPage) {
    TempDataFolder folder;
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), kWidth, kHeight);
    ASSERT_TRUE(game.BootToMainPage());
    std::string failure;
    ASSERT_TRUE(PlayTheTutorialThrough(game, failure)) << failure;
    ASSERT_TRUE(game.StepUntil([] { return ServerMgr::GetInstance().LoginData.has_value(); }, 20));
    ASSERT_TRUE(game.StepUntil([] { return Shows(UIPageMgr::Get<UINewCar>()); }, 5));
    game.StepSeconds(1);  // its pop
    ASSERT_TRUE(game.Drive().Tap("*/UINewCar/Content/group_v/getButton"));
    ASSERT_TRUE(game.StepUntil([] { return !UIPageMgr::Get<UINewCar>()->IsShowing(); }, 2));
    game.StepSeconds(0.6);

    // The rank button, now that the tutorial is over.
    ASSERT_TRUE(game.Drive().Tap("*/rightTopNode/RankBtn"));
    ASSERT_TRUE(game.StepUntil([] { return Shows(UIPageMgr::Get<UIRank>()); }, 2));
    ASSERT_TRUE(game.StepUntil([] { return !MaskShown(); }, 20)) << "the rank mask stuck";
    game.StepSeconds(0.5);
    UIRank* rank = UIPageMgr::Get<UIRank>();
    const RankServerData* endless = RankMgr::GetInstance().Cached(RankType::EndLess);
    ASSERT_NE(endless, nullptr) << "no endless board";
    ASSERT_GE(endless->result.mySort, 0) << "the new player is not on the board";
    EXPECT_EQ(rank->myRank->GetText(), std::to_string(endless->result.mySort + 1));
    EXPECT_EQ(rank->myName->GetText(), ServerMgr::GetInstance().LoginData->result.playerName);
    ASSERT_TRUE(game.Drive().Screenshot(Shot("rank_endless.png")));
    ASSERT_TRUE(game.Drive().Tap("*/UIRank/Content/Toggles/Toggle1/Background"));
    ASSERT_TRUE(
        game.StepUntil([] { return RankMgr::GetInstance().Cached(RankType::MapLevel) != nullptr; }, 20));
    ASSERT_TRUE(game.StepUntil([] { return !MaskShown(); }, 20));
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Drive().Screenshot(Shot("rank_stage.png")));
    ASSERT_TRUE(game.Drive().Tap("*/UIRank/Content/CloseBtn"));
    ASSERT_TRUE(game.StepUntil([&] { return !rank->IsShowing(); }, 2));

    // The screen-record button: its page opens over the main page, loads the partner's activity
    // page and closes by itself (the partner page's word or a failed load).
    eng::LogCapture log;
    ASSERT_TRUE(game.Drive().Tap("*/leftExpandNode/ScreencapBtn"));
    UIScreencapWebView* screencap = UIPageMgr::Get<UIScreencapWebView>();
    ASSERT_NE(screencap, nullptr);
    EXPECT_TRUE(log.Contains("Show page, UIScreencapWebView"));
    EXPECT_TRUE(log.Contains("网页开始加载：") && log.Contains("game_event/lumtarrow/activity"));
    if (screencap->IsShowing()) {
        ASSERT_TRUE(game.Drive().Screenshot(Shot("screencap.png")));
    }
    ASSERT_TRUE(game.StepUntil([&] { return !screencap->IsShowing(); }, 10))
        << "the screen-record page stayed";
    EXPECT_EQ(log.Count("关闭录屏网页界面"), 1u);
    game.StepSeconds(0.6);
    ASSERT_TRUE(game.Drive().Screenshot(Shot("main_after.png")));
    EXPECT_TRUE(game.Drive().Tap("*/btns/btnOneKeyBuy")) << "the main page takes no taps after the pages";
}
