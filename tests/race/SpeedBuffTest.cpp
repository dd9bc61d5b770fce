// The timed speed changes of a race car: the top-speed ramp, the rise-hold-fall boost and how
// slots are reused, restarted and stopped.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec3.hpp>

#include "race/car/SpeedBuff.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Car {
    BuffList buffs;
    float speed = 0;
    glm::vec3 dir{0, 0, -1};
    void Run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kDt)); i < n; ++i) buffs.Tick(kDt, speed, dir);
    }
};

TEST(SpeedBuffTest, RampsEndExactlyOnTheirTarget) {
    struct Case {
        float from, to, time;
    };
    for (const Case c : {Case{0, 20, 0.8f}, Case{28, 18, 0.5f}, Case{10, 10, 0.3f}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        Car car;
        car.speed = c.from;
        car.buffs.AddBuff(BuffType::AddSpeed, c.time, c.from, c.to);
        car.Run(c.time / 2);
        if (c.from != c.to) {
            EXPECT_NEAR(car.speed, (c.from + c.to) / 2, std::fabs(c.to - c.from) * 0.05f);
        }
        car.Run(c.time);
        EXPECT_FLOAT_EQ(car.speed, c.to);
        EXPECT_FALSE(car.buffs.AnyRunning());
    }
}

// A car whose record has no ramp time reaches its top speed at once instead of staying at 0.
TEST(SpeedBuffTest, RampOfNoTimeJumpsToItsTarget) {
    for (float time : {0.0f, -1.0f}) {
        Car car;
        car.buffs.AddBuff(BuffType::AddSpeed, time, 0, 20);
        car.Run(kDt);
        EXPECT_FLOAT_EQ(car.speed, 20);
        EXPECT_FALSE(car.buffs.AnyRunning());
    }
}

TEST(SpeedBuffTest, TwoTopSpeedChangesRunSideBySide) {
    Car car;
    car.buffs.AddBuff(BuffType::AddSpeed, 1, 0, 20);
    car.Run(0.25f);
    car.buffs.AddBuff(BuffType::AddSpeed, 1, car.speed, 10);
    EXPECT_EQ(car.buffs.Slots().size(), 2u);
    car.Run(2);
    EXPECT_FALSE(car.buffs.AnyRunning());
    // A new change after both ended reuses a free slot.
    car.buffs.AddBuff(BuffType::AddSpeed, 1, car.speed, 5);
    EXPECT_EQ(car.buffs.Slots().size(), 2u);
}

// A pad boost rises for its change time, holds its target, falls back and ends on the start speed.
TEST(SpeedBuffTest, BoostRisesHoldsAndReturnsToTheStartSpeed) {
    Car car;
    car.speed = 20;
    car.buffs.AddBuff(BuffType::PingPongSpeed, 0.2f, 20, 26, 1.0f);
    car.Run(0.1f);
    EXPECT_NEAR(car.speed, 23, 0.2f);
    car.Run(0.2f);
    EXPECT_FLOAT_EQ(car.speed, 26);
    car.Run(0.8f);
    EXPECT_FLOAT_EQ(car.speed, 26);  // still holding
    car.Run(0.3f);
    EXPECT_LT(car.speed, 26);
    car.Run(0.5f);
    EXPECT_FLOAT_EQ(car.speed, 20);
    EXPECT_FALSE(car.buffs.AnyRunning());
}

TEST(SpeedBuffTest, SecondBoostRestartsTheRunningOne) {
    Car car;
    car.speed = 20;
    car.buffs.AddBuff(BuffType::PingPongSpeed, 0.2f, 20, 26, 0.5f);
    car.Run(0.6f);
    car.buffs.AddBuff(BuffType::PingPongSpeed, 0.2f, 20, 30, 0.5f);
    ASSERT_EQ(car.buffs.Slots().size(), 1u);
    EXPECT_EQ(car.buffs.Slots()[0].nStage, 1);
    car.Run(0.3f);
    EXPECT_FLOAT_EQ(car.speed, 30);
    car.Run(0.2f);
    EXPECT_FLOAT_EQ(car.speed, 30);  // a fresh hold time: the first one would have ended by now
    car.Run(0.5f);
    EXPECT_FLOAT_EQ(car.speed, 20);
}

TEST(SpeedBuffTest, BoostOfNoChangeTimeJumpsHoldsAndJumpsBack) {
    Car car;
    car.speed = 20;
    car.buffs.AddBuff(BuffType::PingPongSpeed, 0, 20, 25, 0.5f);
    car.Run(kDt);
    EXPECT_FLOAT_EQ(car.speed, 25);
    car.Run(0.3f);
    EXPECT_FLOAT_EQ(car.speed, 25);
    car.Run(0.4f);
    EXPECT_FLOAT_EQ(car.speed, 20);
}

// A ramp under a boost steps in the same frame; stopping everything leaves the speed where it is.
TEST(SpeedBuffTest, StopLeavesTheSpeedWhereItIs) {
    Car car;
    car.speed = 20;
    car.buffs.AddBuff(BuffType::PingPongSpeed, 0.2f, 20, 26, 1);
    car.buffs.AddBuff(BuffType::AddSpeed, 1, 20, 22);
    car.Run(0.5f);
    const float boosted = car.speed;
    EXPECT_GT(boosted, 26);
    car.buffs.StopBuffs(BuffType::Invail);
    EXPECT_FALSE(car.buffs.AnyRunning());
    car.Run(1);
    EXPECT_FLOAT_EQ(car.speed, boosted);
}

TEST(SpeedBuffTest, StopOfOneTypeKeepsTheOthers) {
    Car car;
    car.buffs.AddBuff(BuffType::PingPongSpeed, 0.2f, 20, 26, 1);
    car.buffs.AddBuff(BuffType::AddSpeed, 1, 20, 22);
    car.buffs.StopBuffs(BuffType::PingPongSpeed);
    EXPECT_FALSE(car.buffs.AnyRunning(BuffType::PingPongSpeed));
    EXPECT_TRUE(car.buffs.AnyRunning(BuffType::AddSpeed));
}

TEST(SpeedBuffTest, DirectionChangeRunsItsWholeTime) {
    Car car;
    car.buffs.AddDirBuff(0.5f, {0, 0, -1}, {-1, 0, 0});
    car.Run(0.5f);
    EXPECT_NEAR(car.dir.x, -1, 0.05f);
    EXPECT_NEAR(car.dir.z, 0, 0.05f);
}

}  // namespace
