// The ranking of the cars of a match race by their race time and whether the player is first.
#include <gtest/gtest.h>

#include <memory>

#include "race/car/RaceCarMgr.h"
#include "tests/common/GameHarness.h"

namespace {

class AICarStandIn : public CarControl {
public:
    bool isAI() const override { return true; }
};

class RaceRankTest : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<GameHarness>(); }
    void TearDown() override { game.reset(); }

    template <class T = CarControl>
    CarControl* Car(bool finished, float time) {
        CarControl* car = eng::GameObject::Create("Car")->AddComponent<T>();
        car->InitRaceTime();
        car->CurCarRaceTime()->CurCarState = finished ? CarState::Finish : CarState::Move;
        car->CurCarRaceTime()->m_FinishTime = time;
        return car;
    }

    std::unique_ptr<GameHarness> game;
};

TEST_F(RaceRankTest, CompareRaceRank) {
    struct Case {
        bool aDone;
        float aTime;
        bool bDone;
        float bTime;
        bool aFirst, bFirst;
    };
    const Case cases[] = {
        {true, 50, false, 10, true, false},   // a finished car ranks before a running one
        {false, 60, true, 30, false, true},   //
        {true, 30, true, 40, true, false},    // two finished: the smaller time
        {false, 30, false, 40, false, true},  // two running: the one that has run longer
        {true, 30, true, 30, false, false},   // equal times compare equal
    };
    for (const Case& c : cases) {
        CarControl* a = Car(c.aDone, c.aTime);
        CarControl* b = Car(c.bDone, c.bTime);
        EXPECT_EQ(RaceCarMgr::CompareRaceRank(*a, *b), c.aFirst);
        EXPECT_EQ(RaceCarMgr::CompareRaceRank(*b, *a), c.bFirst);
    }
}

TEST_F(RaceRankTest, PlayerIsFirstOnlyWhenFinishedAheadOfTheAICars) {
    RaceCarMgr& mgr = RaceCarMgr::Instance();
    EXPECT_FALSE(mgr.IsPlayerFirst());  // no ranking list
    struct Case {
        bool playerDone;
        float playerTime;
        bool aiDone;
        float aiTime;
        bool first;
    };
    const Case cases[] = {
        {false, 40, false, 10, false},  // not finished: never first, even ahead of a dying AI car
        {true, 40, false, 45, true},
        {true, 40, true, 38, false},  // the AI car finished in less time
        {true, 40, true, 42, true},   // the AI car finished first but took longer
    };
    for (const Case& c : cases) {
        mgr.CurRaceCarList() = {Car(c.playerDone, c.playerTime), Car<AICarStandIn>(c.aiDone, c.aiTime)};
        EXPECT_EQ(mgr.IsPlayerFirst(), c.first);
    }
}

}  // namespace
