// The match race's pages: the end page's reward car boxes (raised by whole steps of the match
// bonus), its level advance, its buttons around a video and the lost page's way back; and the
// hint shown before the first match race only.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "data/ConfKey.h"
#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "garage/model/GarageLinks.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/MatchEndReward.h"
#include "race/pages/UICountDown.h"
#include "race/pages/UIGuideMatchFight.h"
#include "race/pages/UIMacthEndFight.h"
#include "tests/race/RaceWorldFixture.h"
#include "ui/UIPageMgr.h"

namespace {

// Tests the match end reward, first as the bare count rule and then through the pages that show
// and pay it. The page tests share one path: a player is set up, Show starts and stops a match
// race with a chosen bonus and opens the end page, and clicks on that page are checked against the
// player's waiting cars and the page shown next. The last test instead starts races directly,
// since the hint and the countdown belong to the race's start.
TEST(MatchEndRewardRules, WholeStepsOfTheBonusRaiseTheCount) {
    struct Case {
        int num;
        float bonus;
        int count;
    };
    // The count is multiplied by one plus the whole part of the bonus: 2 with 1.2 gives 2 * (1 +
    // 1) = 4, and 3 with 2.0 gives 3 * 3 = 9. A fraction alone or a negative bonus leaves the
    // count as it was.
    for (const Case& c :
         {Case{2, 0, 2}, Case{2, 0.4f, 2}, Case{2, 1.2f, 4}, Case{3, 2.0f, 9}, Case{2, -1, 2}}) {
        SCOPED_TRACE(c.bonus);
        EXPECT_EQ(MatchEndReward::CarCount(c.num, c.bonus), c.count);
    }
}

class MatchPagesTest : public RaceWorldTest {
protected:
    void SetUp() override {
        RaceWorldTest::SetUp();
        auto state = std::make_shared<PlayerData>();
        state->iGuideId = GuideId::Complete;
        // The two level counters start at different values, so a win that advanced the wrong one
        // would show.
        state->SetIMapLevel(9);
        state->SetIMatchMapLevel(4);
        // The hint counts as seen, so StartAINormal does not open it in the end page tests; the
        // hint test clears this flag before it starts a race.
        state->IsShowGuideMatchFightPanel = true;
        game->UsePlayer(state);
        game->AddTimerHost();
        race = RaceMgr::Inst();
    }
    PlayerData& Player() { return PlayerDataHolder::Get(); }
    UIMacthEndFight* Show(bool won, float bonus) {
        // Answers the bonus for type 5 alone, so a page that asked for another type would see 0.
        // The value is captured by copy because the link outlives this call.
        GarageLinks::Links().getAttBonus = [bonus](int type) { return type == 5 ? bonus : 0.0f; };
        race->StartAINormal();
        // The race is stopped and its AI cars cleared before the page opens, so nothing still
        // racing can affect the result under test.
        race->Stop();
        RaceCarMgr::Instance().ClearAICars();
        auto* page = UIPageMgr::ShowPage<UIMacthEndFight>(std::any(won));
        game->Step(1);
        return page;
    }
    static std::string TextOf(const eng::Ref<eng::Text>& t) { return t ? t->GetText() : "<none>"; }
    static bool Shown(const eng::Ref<eng::GameObject>& o) { return o && o->ActiveSelf(); }
    // Takes widget refs and looks at their game object; a ref to a game object itself picks the
    // plain overload above.
    template <class W>
    static bool Shown(const eng::Ref<W>& w) {
        return w && w->GetGameObject().ActiveSelf();
    }
    static bool On(const eng::Ref<eng::Button>& b) { return Shown(b) && b->Interactable(); }
    // A missing list counts as no waiting cars, so a count can be taken before the first payment.
    int Waiting() {
        const auto& list = Player().CacheCarDataList;
        return list ? int(list->size()) : 0;
    }

    RaceMgr* race = nullptr;
};

TEST_F(MatchPagesTest, AWinShowsTheBoxesAdvancesTheMatchLevelAndPaysThemOnce) {
    UIMacthEndFight* page = Show(true, 1.2f);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Player().IMatchMapLevel(), 5);
    EXPECT_EQ(Player().IMapLevel(), 9);
    EXPECT_EQ(page->m_CarNum, 4);  // "num" 2, twice for a bonus of 1.2
    EXPECT_EQ(TextOf(page->m_CarNumText), "x 4");
    EXPECT_TRUE(Shown(page->m_CarGroupTrans));
    EXPECT_FALSE(Shown(page->m_LevelText));
    EXPECT_FALSE(Shown(page->m_DescText));
    EXPECT_TRUE(Shown(page->m_AssistantImageObj));
    EXPECT_TRUE(On(page->m_DoubleBtn));
    const int car = ConfigMgr::GetInstance().GetStageFreeCar(Player().iMaxLockedCarId()).random_level_01;
    ASSERT_GE(car, 1);
    EXPECT_TRUE(Shown(page->m_CarImage));
    EXPECT_EQ(TextOf(page->m_CarNameText),
              CommonTool::GetLocalText(ConfigMgr::GetInstance().GetCar(car).name));
    const int before = Waiting();
    page->OnRewardClick();
    // The first click has already paid, so neither a second click nor the video button may add
    // boxes: the total grows by 4, not 8.
    page->OnRewardClick();
    page->OnVideoClick();
    EXPECT_EQ(Waiting(), before + 4);
    for (const CacheCarData& box : *Player().CacheCarDataList) EXPECT_EQ(box.carId, car);
    EXPECT_FALSE(page->IsShowing());
    EXPECT_TRUE(UIPageMgr::Find("UIGameMain") && UIPageMgr::Find("UIGameMain")->IsShowing());
}

TEST_F(MatchPagesTest, AWatchedVideoPaysItsMultipleOfTheBoxesAndAFailureGivesTheButtonsBack) {
    UIMacthEndFight* page = Show(true, 0.4f);
    EXPECT_EQ(page->m_CarNum, 2);
    EXPECT_TRUE(Shown(page->m_AssistantImageObj));  // a bonus below 1 shows but adds no car
    const int before = Waiting();
    page->OnVideoClick();  // no ad road here: the request fails at once
    EXPECT_TRUE(On(page->m_RewardBtn));
    EXPECT_TRUE(On(page->m_DoubleBtn));
    // Puts the reward back into its waiting state by hand, without a real request, so that the
    // successful result on the next line has a pending video to answer.
    ASSERT_TRUE(page->reward.TapVideo());
    page->OnVideoResult(true);
    EXPECT_EQ(Waiting(), before + 2 * ConfKey::GetInt(ConfKey::end_video_car_num));
    EXPECT_FALSE(page->IsShowing());
}

// The bonus is the same 1.2 that doubles a win's boxes, which shows that a loss ignores it. The
// reward button stays as the way back to the main page, with its own text, and the match level
// remains at 4.
TEST_F(MatchPagesTest, ALossOffersOnlyTheWayBackAndPaysNothing) {
    UIMacthEndFight* page = Show(false, 1.2f);
    EXPECT_EQ(Player().IMatchMapLevel(), 4);
    EXPECT_FALSE(Shown(page->m_CarGroupTrans));
    EXPECT_TRUE(Shown(page->m_LevelText));
    EXPECT_TRUE(Shown(page->m_DescText));
    EXPECT_FALSE(Shown(page->m_DoubleBtn));
    EXPECT_FALSE(Shown(page->m_AssistantImageObj));
    EXPECT_EQ(TextOf(page->m_RewardText), CommonTool::GetLocalText("BackMainUI"));
    EXPECT_EQ(TextOf(page->m_TitleText), CommonTool::GetLocalText("matchFail"));
    const int before = Waiting();
    page->OnRewardClick();
    game->Step(1);
    EXPECT_EQ(Waiting(), before);
    EXPECT_FALSE(page->IsShowing());
    EXPECT_TRUE(UIPageMgr::Find("UIGameMain")->IsShowing());
}

// Closing the hint does two things: it sets the seen flag and lets the countdown open. The
// countdown is checked as not showing before the tap, so the tap must be what starts it.
TEST_F(MatchPagesTest, TheHintOpensBeforeTheFirstMatchRaceOnlyAndClosingItStartsTheCountdown) {
    Player().IsShowGuideMatchFightPanel = false;
    race->StartAINormal();
    game->Step(1);
    auto* hint = UIPageMgr::Get<UIGuideMatchFight>();
    ASSERT_TRUE(hint && hint->IsShowing());
    EXPECT_FALSE(UIPageMgr::Get<UICountDown>() && UIPageMgr::Get<UICountDown>()->IsShowing());
    EXPECT_EQ(hint->FindWidget<eng::Text>("TitleLabel")->GetText(), CommonTool::GetLocalText("littleHint"));
    EXPECT_EQ(hint->FindWidget<eng::Text>("speedDownDesc")->GetText(),
              CommonTool::GetLocalText("hintSpeedDownDesc"));
    game->Drive().Tap("*/UIGuideMatchFight/btnOk");
    game->Step(1);
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_TRUE(Player().IsShowGuideMatchFightPanel);
    EXPECT_TRUE(UIPageMgr::Get<UICountDown>()->IsShowing());
    // The next match race goes straight to its countdown.
    game->StepSeconds(2);
    // The first race is stopped and its AI cars cleared before the next one starts, leaving the
    // seen flag as what differs between the two starts.
    race->Stop();
    RaceCarMgr::Instance().ClearAICars();
    race->StartAINormal();
    game->Step(1);
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_TRUE(UIPageMgr::Get<UICountDown>()->IsShowing());
}

}  // namespace
