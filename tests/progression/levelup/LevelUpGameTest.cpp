// The level-up reward page in the real game, opened by the garage's level rise after the tutorial:
// the cells of the level reached, collect pays its coins and diamonds once (a second tap during
// the hide, the background's included, pays nothing), the video pays them twice with the buttons
// off while it plays, two rises in a row are both shown and paid, and only a plain collect at
// player level 7 or above asks for an interstitial.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "garage/model/GunItem.h"
#include "platform/DesktopMediation.h"
#include "progression/levelup/UILevelUp.h"
#include "services/AdSdks.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "ui/UIPageMgr.h"

namespace {

constexpr const char* kCollect = "*/UILevelUp/Content/group_v/CloseBtn";
constexpr const char* kVideo = "*/UILevelUp/Content/group_v/VideoButton";
constexpr const char* kBackground = "*/UILevelUp/bg";

UILevelUp* Page() {
    return UIPageMgr::Get<UILevelUp>();
}

bool Shows() {
    return Page() && Page()->IsShowing() && !Page()->IsHiding();
}

bool Clickable(const eng::Ref<eng::Button>& b) {
    return b && b->IsInteractable();
}

int Lines(const eng::LogCapture& log, const std::string& text) {
    const auto& lines = log.Lines();
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

class LevelUpGameTest : public ::testing::Test {
protected:
    TempDataFolder folder;

    static void BootAt(GameHarness& game, int level, const std::vector<std::string>& overrides = {}) {
        game.SavePlayerPastTutorial([level](PlayerData& p) { p.SetiPlayerLv(level); });
        ASSERT_TRUE(game.BootToMainPage(overrides));
    }
    // One merge's experience that reaches the next level, as the garage slot adds it.
    static void Rise(GameHarness& game) {
        PlayerData& p = PlayerDataHolder::Get();
        p.iPlayerExp = ConfigMgr::GetInstance().GetUserLevel(p.iPlayerLv()).level_up_exp - 1;
        GunItem::AddMergeExp(2);
        game.StepSeconds(0.4);  // the show pop
    }
    static std::string CellText(int cell) {
        const LevelRewardCell& c = Page()->rewardImgs.at(std::size_t(cell));
        return c.obj && c.obj->ActiveSelf() && c.numTxt ? c.numTxt->GetText() : "<hidden>";
    }
    static plat::DesktopMediation& Mediation() {
        return dynamic_cast<plat::DesktopMediation&>(*AdSdks::Get().mediation);
    }
};

}  // namespace

TEST_F(LevelUpGameTest, CollectPaysTheLevelsRewardsOnceEvenForTwoTapsAFrameApart) {
    eng::LogCapture log;
    GameHarness game;
    BootAt(game, 1);
    const Decimal coins = PlayerDataHolder::Get().nOwnMoney;
    const int diamonds = PlayerDataHolder::Get().iOwnDiamond;
    Rise(game);
    ASSERT_TRUE(Shows());
    // Level 2 of the packaged table: one slot more than level 1, 2600 coins, 6 diamonds.
    EXPECT_EQ(Page()->level, 2);
    EXPECT_EQ(Page()->_LvText->GetText(), "2");
    EXPECT_EQ(CellText(0), "+1");
    EXPECT_EQ(CellText(1), "+2.60k");
    EXPECT_EQ(CellText(2), "+6");
    EXPECT_TRUE(Page()->_btnVideo->GetGameObject().ActiveSelf());
    const auto sounds = game.Sounds().PlayedNames();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "level_up"), sounds.end());

    ASSERT_TRUE(game.Drive().Tap(kCollect));
    game.StepSeconds(0.05);
    game.Drive().Tap(kBackground);  // the page still shows its hide: the tap stays with it
    game.StepSeconds(0.5);
    EXPECT_FALSE(Page()->IsShowing());
    EXPECT_EQ(PlayerDataHolder::Get().nOwnMoney, coins + Decimal(2600));
    EXPECT_EQ(PlayerDataHolder::Get().iOwnDiamond, diamonds + 6);
    EXPECT_EQ(Lines(log, "角色升级奖励"), 1);
    EXPECT_EQ(Lines(log, "ShowInterstitialAd"), 0);  // level 2
}

TEST_F(LevelUpGameTest, TheVideoPaysTwiceWithTheButtonsOffWhileItPlaysAndALateAnswerPaysNothing) {
    eng::LogCapture log;
    GameHarness game;
    BootAt(game, 6, {"ads.videoSeconds=1"});
    const Decimal coins = PlayerDataHolder::Get().nOwnMoney;
    const int diamonds = PlayerDataHolder::Get().iOwnDiamond;
    Rise(game);
    ASSERT_TRUE(Shows());
    const UserLevelCfg row = ConfigMgr::GetInstance().GetUserLevel(7);
    ASSERT_TRUE(game.Drive().Tap(kVideo));
    ASSERT_TRUE(game.StepUntil([] { return Mediation().OverlayShown(); }, 2));
    UILevelUp* page = Page();
    EXPECT_FALSE(Clickable(page->_btnClose));
    EXPECT_FALSE(Clickable(page->_btnVideo));
    EXPECT_FALSE(Clickable(page->_btnBg));
    page->OnCollectClick();  // what a tap would do: nothing while the video plays
    EXPECT_EQ(PlayerDataHolder::Get().nOwnMoney, coins);
    game.StepSeconds(1.3);
    ASSERT_TRUE(game.Drive().Tap("AdOverlay/Panel/CloseBtn"));
    ASSERT_TRUE(game.StepUntil([] { return !Shows(); }, 2));
    page->OnVideoResult(true);  // a second answer after the page closed
    page->OnCollectClick();
    game.StepSeconds(0.5);
    EXPECT_EQ(PlayerDataHolder::Get().nOwnMoney, coins + row.level_up_reward * Decimal(2));
    EXPECT_EQ(PlayerDataHolder::Get().iOwnDiamond, diamonds + 2 * row.reward_diamond);
    EXPECT_EQ(Lines(log, "角色升级视频奖励"), 1);
    EXPECT_EQ(Lines(log, "ShowInterstitialAd"), 0);  // none after a doubled collect
}

TEST_F(LevelUpGameTest, RisesWhileThePageShowsOrHidesAreEachShownAndPaidAfterTheCollect) {
    GameHarness game;
    BootAt(game, 2);
    const Decimal coins = PlayerDataHolder::Get().nOwnMoney;
    Rise(game);
    ASSERT_TRUE(Shows());
    EXPECT_EQ(CellText(0), "<hidden>");  // levels 2 and 3 have the same garage size
    Rise(game);                          // a second merge finishing under the page
    EXPECT_EQ(PlayerDataHolder::Get().iPlayerLv(), 4);
    EXPECT_EQ(Page()->level, 3);
    ASSERT_TRUE(game.Drive().Tap(kCollect));
    // A third one during the hide: the page is taken back for level 4, then shows level 5.
    game.StepSeconds(0.05);
    ASSERT_TRUE(Page()->IsHiding());
    PlayerDataHolder::Get().iPlayerExp = ConfigMgr::GetInstance().GetUserLevel(4).level_up_exp - 1;
    GunItem::AddMergeExp(2);
    for (int next : {4, 5}) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(game.StepUntil([next] { return Shows() && Page()->level == next; }, 2));
        game.StepSeconds(0.4);
        EXPECT_EQ(Page()->_LvText->GetText(), std::to_string(next));
        ASSERT_TRUE(game.Drive().Tap(kCollect));
    }
    game.StepSeconds(0.5);
    EXPECT_FALSE(Page()->IsShowing());
    ConfigMgr& cfg = ConfigMgr::GetInstance();
    EXPECT_EQ(PlayerDataHolder::Get().nOwnMoney, coins + cfg.GetUserLevel(3).level_up_reward +
                                                     cfg.GetUserLevel(4).level_up_reward +
                                                     cfg.GetUserLevel(5).level_up_reward);
}

TEST_F(LevelUpGameTest, APlainCollectAsksForAnInterstitialFromLevelSevenOn) {
    for (int from : {5, 6}) {
        SCOPED_TRACE(from);
        eng::LogCapture log;
        GameHarness game;
        BootAt(game, from);
        Rise(game);
        ASSERT_TRUE(Shows());
        ASSERT_TRUE(game.Drive().Tap(kCollect));
        game.StepSeconds(0.5);
        EXPECT_EQ(Lines(log, "ShowInterstitialAd"), from + 1 > 6 ? 1 : 0);
    }
}
