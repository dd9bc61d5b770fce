// The AI cars of a match race: how many, where they start and which cars they drive; that they
// take every turn of every packaged match level on their own, replay the same race for the same
// seed, never touch the player's drive, and leave the race when they die.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "data/ConfKey.h"
#include "race/car/CarAIControl.h"
#include "race/modes/NormalRaceMode.h"
#include "race/world/RaceLayers.h"
#include "tests/race/MatchRaceFixture.h"

namespace {

TEST(AICarRules, CountByDeviceGrade) {
    struct Case {
        const char* setting;
        int grade, count;
    };
    const Case cases[] = {
        {"2,3,3", 1, 2},   {"2,3,3", 3, 3}, {"1,2", 2, 3},  // not three parts: 3
        {"1,2,3,4", 1, 3}, {"1,x,3", 2, 0},                 // a part that is not a number: 0
        {"", 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " grade " + std::to_string(c.grade));
        EXPECT_EQ(RaceCarMgr::AICarNumFor(c.setting, c.grade), c.count);
    }
}

TEST(AICarRules, StartOffsetsAlternateBesideAndBehindThenAhead) {
    const float d = 3;
    EXPECT_EQ(RaceCarMgr::AIStartOffset(0, d), glm::vec3(3, 0, 3));
    EXPECT_EQ(RaceCarMgr::AIStartOffset(1, d), glm::vec3(-3, 0, -3));
    EXPECT_EQ(RaceCarMgr::AIStartOffset(2, d), glm::vec3(6, 0, 6));
    EXPECT_EQ(RaceCarMgr::AIStartOffset(3, d), glm::vec3(-6, 0, -6));
}

TEST(AICarRules, DriftNormal) {
    EXPECT_EQ(CarAIControl::GetDriftNormal({-1, 0, 0}), glm::vec3(0, 0, -1));
    EXPECT_EQ(CarAIControl::GetDriftNormal({0, 0, -1}), glm::vec3(1, 0, 0));
    const glm::vec3 n = CarAIControl::GetDriftNormal(glm::normalize(glm::vec3(-1, 0, -1)));
    EXPECT_NEAR(n.x, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(n.z, std::sqrt(0.5f), 1e-5f);
}

using AICarTest = MatchRaceTest;

TEST_F(AICarTest, TheAICarsStartAtTheirOffsetsWaitingWithTheirLevelsSpeed) {
    CarControl* player = nullptr;
    game->Rt().Random().Seed(3);
    PlayerDataHolder::Get().iMatchMapLevel = 1;
    PlayerDataHolder::Get().iCurUsedCarId = 4;
    race->StartAINormal();
    player = RaceCarMgr::Instance().GetCurCar();
    ASSERT_NE(player, nullptr);
    const std::vector<CarAIControl*> ai = AICars();
    ASSERT_EQ(int(ai.size()), RaceCarMgr::Instance().GetAICarNum());
    ASSERT_EQ(ai.size(), 3u);  // the harness device is of grade 2
    const float d = ConfKey::GetFloat("AICaDeltaDis");
    for (size_t i = 0; i < ai.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(ai[i]->position(), player->position() + RaceCarMgr::AIStartOffset(int(i), d)));
        EXPECT_EQ(ai[i]->GetAIState(), AIState::Wait);
        EXPECT_EQ(ai[i]->State(), CarState::Invalid);
        const CarAILevelCfg level = ConfigMgr::GetInstance().GetCarAILevel(int(i) + 1);
        EXPECT_FLOAT_EQ(ai[i]->AiAddSpeed(), level.Aispeed);
        EXPECT_FLOAT_EQ(ai[i]->MoveSpeed, player->MoveSpeed + level.Aispeed);
        // The car is the player's plus one of the level's offsets.
        bool offered = false;
        for (const auto& [offset, weight] : level.RandomDict) offered |= ai[i]->CurDesc().ID == 4 + offset;
        EXPECT_TRUE(offered) << ai[i]->CurDesc().ID;
        // The level's boost and pad factors.
        const RoadCfg& road = race->NormalMode()->Stage().LevelCfg();
        EXPECT_FLOAT_EQ(ai[i]->m_BuffSpeedAddParam, road.speedAddPercent);
        EXPECT_FLOAT_EQ(ai[i]->m_BUffSpeedSubParam, road.speedSubPercent);
    }
    // Placed but waiting: a frame on the road changes nothing, the start sets them driving.
    game->Step(3);
    for (CarAIControl* a : ai) EXPECT_EQ(a->State(), CarState::Invalid);
    RaceCarMgr::Instance().StartPlayAll();
    for (CarAIControl* a : ai) {
        EXPECT_EQ(a->State(), CarState::Move);
        EXPECT_NE(a->GetAIState(), AIState::Wait);
    }
}

TEST_F(AICarTest, AnIdAboveTheTopCarIsTheTopCarAndOnlyFreeCarsAreReused) {
    const int top = ConfKey::GetInt(ConfKey::MaxCarLevel);
    RaceCarMgr& mgr = RaceCarMgr::Instance();
    CarAIControl* a = mgr.CreateAICar(top + 5, {-7, 0, -20}, {0, 0, -1});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->CurDesc().ID, top);
    CarAIControl* b = mgr.CreateAICar(top, {-7, 0, -30}, {0, 0, -1});
    EXPECT_NE(a, b);  // a is still racing
    a->LeaveRace();
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    CarAIControl* c = mgr.CreateAICar(top, {-4, 0, -10}, {0, 0, -1});
    EXPECT_EQ(c, a);  // the free car of the same record
    EXPECT_TRUE(c->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Near(c->position(), {-4, 0, -10}));
    EXPECT_EQ(c->GetAIState(), AIState::Wait);
}

class AICarDriveTest : public MatchRaceTest {
public:
    CarControl* GetStart(int level, std::uint64_t seed) { return Start(level, seed); }
    std::vector<CarAIControl*> GetAICars() { return AICars(); }
    RaceMgr* GetRace() { return race; }
};

// Drives a match race with the player car parked (inactive, so it neither moves nor dies) until
// every AI car has finished or left the race; their race times (-1 for a car that did not finish).
// Every obstacle of the laid-out track switched off (its road pieces carry them).
void ClearObstacles(eng::GameObject* o) {
    if (!o) return;
    if (o->Layer() == RaceLayers::kObstacle) o->SetActive(false);
    for (const auto& child : o->Children()) ClearObstacles(child.get());
}

std::vector<float> RunAIAlone(AICarDriveTest& t, GameHarness& game, int level, std::uint64_t seed,
                              std::string* failure, std::string* crashes = nullptr, bool obstacles = true) {
    CarControl* player = t.GetStart(level, seed);
    if (!obstacles) ClearObstacles(game.Rt().FindRoot("MapRoot"));
    player->GetGameObject().SetActive(false);
    const std::vector<CarAIControl*> ai = t.GetAICars();
    auto done = [&] {
        for (CarAIControl* a : ai)
            if (!a->isFinish() && !a->isInvailAI()) return false;
        return true;
    };
    std::vector<bool> hitObstacle(ai.size(), false);
    for (int i = 0; i < 60 * 300 && !done(); ++i) {
        game.Step(1);
        for (size_t k = 0; k < ai.size(); ++k)
            hitObstacle[k] = hitObstacle[k] || ai[k]->State() == CarState::WaitDie;
    }
    std::vector<float> times;
    for (size_t i = 0; i < ai.size(); ++i) {
        std::string* out = hitObstacle[i] && crashes ? crashes : failure;
        if (!ai[i]->isFinish() && out)
            *out += "level " + std::to_string(level) + " car " + std::to_string(i) + " stopped at (" +
                    std::to_string(ai[i]->position().x) + ", " + std::to_string(ai[i]->position().z) + ")\n";
        times.push_back(ai[i]->isFinish() ? ai[i]->CurCarRaceTime()->m_FinishTime : -1.0f);
    }
    t.GetRace()->Stop();
    RaceCarMgr::Instance().ClearAICars();
    return times;
}

// The turns alone: every packaged match level's track with the obstacles of its road pieces
// switched off; every AI car takes every turn and crosses the line.
TEST_F(AICarDriveTest, AICarsAloneTakeEveryTurnOfEveryPackagedMatchLevel) {
    const int levels = ConfKey::GetInt(ConfKey::matchRoadMax);
    ASSERT_GT(levels, 0);
    std::string failures;
    for (int level = 1; level <= levels; ++level)
        RunAIAlone(*this, *game, level, 20 + level, &failures, nullptr, false);
    EXPECT_EQ(failures, "");
}

// With the obstacles the AI cars drive the same way; they do not steer around them, so a car
// whose lane holds one stops there, and that is the only way one fails.
TEST_F(AICarDriveTest, WithObstaclesTheAICarsFailOnlyOnThem) {
    const int levels = ConfKey::GetInt(ConfKey::matchRoadMax);
    std::string failures, crashes;
    int finished = 0, cars = 0;
    for (int level = 1; level <= levels; ++level) {
        const std::vector<float> times = RunAIAlone(*this, *game, level, 20 + level, &failures, &crashes);
        for (float t : times) finished += t > 0 ? 1 : 0;
        cars += int(times.size());
    }
    EXPECT_EQ(failures, "");
    RecordProperty("finished", finished);
    RecordProperty("cars", cars);
    EXPECT_LE(cars - finished, int(std::count(crashes.begin(), crashes.end(), '\n'))) << crashes;
    EXPECT_GT(finished, cars * 3 / 4);
}

TEST_F(AICarDriveTest, TheSameSeedGivesTheSameFinishingTimes) {
    // Each run in a fresh game, as a race replayed from its seed (without the obstacles, so that
    // every car has a finishing time to compare).
    const std::vector<float> first = RunAIAlone(*this, *game, 4, 77, nullptr, nullptr, false);
    TearDown();
    SetUp();
    const std::vector<float> second = RunAIAlone(*this, *game, 4, 77, nullptr, nullptr, false);
    ASSERT_EQ(first.size(), 3u);
    for (float t : first) EXPECT_GT(t, 0);
    EXPECT_EQ(first, second);
}

// The player's drive through a whole race, frame by frame, with the AI cars and without them:
// the same positions, so no AI car ever pushes or blocks the player car.
TEST_F(AICarDriveTest, AICarsNeverTouchThePlayersDrive) {
    auto drive = [&](std::vector<glm::vec3>& track) {
        CarControl* player = Start(2, 5);
        for (int i = 0; i < 60 * 120 && !player->isFinish() && !player->isDie(); ++i) {
            SteerPlayer();
            game->Step(1);
            track.push_back(player->position());
        }
        EXPECT_TRUE(player->isFinish());
        game->StepSeconds(4);  // the race decides and ends
    };
    std::vector<glm::vec3> with, without;
    drive(with);
    ASSERT_EQ(RaceCarMgr::Instance().CurAICarNum(), 3);
    SetConf("AICarNum", "0,0,0");
    drive(without);
    ASSERT_EQ(RaceCarMgr::Instance().CurAICarNum(), 0);
    ASSERT_EQ(with.size(), without.size());
    for (size_t i = 0; i < with.size(); ++i) ASSERT_TRUE(Near(with[i], without[i], 1e-4f)) << "frame " << i;
}

TEST_F(AICarDriveTest, AnAICarBelowTheDeathHeightLeavesTheRace) {
    Start(1, 9);
    CarAIControl* a = AICars().front();
    a->GetTransform().SetPosition({-4, -10.5f, -30});
    game->Step(1);
    EXPECT_TRUE(a->isInvailAI());
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_TRUE(race->IsPlaying);  // the race goes on without it
    EXPECT_EQ(PlayerDataHolder::Get().MultiMapFailCount, 0);
}

}  // namespace
