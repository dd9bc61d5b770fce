// The race flow over the packaged tables: which kind of race gets the drift boost, which level a
// race reads, what a start lays out and what a stop puts back, and the revive restart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/ConfKey.h"
#include "data/ConfigMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/GameTool.h"
#include "foundation/GuideHooks.h"
#include "foundation/StartupFlags.h"
#include "garage/model/EarningsMgr.h"
#include "race/car/CarAIControl.h"
#include "race/car/CarControl.h"
#include "race/car/CarRaceQuery.h"
#include "race/car/RaceCarEffects.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/NormalRaceMode.h"
#include "race/modes/RaceMgr.h"
#include "race/pages/UICountDown.h"
#include "race/world/RacePages.h"
#include "race/world/SceneObjCoin.h"
#include "race/world/SceneObjMgr.h"
#include "tests/race/RaceWorldFixture.h"
#include "ui/UIPage.h"

// Starts, stops and revives races through RaceMgr and checks what each step leaves behind in the
// player data, the track under MapRoot, the pickups, the cars and the garage earnings. The pages a
// race opens are replaced by ones that write their shows and hides into a list, so the order of
// pages can be compared as text. Time comes from the game's test clock, which lets a test advance
// it by whole seconds and compare exact tick values. Much of the state sits in shared instances,
// so tests that change a startup flag put it back at their end.
TEST(RaceFlowRules, DriftBoostFollowsTheKindsTheSettingNames) {
    using K = RaceMgr::RaceKind;
    struct Case {
        const char* setting;
        bool stage, endless, match;
    };
    // The setting is a comma list of kind numbers: 1 is a stage, 2 endless, 3 a match. Spaces
    // around a number are allowed, and parts that are not numbers or are empty are passed over
    // without spoiling the rest, so " 3 ,x,1" still gives match and stage. An empty setting turns
    // the boost off for all three kinds.
    const Case cases[] = {
        {"3", false, false, true},    {"1,2", true, true, false},     {"", false, false, false},
        {"a,b", false, false, false}, {" 3 ,x,1", true, false, true}, {"2,", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(RaceMgr::DriftAddSpeedFor(c.setting, K::Stage), c.stage);
        EXPECT_EQ(RaceMgr::DriftAddSpeedFor(c.setting, K::Endless), c.endless);
        EXPECT_EQ(RaceMgr::DriftAddSpeedFor(c.setting, K::Match), c.match);
    }
}

// A page that notes its shows and hides ("show UICountDown").
class NotingPage : public UIPage {
public:
    // The list is borrowed, not owned, and must outlive the page. The page type and modes are
    // picked so that showing it does not hide other pages or need a collider.
    explicit NotingPage(std::vector<std::string>* calls)
        : UIPage(UIPageType::PopUp, UIShowMode::DoNothing, UIColliderMode::None), m_calls(calls) {
        uiPath = "UIPrefab/CountDown";  // any template: the page only needs an object to show
    }
    void Active() override {
        UIPage::Active();
        // Written after the base call, so an entry stands for a show that has gone through.
        m_calls->push_back("show " + name);
    }
    void Hide() override {
        UIPage::Hide();
        // A hide is noted with the word "close", which is the text the tests compare against.
        m_calls->push_back("close " + name);
    }

private:
    std::vector<std::string>* m_calls;
};

// Keeps the race flow real but swaps out its pages, so no countdown runs and a start returns with
// the race already laid out.
class RaceFlowTest : public RaceWorldTest {
protected:
    void SetUp() override {
        RaceWorldTest::SetUp();
        // These are the four pages a start can lead to in these tests. Each factory hands the new
        // page the same list, so calls from different pages end up in one order.
        for (const char* page : {RacePages::UICountDown, RacePages::UIFight, RacePages::UIGuideFight,
                                 RacePages::UIGuideMatchFight})
            RacePages::Register(page, [this] { return std::make_unique<NotingPage>(&calls); });
        race = RaceMgr::Inst();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it again.
        ASSERT_NE(race, nullptr);
    }
    PlayerData& Player() { return PlayerDataHolder::Get(); }
    // Pieces of a cleared track may stay under MapRoot as inactive children, so only active ones
    // count as shown.
    int ShownPieces() {
        int n = 0;
        for (const auto& ch : Obj("MapRoot")->Children()) n += ch->ActiveSelf() ? 1 : 0;
        return n;
    }
    int PickupsIn(SceneObjState s) {
        int n = 0;
        for (const auto& c : SceneObjMgr::Instance().List()) n += c && c->State() == s ? 1 : 0;
        return n;
    }

    RaceMgr* race = nullptr;
    std::vector<std::string> calls;
};

TEST_F(RaceFlowTest, AMatchRaceReadsTheMatchLevelAndItsTable) {
    // The two levels differ on purpose: reading the stage level by mistake would give 9 instead of
    // 1.
    Player().iMapLevel = 9;
    Player().iMatchMapLevel = 1;
    // With this flag set, the hint counts as already seen and the match opens the countdown at
    // once.
    Player().IsShowGuideMatchFightPanel = true;
    race->StartAINormal();
    EXPECT_TRUE(race->isAIMode);
    EXPECT_EQ(race->GetMapLevel(), 1);
    const RoadCfg match = ConfigMgr::GetInstance().GetMatchRoad(1);
    EXPECT_EQ(race->GetLevelDiamondsReward(), match.diamonds);
    EXPECT_EQ(static_cast<NormalRaceMode*>(race->CurRaceMode())->Stage().LevelCfg().blocks, match.blocks);
    EXPECT_EQ(calls, std::vector<std::string>{"show UICountDown"});
    // In a match race the write goes to the match level as well, so the stage level must still be
    // 9 afterwards.
    race->SetMapLevel(2);
    EXPECT_EQ(Player().iMatchMapLevel, 2);
    EXPECT_EQ(Player().iMapLevel, 9);
}

TEST_F(RaceFlowTest, TheFirstMatchRaceShowsItsHintInsteadOfTheCountdown) {
    Player().IsShowGuideMatchFightPanel = false;
    race->StartAINormal();
    EXPECT_EQ(calls, std::vector<std::string>{"show UIGuideMatchFight"});
    // Gives the guide step an empty function to call. The list is cleared before the stop, so the
    // exact comparison below also shows that the stop adds no page call of its own.
    GuideHooks::Get().Second = [](bool) {};
    calls.clear();
    race->Stop();
    race->StartNormal();
    EXPECT_EQ(calls, (std::vector<std::string>{"show UIGuideFight"}));
    // Continuing is what a hint's play button leads to, so it must reach the countdown and not
    // open the hint a second time.
    race->StartContinue();
    EXPECT_EQ(calls.back(), "show UICountDown");
}

TEST_F(RaceFlowTest, AStageRaceLaysTheTrackAndItsPickupsAndAStopPutsItAllBack) {
    Player().iMapLevel = 1;
    // Taken before the start. The test clock stands still until it is advanced, so the race's
    // start time can be compared for equality.
    const std::int64_t before = GameTool::Now().Ticks();
    race->StartNormal();
    ASSERT_TRUE(race->IsPlaying);
    EXPECT_FALSE(race->isAIMode);
    RacePages::Show(RacePages::UIFight);  // as the countdown does when it ends
    EXPECT_EQ(race->StartPlayTime(), before);
    ASSERT_NE(race->RoadGrids(), nullptr);
    EXPECT_GT(ShownPieces(), 0);
    EXPECT_GT(PickupsIn(SceneObjState::Init), 0);
    EXPECT_GT(race->LevelTotalLength(), 0);

    game->Clock().Advance(100);
    race->Stop();
    EXPECT_FALSE(race->IsPlaying);
    EXPECT_EQ(ShownPieces(), 0);
    // Both waiting and shown pickups must be gone, since scenery is in Prepare from the start
    // while the rest waits in Init.
    EXPECT_EQ(PickupsIn(SceneObjState::Init) + PickupsIn(SceneObjState::Prepare), 0);
    EXPECT_EQ(WeatherMgr::Instance().CurWeather().ID, 0);
    EXPECT_FALSE(Scene().fog);
    EXPECT_EQ(calls.back(), "close UIFight");
    // The garage was paid for the race's 100 s.
    EXPECT_EQ(EarningsMgr::SettleSpan(before, before + 100 * eng::DateTime::kTicksPerSecond), 0);
    // The mode stays selected for the result pages.
    EXPECT_NE(race->RoadGrids(), nullptr);
}

TEST_F(RaceFlowTest, ARevivedRaceKeepsItsStartAndPaysTheGarageOnceForTheWholeRace) {
    Player().iMapLevel = 1;
    const std::int64_t t0 = GameTool::Now().Ticks();
    const std::int64_t s = eng::DateTime::kTicksPerSecond;
    race->Stop();  // before any start: no race time is settled
    // Settles the ten seconds before the race, which also marks them as paid. The last check of
    // this test relies on that.
    EXPECT_EQ(EarningsMgr::SettleSpan(t0 - 10 * s, t0), 10);
    race->StartNormal();
    game->Clock().Advance(30);
    // The restart stops the running race and starts it again 30 s in, yet the start time must stay
    // t0, or the first 30 s would be lost or paid twice.
    race->Restart(0);
    EXPECT_TRUE(race->IsPlaying);
    EXPECT_EQ(race->StartPlayTime(), t0);
    EXPECT_GT(ShownPieces(), 0);
    game->Clock().Advance(70);
    race->Stop();
    // Both stops settled from the first start; nothing of the race is left to pay, and nothing
    // before it was taken.
    EXPECT_EQ(EarningsMgr::SettleSpan(t0, t0 + 100 * s), 0);
    // The span covers 20 s, of which the ten next to t0 were settled at the top of the test, so 10
    // remain.
    EXPECT_EQ(EarningsMgr::SettleSpan(t0 - 20 * s, t0), 10);
}

TEST_F(RaceFlowTest, ADeathInTheFirstTwoGroupsLaysTheWholeRoadAgainFromTheStart) {
    Player().iMapLevel = 1;
    race->StartNormal();
    auto* mode = static_cast<NormalRaceMode*>(race->CurRaceMode());
    // A copy, because the restart lays the road again and the mode's own list may then hold other
    // grids.
    const MapGridList grids = *race->RoadGrids();
    const glm::vec3 start = race->GetStartPos();
    int lastOfGroup1 = 0;
    // Group indexes start at 0, so index 1 is the second group. The loop keeps overwriting the
    // result and ends with that group's last grid, the furthest point from which a death still
    // leads back to the start.
    for (size_t i = 0; i < grids.size(); ++i)
        if (grids[i]->groupIndex == 1) lastOfGroup1 = int(i);
    race->Restart(lastOfGroup1);
    EXPECT_EQ(mode->Stage().StartGroup(), 0);
    EXPECT_EQ(race->RoadGrids()->size(), grids.size());  // no revive grid
    EXPECT_EQ(race->GetStartPos(), start);
    EXPECT_FLOAT_EQ(race->DefaultFinishLength(), 0);
}

TEST_F(RaceFlowTest, TheReviveOfferFollowsTheLevelRangesAndTheProgress) {
    // Rows are split by semicolons and hold lowest level, highest level and the progress needed.
    // "bad" and "5,6" do not have three numbers and are dropped, which leaves two rows.
    const auto table = NormalRaceMode::ParseReviveData("1,10,30;bad;11,50,50;5,6");
    ASSERT_EQ(table.size(), 2u);
    struct Case {
        int level, progress;
        bool offered;
    };
    // All bounds are inclusive: level 5 needs 30, so 29 fails and 30 passes, and level 50 still
    // belongs to the second row. Level 60 lies in no row, so even full progress brings no offer.
    for (const Case& c : {Case{5, 29, false}, Case{5, 30, true}, Case{11, 49, false}, Case{50, 100, true},
                          Case{60, 100, false}}) {
        SCOPED_TRACE(c.level * 1000 + c.progress);
        EXPECT_EQ(NormalRaceMode::CanReviveAt(table, c.level, c.progress), c.offered);
    }
}

TEST_F(RaceFlowTest, AStartPlacesThePlayerCarWithItsEffectsAndTheLevelsTopSpeed) {
    struct Case {
        int level;
        float speed;
    };
    const float minSpeed = ConfKey::GetFloat(ConfKey::min_speed);
    // Level 1 lies below the adaptive range (its row's speed), level 5 is the range's first race.
    for (const Case& c : {Case{1, ConfigMgr::GetInstance().GetRoad(1).speedmax}, Case{5, minSpeed}}) {
        SCOPED_TRACE(c.level);
        Player().iMapLevel = c.level;
        // Clears the last speed, so the adaptive case has no earlier race to build on and must
        // begin at min_speed.
        Player().fLastSpeed = 0;
        race->StartNormal();
        RaceCarMgr& cars = RaceCarMgr::Instance();
        CarControl* car = cars.GetCurCar();
        ASSERT_NE(car, nullptr);
        EXPECT_TRUE(Near(car->GetGameObject().GetTransform().Position(), race->GetStartPos()));
        EXPECT_FLOAT_EQ(cars.PlayerCarMaxSpeed(), c.speed);
        auto* fx = car->GetGameObject().GetComponent<RaceCarEffects>();
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->Wheels().size(), 4u);
        // Pickups are collected by their distance to this object, so it must be the car the race
        // just made and not one from the previous round of the loop.
        EXPECT_EQ(SceneObjMgr::Instance().PlayerCarObject(), &car->GetGameObject());
        EXPECT_EQ(CarRaceQuery::MapLevel(), c.level);
        EXPECT_TRUE(Near(CarRaceQuery::StartPos(), race->GetStartPos()));
        race->Stop();
    }
}

TEST_F(RaceFlowTest, ATestBuildDrivesItsLevelsWithAnAICarThatLeavesAtEachFinish) {
    // The flag is read when the race starts, so it has to be set first. It is shared by the whole
    // process and is reset at the end.
    StartupFlags::Get().isTest = true;
    game->AddTimerHost();
    // Puts the real countdown in place of the noting page for this test.
    RacePages::Register(RacePages::UICountDown, [] { return std::make_unique<UICountDown>(); });
    Player().iMapLevel = 1;
    eng::LogCapture log;
    race->StartNormal();
    RaceCarMgr& cars = RaceCarMgr::Instance();
    // There is one start for both rounds. The second round's car exists only because the first
    // one's finish moved the race on to level 2.
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE(level);
        // The cast gives null for any other kind of car, so the check below proves the type and
        // not just that a car is there.
        auto* car = dynamic_cast<CarAIControl*>(cars.GetCurCar());
        ASSERT_NE(car, nullptr);  // an AI car in the player slot
        EXPECT_EQ(car->CurDesc().ID, Player().iCurUsedCarId);
        EXPECT_TRUE(Near(car->GetTransform().Position(), race->GetStartPos()));
        EXPECT_TRUE(Near(car->GetTransform().Forward(), {0, 0, -1}));
        EXPECT_EQ(CarRaceQuery::MapLevel(), level);
        // No countdown and nobody presses: the car drives the level by itself, and its finish
        // starts the next.
        const eng::Ref<CarAIControl> driven(car);
        // Stops stepping as soon as the level changes and gives up at the limit of 60, in which
        // case the message tells where the car got stuck.
        ASSERT_TRUE(game->StepUntil([&] { return CarRaceQuery::MapLevel() == level + 1; }, 60))
            << "the car stopped in state " << int(car->State()) << " at z "
            << car->GetTransform().Position().z;
        ASSERT_TRUE(driven);
        EXPECT_NE(cars.GetCurCar(), driven.Get());
        // The finished car left the race; none of the player's finish steps ran for it.
        EXPECT_TRUE(driven->isInvailAI());
        EXPECT_FALSE(driven->GetGameObject().ActiveSelf());
        EXPECT_FALSE(cars.isFinish());
    }
    EXPECT_EQ(log.Count("UnitFinishMap"), 0u);
    race->Stop();
    StartupFlags::Get().isTest = false;
}

TEST_F(RaceFlowTest, WithTheDebugSwitchAGroundPlaneSpansTheTrackInItsGroundColourUntilTheStop) {
    Player().iMapLevel = 3;
    race->StartNormal();
    EXPECT_EQ(race->CurRaceMode()->SceneBottom(), nullptr);  // not without the debug switch
    race->Stop();

    StartupFlags::Get().isDebug = true;
    race->StartNormal();
    eng::GameObject* plane = race->CurRaceMode()->SceneBottom();
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(plane->ActiveSelf());
    const glm::vec3 finish = race->RoadGrids()->back()->roadTrans->GetTransform().Position();
    // The plane is centred halfway between the origin and the finish and lies 8 below it. A finish
    // at (0, 0, -200) would put the centre at (0, -8, -100).
    EXPECT_TRUE(Near(plane->GetTransform().Position(), glm::vec3(finish.x / 2, -8, finish.z / 2)));
    // This makes the square's diagonal twice the distance to the finish, so the track fits
    // whichever way it turns. For a distance of 100 the side is 200 / 1.414, about 141.4.
    const float side = 2 * glm::length(finish) / std::sqrt(2.0f);
    EXPECT_NEAR(plane->GetTransform().LocalScale().x, side, 1e-3f);
    EXPECT_NEAR(plane->GetTransform().LocalScale().z, side, 1e-3f);
    EXPECT_NEAR(plane->GetTransform().LocalScale().y, 2 * 0.05f, 1e-5f);  // twice the piece's own height
    const SceneColorCfg c = ConfigMgr::GetInstance().GetSceneColor(race->GetRoadDesc(3).sceneColor);
    const glm::vec4 colour = plane->GetComponentInChildren<eng::MeshRenderer>()->GetMaterial().color;
    // The table holds channels from 0 to 255 while the material takes 0 to 1.
    EXPECT_NEAR(colour.r, c.groundR / 255.0f, 1e-5f);
    EXPECT_NEAR(colour.b, c.groundB / 255.0f, 1e-5f);
    EXPECT_EQ(colour.a, 0.0f);
    // Drawn all the same: the piece's material is opaque.
    EXPECT_TRUE(plane->GetComponentInChildren<eng::MeshRenderer>()->GetMaterial().opaque);
    // Watches the plane past the stop; the step after it lets the destruction take effect before
    // the Ref is tested.
    const eng::Ref<eng::GameObject> kept(plane);
    race->Stop();
    game->Step(1);
    EXPECT_FALSE(kept);  // destroyed with the track's clear
    StartupFlags::Get().isDebug = false;
}
