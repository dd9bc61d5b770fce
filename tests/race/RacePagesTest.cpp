// The race pages over the real race flow: the countdown's schedule and what it starts, the race
// page's touch button while the UI takes no input, the progress strip's speed texts, count-up
// and close after the race, the revive offer's 3 s and its video roads, the stage end page's
// payouts and its buttons around a video, and the stage hint's late play button.
#include <string>

#include "data/PlayerDataHolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/TimerMgr.h"
#include "foundation/TouchTool.h"
#include "garage/model/GarageLinks.h"
#include "race/car/RaceCarMgr.h"
#include "race/pages/UICountDown.h"
#include "race/pages/UIEndFight.h"
#include "race/pages/UIFight.h"
#include "race/pages/UIGuideFight.h"
#include "race/pages/UIPlayEffect.h"
#include "race/pages/UIProgress.h"
#include "race/pages/UIResurgence.h"
#include "race/world/SceneObjMgr.h"
#include "tests/race/RaceWorldFixture.h"
#include "ui/UIPageMgr.h"
#include "ui/UIRoot.h"

namespace {

// Opens the real pages through UIPageMgr on a running race and steps the game in frames of a
// sixtieth of a second, so the pages' own timers drive what is seen. The tests read the page's
// texts, images and buttons directly and call its handlers in place of clicks. Waiting times are
// set a little before and a little after the moment a change is due. Race, cars, pages and player
// data are shared, which is why the tests close pages, stop races and reset flags between their
// parts.
class RacePagesTest : public RaceWorldTest {
protected:
    void SetUp() override {
        RaceWorldTest::SetUp();
        auto state = std::make_shared<PlayerData>();
        // With the guide complete, a stage start skips its hint and opens the countdown. Level 7
        // lies inside the adaptive speed range, which the progress test depends on.
        state->iGuideId = GuideId::Complete;
        state->SetIMapLevel(7);
        game->UsePlayer(state);
        // The countdown, the progress strip and the revive offer run on TimerMgr, so without a
        // host their timers would not tick.
        game->AddTimerHost();
        race = RaceMgr::Inst();
    }
    PlayerData& Player() { return PlayerDataHolder::Get(); }
    void Step(int frames = 1) { game->Step(frames); }
    void StepSeconds(double s) { game->StepSeconds(s); }
    static std::string TextOf(const eng::Ref<eng::Text>& t) { return t ? t->GetText() : "<none>"; }
    static bool Shows(UIPage* p) { return p && p->IsShowing(); }
    static bool ActiveSelf(const eng::Ref<eng::GameObject>& o) { return o && o->ActiveSelf(); }
    // Also false when there is no UI root, so a false result alone does not prove that the input
    // was switched off.
    bool EventSystemOn() {
        UIRoot* root = UIRoot::Existing();
        return root && root->m_Sys && root->m_Sys->GetGameObject().ActiveInHierarchy();
    }

    RaceMgr* race = nullptr;
};

TEST_F(RacePagesTest, TheCountdownShowsThreeTwoOneAndStartsTheRaceAfterOneAndAHalfSeconds) {
    race->StartNormal();  // a stage race past the tutorial goes straight to the countdown
    Step();
    auto* count = UIPageMgr::Get<UICountDown>();
    ASSERT_TRUE(Shows(count));
    EXPECT_FALSE(EventSystemOn());
    std::string seen = TextOf(count->m_TimeText);
    double startedAt = -1;
    // Runs for two seconds at most, in case the page never closes, and leaves at the first frame
    // on which the countdown is gone.
    for (int frame = 1; frame <= 120 && startedAt < 0; ++frame) {
        Step();
        if (!Shows(count)) {
            startedAt = frame / 60.0;
            break;
        }
        // Compares with the last digit collected, so a digit that stays for many frames is added
        // once and the string ends as "321".
        if (TextOf(count->m_TimeText) != seen.substr(seen.size() - 1)) seen += TextOf(count->m_TimeText);
        // One step ran before the loop, so frame 33 is the 34th: 34 / 60 = 0.57 s, just past the
        // change at half a second. Frame 63 is likewise 1.07 s, just past the change at one
        // second.
        if (frame == 33) {  // 0.57 s after the page opened
            EXPECT_EQ(TextOf(count->m_TimeText), "2");
        }
        if (frame == 63) {
            EXPECT_EQ(TextOf(count->m_TimeText), "1");
        }
    }
    EXPECT_EQ(seen, "321");
    EXPECT_NEAR(startedAt, 1.5, 0.05);
    EXPECT_TRUE(Shows(UIPageMgr::Get<UIFight>()));
    EXPECT_TRUE(Shows(UIPageMgr::Get<UIProgress>()));
    EXPECT_TRUE(EventSystemOn() == false);  // the cars' victory or the revive offer turn it on
    Step();
    EXPECT_FALSE(TimerMgr::Instance()->IsRunning(UICountDown::kTimerKey));
    // The race stops: the race page closes with it, and the progress strip on its next tick.
    race->Stop();
    // The strip notices the end of the race on its own timer, so it needs a moment longer than the
    // race page.
    StepSeconds(0.2);
    EXPECT_FALSE(Shows(UIPageMgr::Get<UIFight>()));
    EXPECT_FALSE(Shows(UIPageMgr::Get<UIProgress>()));
    EXPECT_FALSE(TimerMgr::Instance()->IsRunning(UIProgress::kTimerKey));
}

TEST_F(RacePagesTest, TheRacePageTurnsRawTouchesIntoTheDriftButtonWhileTheUiTakesNoInput) {
    race->StartNormal();
    // The test skips the countdown, so it creates the car and starts it here; the button needs a
    // current car to act on.
    RaceCarMgr::Instance().CreatePlayerCar(false);
    RaceCarMgr::Instance().StartPlayAll();
    CarControl* car = RaceCarMgr::Instance().GetCurCar();
    ASSERT_NE(car, nullptr);
    UIPageMgr::ShowPage<UIFight>();
    // With the event system off, no button gets pointer events, so a press that reaches the car
    // must come from the page reading TouchTool itself.
    UIRoot::EnableEventSystem(false);
    TouchTool::PointerDown();
    Step();
    EXPECT_TRUE(car->isMouseDown());
    TouchTool::PointerUp();
    Step();
    EXPECT_FALSE(car->isMouseDown());
    // Once closed, the page must no longer pass touches on, or a later tap would still steer the
    // car.
    UIPageMgr::ClosePage<UIFight>();
    TouchTool::PointerDown();
    Step();
    EXPECT_FALSE(car->isMouseDown());
    // Lifts the touch again, so the shared pointer state is not left pressed.
    TouchTool::PointerUp();
    Step();
}

TEST_F(RacePagesTest, ProgressShowsTheAdaptiveSpeedInsideTheRangeAndCountsUpAfterTheFinish) {
    // The adaptive texts are scaled by 7.2: 10 becomes 72.00 and the record of 12.5 becomes 90.00.
    Player().fLastSpeed = 10;
    Player().fMaxHistorySpeed = 12.5f;
    race->StartNormal();  // level 7, inside "trends_scope" 5,30
    auto* progress = UIPageMgr::ShowPage<UIProgress>();
    EXPECT_EQ(TextOf(progress->m_ProgressText), "0%");  // from the first frame on
    EXPECT_EQ(TextOf(progress->m_CurText), "Speed 72.00km/h");
    EXPECT_EQ(TextOf(progress->m_maxText), "Top speed 90.00km/h");
    EXPECT_FALSE(ActiveSelf(eng::Ref<eng::GameObject>(&progress->m_newRecordText->GetGameObject())));
    StepSeconds(0.15);
    EXPECT_EQ(TextOf(progress->m_ProgressText), "0%");  // no car on the track yet
    RaceCarMgr::Instance().SetFinish(true);
    // After the finish the strip adds one percent on each tick of a tenth of a second, so 0.3 s
    // gives 3%.
    StepSeconds(0.3);
    EXPECT_EQ(TextOf(progress->m_ProgressText), "3%");
    // The finish flag belongs to the shared car manager and would make the next race count up from
    // its first tick.
    RaceCarMgr::Instance().SetFinish(false);
    UIPageMgr::ClosePage<UIProgress>();
    race->Stop();

    Player().SetIMapLevel(3);  // below the range: no speed texts
    race->StartNormal();
    UIPageMgr::ShowPage<UIProgress>();
    // The pointer from the first showing is still good because the page is reused. That is also
    // why the texts must be emptied: the old speeds would otherwise remain.
    EXPECT_EQ(TextOf(progress->m_CurText), "");
    EXPECT_EQ(TextOf(progress->m_maxText), "");
}

TEST_F(RacePagesTest, TheReviveOfferEndsTheRaceAfterThreeSecondsWithAnEmptyBarAndZero) {
    // The page takes the death's grid index out of the any as an int, so the value has to be
    // passed with exactly that type.
    auto* page = UIPageMgr::ShowPage<UIResurgence>(std::any(4));
    Step();
    EXPECT_EQ(page->dieGridIndex, 4);
    EXPECT_EQ(TextOf(page->m_TimeText), "3");
    StepSeconds(1.0);
    EXPECT_EQ(TextOf(page->m_TimeText), "2");
    EXPECT_TRUE(Shows(page));
    // The offer's 60 ticks span 3 s, one every 0.05 s. The extra 0.05 s gives the last tick room,
    // and the texts can still be read after the page has closed.
    StepSeconds(2.05);
    EXPECT_FALSE(Shows(page));
    EXPECT_EQ(TextOf(page->m_TimeText), "0");
    EXPECT_EQ(page->m_ScheduleImage->FillAmount(), 0.0f);
    EXPECT_EQ(page->offer.phase(), ReviveOffer::Phase::Lost);
    EXPECT_FALSE(TimerMgr::Instance()->IsRunning(UIResurgence::kTimerKey));
}

TEST_F(RacePagesTest, AnAbandonedOrFailedVideoLosesAndARewardRestartsTheRaceThroughTheCountdown) {
    // Road 0 ends the video without a result, road 1 reports a failure and road 2 a reward. Only
    // the last may bring the race back.
    for (int road = 0; road < 3; ++road) {
        SCOPED_TRACE(road);
        race->StartNormal();
        StepSeconds(2);  // through the countdown
        auto* page = UIPageMgr::ShowPage<UIResurgence>(std::any(0));
        Step();
        // Talks to the offer directly because no video can be played here. The timer is then
        // stopped by hand, as the page does after a successful request.
        ASSERT_TRUE(page->offer.RequestVideo());  // what the button does with a video ready
        page->StopCountDown();
        // Longer than the whole offer, so a count that was still running would have closed the
        // page by now.
        StepSeconds(4);  // the stopped offer waits for the video
        ASSERT_TRUE(Shows(page));
        if (road == 0) page->OnVideoEnded();
        if (road == 1) page->OnVideoResult(false);
        if (road == 2) page->OnVideoResult(true);
        Step();
        EXPECT_FALSE(Shows(page));
        EXPECT_EQ(Shows(UIPageMgr::Get<UICountDown>()), road == 2);
        // A lost offer ends the race through the player car; a revive restarts it.
        EXPECT_EQ(race->IsPlaying, road == 2);
        // Lets the restarted race get through its countdown before the stop, so the next road does
        // not begin with that page still open.
        StepSeconds(2);
        race->Stop();
        Step();
    }
}

class EndFightTest : public RacePagesTest {
protected:
    // Sets the garage bonus, runs a race from start to stop, and then shows the end page with the
    // result as a bool. The bonus is given for type 4 alone, so a page asking for another type
    // would show the plain reward. The bonus must be in place before the page opens, since the
    // reward is worked out on showing.
    UIEndFight* Show(bool won, float bonus) {
        GarageLinks::Links().getAttBonus = [bonus](int type) { return type == 4 ? bonus : 0.0f; };
        race->StartNormal();
        race->Stop();
        auto* page = UIPageMgr::ShowPage<UIEndFight>(std::any(won));
        Step();
        return page;
    }
    // A button counts as on only when it exists, is visible through all its parents and accepts
    // clicks, so a hidden one and a greyed one both read as off.
    bool On(const eng::Ref<eng::Button>& b) {
        return b && b->GetGameObject().ActiveInHierarchy() && b->Interactable();
    }
};

TEST_F(EndFightTest, AWonStageShowsTheRaisedRewardAdvancesTheLevelAndPaysOnce) {
    UIEndFight* page = Show(true, 1.0f);  // level 7: 5 diamonds, doubled
    EXPECT_EQ(TextOf(page->m_TitleText), "Victory!");
    EXPECT_EQ(TextOf(page->m_LevelText), "Level 7");
    EXPECT_EQ(TextOf(page->m_MoneyText), "x 10");
    EXPECT_TRUE(ActiveSelf(page->m_AssistantImageObj));
    // The level moves on when the page is shown, before any button is pressed, so leaving without
    // the reward does not repeat the stage.
    EXPECT_EQ(Player().IMapLevel(), 8);
    const int before = Player().iOwnDiamond;
    // The first click pays 5 * 2 = 10 and locks the reward; the second click and the video must
    // then change nothing.
    page->OnRewardClick();
    page->OnRewardClick();
    page->OnVideoClick();
    EXPECT_EQ(Player().iOwnDiamond, before + 10);
    EXPECT_FALSE(On(page->m_BackBtn));
    EXPECT_FALSE(On(page->m_VideoBtn));
}

TEST_F(EndFightTest, TheVideoTurnsBothButtonsOffAndOnlyAFailureOrAnEndGivesThemBack) {
    UIEndFight* page = Show(true, 0.0f);
    const int before = Player().iOwnDiamond;
    page->OnVideoClick();  // no ad road here: the request fails at once
    EXPECT_TRUE(On(page->m_BackBtn));
    EXPECT_TRUE(On(page->m_VideoBtn));
    // A request that is still out.
    ASSERT_TRUE(page->reward.TapVideo());
    page->OnVideoEnded();
    EXPECT_TRUE(On(page->m_VideoBtn));
    ASSERT_TRUE(page->reward.TapVideo());
    // Pays 3 * 5 = 15. The click on the plain reward that follows must not add another 5.
    page->OnVideoResult(true);  // "end_video_num" 3 times 5
    page->OnRewardClick();
    EXPECT_EQ(Player().iOwnDiamond, before + 15);
    EXPECT_FALSE(On(page->m_BackBtn));
}

TEST_F(EndFightTest, ALostStageOffersOnlyTheWayBackAndPaysNothing) {
    // The full bonus is set here too, to show that it does not turn a lost stage's nothing into
    // something.
    UIEndFight* page = Show(false, 1.0f);
    EXPECT_EQ(TextOf(page->m_RewardText), "Back to Garage");
    EXPECT_FALSE(page->m_MoneyText->GetGameObject().ActiveSelf());
    EXPECT_FALSE(page->m_VideoBtn->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ActiveSelf(page->m_AssistantImageObj));
    EXPECT_EQ(Player().IMapLevel(), 7);
    const int before = Player().iOwnDiamond;
    page->OnRewardClick();
    // Gives the page time to close and the garage's main page time to open.
    StepSeconds(0.3);
    EXPECT_EQ(Player().iOwnDiamond, before);
    EXPECT_FALSE(Shows(page));
    EXPECT_TRUE(Shows(UIPageMgr::Find("UIGameMain")));
}

TEST_F(RacePagesTest, TheStageHintsPlayButtonWaitsFiveSecondsThenFadesInAndContinuesTheRace) {
    race->StartNormal();
    // Closes the countdown that the start opened; left running, it would end under the hint and
    // begin the race.
    UIPageMgr::ClosePage<UICountDown>();
    auto* hint = UIPageMgr::ShowPage<UIGuideFight>();
    // Showing the hint moves the player's guide step from Complete to Guide02.
    EXPECT_EQ(Player().iGuideId, GuideId::Guide02);
    StepSeconds(4.9);
    EXPECT_FALSE(hint->m_FightBtn->Interactable());
    EXPECT_EQ(hint->m_FightImage->Color().a, 0.0f);
    // 5.25 s in total. The button stays locked while it is half visible, so an early tap cannot
    // start the race.
    StepSeconds(0.35);  // the fade has begun
    const float mid = hint->m_FightImage->Color().a;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    EXPECT_FALSE(hint->m_FightBtn->Interactable());
    // At 5.65 s the fade is over, and both image and text must have reached exactly 1 before the
    // button opens.
    StepSeconds(0.4);
    EXPECT_EQ(hint->m_FightImage->Color().a, 1.0f);
    EXPECT_EQ(hint->m_FightText->Color().a, 1.0f);
    EXPECT_TRUE(hint->m_FightBtn->Interactable());
    hint->OnPlay();
    Step();
    EXPECT_FALSE(Shows(hint));
    EXPECT_TRUE(Shows(UIPageMgr::Get<UICountDown>()));
}

TEST_F(RacePagesTest, TheFinishEffectShowsOneBurstForTwoSecondsWithTheFogOff) {
    auto* page = UIPageMgr::ShowPage<UIPlayEffect>();
    ASSERT_TRUE(page->effectObj);
    const std::string name = page->effectObj->Name();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the burst's name open.
    EXPECT_TRUE(name.rfind("TX_ZhongDian_", 0) == 0) << name;
    EXPECT_FALSE(Scene().fog);
    // The checks at 1.9 s and 2.1 s enclose the two seconds the page stays open.
    StepSeconds(1.9);
    EXPECT_TRUE(Shows(page));
    StepSeconds(0.2);
    EXPECT_FALSE(Shows(page));
    // The burst is switched off together with the page, yet the object still exists and is not
    // destroyed.
    EXPECT_FALSE(page->effectObj->ActiveSelf());
}

}  // namespace
