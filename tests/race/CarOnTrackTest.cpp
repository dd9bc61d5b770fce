// The player car on small built stage tracks: driving along a grid and over a seam, falling off
// at a turn, drifting through one, hitting an obstacle, crossing the finish; and what the race
// does once it is decided. A track that cannot be built is refused before the countdown, and a
// car with no road under it falls.
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/ConfigMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "data/TableReader.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "foundation/GuideHooks.h"
#include "race/car/CarControl.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/RaceMgr.h"
#include "race/world/CameraMgr.h"
#include "race/world/RaceLayers.h"
#include "race/world/RacePages.h"
#include "tests/race/RaceWorldFixture.h"
#include "ui/TipsMgr.h"
#include "ui/UIPage.h"

namespace {
// The pages the race opens, as (name, data) in opening order.
struct PageLog {
    std::vector<std::pair<std::string, std::any>> shown;
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& s : shown) n += s.first == name ? 1 : 0;
        return n;
    }
};

// A page without a template that writes down every show.
class ProbePage : public UIPage {
public:
    explicit ProbePage(PageLog* log)
        : UIPage(UIPageType::PopUp, UIShowMode::DoNothing, UIColliderMode::None), m_log(log) {}
    void Active() override {
        UIPage::Active();
        m_log->shown.emplace_back(name, m_data);
    }

private:
    PageLog* m_log;
};

class CarOnTrackTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    // The game scene's world and race manager over the fixture levels (read before the race
    // manager reads any level).
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        game->LoadTables();
        UseFixtureLevel();
        GameWorld::Build();
        eng::GameObject::Create("RaceMgr")->AddComponent<RaceMgr>();
        game->Step(1);
        for (const char* name : {RacePages::UICountDown, RacePages::UIEndFight, RacePages::UIResurgence,
                                 RacePages::UIPlayEffect})
            RacePages::Register(name, [this] { return std::make_unique<ProbePage>(&pages); });
        PlayerData& pd = PlayerDataHolder::Get();
        pd.iGuideId = GuideId::Complete;
        race = RaceMgr::Inst();
    }
    static void UseTable(const std::string& name, const std::string& text) {
        TableReader::RemoveTable(name);
        TableReader::LoadFromText(text, name);
    }
    // Level 1: grid 1 (48 long) and grid 2 (36) run toward -Z with a seam between them, then the
    // track turns onto grid 3 toward -X; all 14 wide. `straight` leaves grid 3 out: the finish
    // follows grid 2.
    static void UseFixtureLevel(bool straight = false) {
        UseTable("grid",
                 "id\tresId\tdir\talign\tlength\twidth\theight\tliftHeight\tblock\n"
                 "1\t1\t0\t0\t48\t14\t0\t0\t0\n"
                 "2\t1\t0\t0\t36\t14\t0\t0\t0\n"
                 "3\t1\t1\t0\t48\t14\t0\t0\t0\n");
        UseTable("gridgroup",
                 "id\tdesc\tshowInEditor\tblock1\tblock2\tblock3\tsceneObjID\n" +
                     std::string(straight ? "1\tstraight\t1\t1\t2\t\t0\n" : "1\tturn\t1\t1\t2\t3\t0\n"));
        UseTable("road",
                 "ID\treward\tdiamonds\tcarreward\tsceneColor\tspeedmax\tblock1\tweather\tstyle\tAISpeedAddPe"
                 "rcent\n"
                 "1\t100\t3\t1\t1\t16\t1\t1\t1\t1,1\n");
        ConfigMgr::ResetForTests();  // no row read before stays cached
    }
    // Starts a stage race at `level`; the car sits on the road through one frame (as it does in
    // the countdown) and then drives.
    CarControl* Start() {
        PlayerDataHolder::Get().iMapLevel = 1;
        race->StartNormal();
        game->Step(1);
        RaceCarMgr::Instance().StartPlayAll();
        return RaceCarMgr::Instance().GetCurCar();
    }
    // Frames until `done` or `seconds`; every state the car passed through, in order.
    template <class F>
    std::vector<CarState> DriveUntil(CarControl* car, F&& done, float seconds) {
        std::vector<CarState> seen{car->State()};
        for (int i = 0; i < int(seconds / kDt) && !done(); ++i) {
            game->Step(1);
            if (car->State() != seen.back()) seen.push_back(car->State());
        }
        return seen;
    }

    eng::GameObject* Obj(const std::string& root) { return game->Rt().FindRoot(root); }

    std::unique_ptr<GameHarness> game;
    RaceMgr* race = nullptr;
    PageLog pages;
};

TEST_F(CarOnTrackTest, AStraightDriveAlongAGridAndOverTheSeamNeverFlies) {
    CarControl* car = Start();
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->State(), CarState::Move);
    const auto seen = DriveUntil(
        car, [&] { return car->position().z < -82; }, 10);
    EXPECT_EQ(seen, std::vector<CarState>{CarState::Move});
    EXPECT_LT(car->position().z, -82);  // past the seam at -48, still on grid 2
}

// Damaged tables that lay out no road under the start: grids whose "gridres" row is missing,
// a piece row that names the gap, a group of no grid. The race is refused before the car is
// placed: logged, the tip said, no countdown, no race running and no piece left out.
TEST_F(CarOnTrackTest, ATrackThatCannotBeBuiltIsRefusedBeforeTheCountdown) {
    const std::string grids = "id\tresId\tdir\talign\tlength\twidth\theight\tliftHeight\tblock\n";
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"no gridres row",
         [&] { UseTable("grid", grids + "1\t999\t0\t0\t48\t14\t0\t0\t0\n2\t999\t0\t0\t36\t14\t0\t0\t0\n"); }},
        {"the piece is the gap",
         [] {
             UseTable("gridres", "id\tname\tlength\twidth\n0\tundefined\t12\t12\n1\tundefined\t12\t12\n");
         }},
        {"a group without grids",
         [] {
             UseTable("gridgroup",
                      "id\tdesc\tshowInEditor\tblock1\tblock2\tblock3\tsceneObjID\n1\tnone\t1\t\t\t\t0\n");
         }},
    };
    std::ifstream packaged(std::string(DRIFT_SOURCE_DIR) + "/assets/Data/gridres.txt");
    const std::string gridres((std::istreambuf_iterator<char>(packaged)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(gridres.empty());
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        UseTable("gridres", gridres);
        UseFixtureLevel();
        damage();
        ConfigMgr::ResetForTests();
        TipsMgr::Instance().IsPlayTween = false;
        TipsMgr::Instance().list = {};
        eng::LogCapture log;
        PlayerDataHolder::Get().iMapLevel = 1;
        race->StartNormal();
        game->Step(1);
        EXPECT_TRUE(log.Contains("the track cannot be raced")) << name;
        EXPECT_EQ(TipsMgr::Instance().list.key, "TrackUnavailable");
        EXPECT_FALSE(race->IsPlaying);
        EXPECT_EQ(pages.Count(RacePages::UICountDown), 0);
        const CarControl* car = RaceCarMgr::Instance().GetCurCar();
        EXPECT_TRUE(!car || !IsRunningState(car->State()));
        for (const auto& piece : race->gridBuffer().DataList()) EXPECT_FALSE(piece && piece->ActiveSelf());
    }
}

// The road's pieces gone before the car first touched them: the car, which takes the road under
// it on trust at the start, looks and finds none, flies off and falls; the race ends as a loss.
TEST_F(CarOnTrackTest, ACarWithNoRoadUnderItFallsAndTheRaceEnds) {
    PlayerDataHolder::Get().iMapLevel = 1;
    race->StartNormal();
    for (const auto& piece : race->gridBuffer().DataList())
        if (piece) piece->SetActive(false);
    game->Step(1);
    RaceCarMgr::Instance().StartPlayAll();
    CarControl* car = RaceCarMgr::Instance().GetCurCar();
    ASSERT_NE(car, nullptr);
    const int fails = PlayerDataHolder::Get().MapFailCount;
    const auto seen = DriveUntil(
        car, [&] { return car->State() == CarState::Invalid; }, 10);
    EXPECT_EQ(seen, (std::vector<CarState>{CarState::Move, CarState::Fly, CarState::Invalid}));
    EXPECT_EQ(car->LastState(), CarState::Die);
    EXPECT_EQ(PlayerDataHolder::Get().MapFailCount, fails + 1);
    EXPECT_FALSE(race->IsPlaying);
    EXPECT_EQ(pages.Count(RacePages::UIEndFight), 1);
}

TEST_F(CarOnTrackTest, NoInputAtATurnFliesOffAndDiesAboutTwoSecondsLater) {
    CarControl* car = Start();
    ASSERT_NE(car, nullptr);
    DriveUntil(
        car, [&] { return car->isFly(); }, 10);
    ASSERT_TRUE(car->isFly());
    EXPECT_LT(car->position().z, -83);  // off the end of grid 2
    const int fails = PlayerDataHolder::Get().MapFailCount;
    float flown = 0;
    while (car->isFly() && flown < 5) {
        game->Step(1);
        flown += kDt;
    }
    EXPECT_NEAR(flown, CarControl::kCheckDieDeltaTime, 0.1f);
    // Without a revive offer the death is the lost race at once: one more failure, the race
    // stopped, the car parked and the end page opened for a loss.
    EXPECT_EQ(car->LastState(), CarState::Die);
    EXPECT_EQ(car->State(), CarState::Invalid);
    EXPECT_EQ(PlayerDataHolder::Get().MapFailCount, fails + 1);
    EXPECT_FALSE(race->IsPlaying);
    ASSERT_EQ(pages.Count(RacePages::UIEndFight), 1);
    EXPECT_FALSE(std::any_cast<bool>(pages.shown.back().second));
    EXPECT_EQ(pages.Count(RacePages::UIResurgence), 0);
}

TEST_F(CarOnTrackTest, APressTimedThroughTheTurnEndsInMoveOnTheNextGrid) {
    CarControl* car = Start();
    ASSERT_NE(car, nullptr);
    ASSERT_GT(car->DriftControl, 0);
    // The turn is a quarter arc of radius speed x control: pressed there, it ends in the middle
    // of grid 3 (z -70 .. -84).
    const float radius = car->MoveSpeed * car->DriftControl;
    DriveUntil(
        car, [&] { return car->position().z <= -77 + radius; }, 10);
    ASSERT_EQ(car->State(), CarState::Move);
    RaceCarMgr::Instance().OnPress();
    const auto turn = DriveUntil(
        car, [&] { return car->State() == CarState::Move; }, 5);
    EXPECT_EQ(turn, (std::vector<CarState>{CarState::DriftLeft, CarState::Move}));
    // Straight on toward -X along grid 3, the button still held.
    const float z = car->position().z;
    const auto after = DriveUntil(
        car, [] { return false; }, 1.5f);
    EXPECT_EQ(after, std::vector<CarState>{CarState::Move});
    EXPECT_LT(car->position().x, -14);
    EXPECT_NEAR(car->position().z, z, 0.5f);
    EXPECT_GT(car->position().z, -84);
    EXPECT_LT(car->position().z, -70);
}

TEST_F(CarOnTrackTest, AnObstacleGivesWaitDieThenDie) {
    UseFixtureLevel(true);
    CarControl* car = Start();
    ASSERT_NE(car, nullptr);
    eng::GameObject* block = eng::GameObject::Create("Block");
    block->SetLayer(RaceLayers::kObstacle);
    block->GetTransform().SetPosition({-7, 0, -30});
    block->AddComponent<eng::BoxCollider>()->SetSize({4, 2, 1});
    const auto seen = DriveUntil(
        car, [&] { return car->isDie(); }, 10);
    EXPECT_EQ(seen, (std::vector<CarState>{CarState::Move, CarState::WaitDie, CarState::Invalid}));
    EXPECT_EQ(car->LastState(), CarState::Die);  // and the lost race at once
    EXPECT_GT(car->position().z, -31);
}

TEST_F(CarOnTrackTest, TheFinishIsEnteredOnceAndSwingsTheCameraOnceAndLaterStatesAreRefused) {
    UseFixtureLevel(true);
    CarControl* car = Start();
    ASSERT_NE(car, nullptr);
    PlayerDataHolder::Get().MapFailCount = 3;
    const auto seen = DriveUntil(
        car, [&] { return car->isFinish(); }, 10);
    EXPECT_EQ(seen, (std::vector<CarState>{CarState::Move, CarState::Finish}));
    EXPECT_EQ(PlayerDataHolder::Get().MapFailCount, 0);
    game->Step(1);
    ASSERT_NE(CameraMgr::Inst(), nullptr);
    EXPECT_TRUE(CameraMgr::Inst()->isVictoryStart);
    // Nothing moves the car out of its finish: no state, no button, no fall.
    for (CarState s : {CarState::Move, CarState::DriftLeft, CarState::DriftRight, CarState::Fly,
                       CarState::Die, CarState::WaitDie}) {
        EXPECT_FALSE(car->SetState(s));
        EXPECT_TRUE(car->isFinish());
    }
    RaceCarMgr::Instance().OnPress();
    RaceCarMgr::Instance().OnRelease();
    EXPECT_TRUE(car->isFinish());
    // It rolls to a stop past the line, off the end of the track, and stays finished.
    const auto rest = DriveUntil(
        car, [] { return false; }, CarControl::kVictoryWait - 0.1f);
    EXPECT_EQ(rest, std::vector<CarState>{CarState::Finish});
    EXPECT_EQ(pages.Count(RacePages::UIPlayEffect), 0);
    game->StepSeconds(0.2);
    EXPECT_EQ(pages.Count(RacePages::UIPlayEffect), 1);
    // The won race ends once the effect has shown: stopped, the car parked, the end page opened
    // for a win.
    game->StepSeconds(CarControl::kVictoryShowWait + 0.1);
    EXPECT_EQ(pages.Count(RacePages::UIPlayEffect), 1);
    ASSERT_EQ(pages.Count(RacePages::UIEndFight), 1);
    EXPECT_TRUE(std::any_cast<bool>(pages.shown.back().second));
    EXPECT_FALSE(race->IsPlaying);
    EXPECT_EQ(car->State(), CarState::Invalid);
}

TEST_F(CarOnTrackTest, TheTutorialRaceIsToldWhenTheCarReachesEachTurnPoint) {
    std::vector<bool> told;
    GuideHooks::Get().Second = [&](bool isDown) { told.push_back(isDown); };
    PlayerDataHolder::Get().iGuideId = GuideId::Guide02;
    CarControl* car = Start();
    ASSERT_NE(car, nullptr);
    // The one turn point is where the middle of grid 2 meets the middle of grid 3, (-7, 0, -77):
    // within 12 units of the car on x = -7 from z = -65 on.
    DriveUntil(
        car, [&] { return car->position().z < -64; }, 10);
    EXPECT_TRUE(told.empty());
    DriveUntil(
        car, [&] { return car->position().z < -70; }, 10);
    EXPECT_EQ(told, std::vector<bool>{true});  // a press at the first (even) point, once
    GuideHooks::Get().Second = nullptr;
}

}  // namespace
