// The adaptive stage speed: where it applies, how it starts, rises and falls, and a range
// setting that is not two numbers.
#include <gtest/gtest.h>

#include <memory>

#include "data/ConfKey.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "race/track/MapNormalSpeed.h"
#include "tests/common/GameHarness.h"

// Checks how the adaptive speed reads and writes the player's stored speed. Each test builds a
// MapNormalSpeed from a range text, minimum, maximum, rise per win and fall per loss, or from the
// packaged settings. GetLevelSpeed and OnRaceResult share fLastSpeed on the global player, so the
// order of calls decides each expected value.
class MapNormalSpeedTest : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<GameHarness>(); }
    PlayerData& Player() { return PlayerDataHolder::Get(); }
    std::unique_ptr<GameHarness> game;
};

// The first call in range returns the minimum, 10, yet stores the row's 12. The next call returns
// that 12 and ignores its own row speed of 8.
TEST_F(MapNormalSpeedTest, TheFirstRaceInRangeRunsAtTheMinimumThenTheStoredSpeed) {
    MapNormalSpeed speed({"5,30", 10, 15, 2, 3});
    EXPECT_FLOAT_EQ(speed.GetLevelSpeed(4, 16), 16);  // outside: the row's speed
    EXPECT_FLOAT_EQ(speed.GetLevelSpeed(31, 16), 16);
    EXPECT_FLOAT_EQ(speed.GetLevelSpeed(5, 12), 10);
    EXPECT_FLOAT_EQ(Player().fLastSpeed, 12);
    EXPECT_FLOAT_EQ(Player().fMaxHistorySpeed, 12);
    EXPECT_FLOAT_EQ(speed.GetLevelSpeed(6, 8), 12);
}

TEST_F(MapNormalSpeedTest, WinsRiseToTheMaximumAndLossesFallToTheMinimum) {
    MapNormalSpeed speed({"5,30", 10, 15, 2, 3});
    Player().fLastSpeed = Player().fMaxHistorySpeed = 10;
    Player().MapFailCount = 0;
    // From 10, wins add 2 each: 12, 14, then 15 rather than 16, because the maximum caps the last
    // step.
    for (float expected : {12.0f, 14.0f, 15.0f}) {
        speed.OnRaceResult(true, 10);
        EXPECT_FLOAT_EQ(Player().fLastSpeed, expected);
    }
    speed.OnRaceResult(false, 10);
    EXPECT_FLOAT_EQ(Player().fLastSpeed, 12);
    // After failures a win goes halfway back to the best speed.
    Player().MapFailCount = 1;
    speed.OnRaceResult(true, 10);
    EXPECT_FLOAT_EQ(Player().fLastSpeed, (Player().fMaxHistorySpeed + 12) / 2);
    // Five losses of 3 could take off 15, more than the whole span from 10 to 15, so the floor
    // must hold.
    for (int i = 0; i < 5; ++i) speed.OnRaceResult(false, 10);
    EXPECT_FLOAT_EQ(Player().fLastSpeed, 10);
    speed.OnRaceResult(true, 40);  // outside the range: untouched
    EXPECT_FLOAT_EQ(Player().fLastSpeed, 10);
}

TEST_F(MapNormalSpeedTest, ARangeWithoutTwoNumbersTurnsTheAdaptationOff) {
    for (const char* scope : {"", "12", "5;30", "a,30"}) {
        SCOPED_TRACE(scope);
        MapNormalSpeed speed({scope, 10, 15, 2, 3});
        Player().fLastSpeed = 0;
        // Level 0 would match a bad text read as the range 0 to 0.
        EXPECT_FALSE(speed.InRange(0));
        EXPECT_FLOAT_EQ(speed.GetLevelSpeed(0, 16), 16);
        EXPECT_FLOAT_EQ(Player().fLastSpeed, 0);
    }
}

TEST_F(MapNormalSpeedTest, ThePackagedRangeKeepsTheSpeedWithinItsBounds) {
    game->LoadConf();
    MapNormalSpeed speed;
    ASSERT_LT(speed.MinMapLevel(), speed.MaxMapLevel());
    const int level = speed.MinMapLevel();
    const float first = speed.GetLevelSpeed(level, 0);
    // Two wins follow each loss, so the speed climbs against the maximum many times.
    for (int i = 0; i < 50; ++i) speed.OnRaceResult(i % 3 != 0, level);
    const float later = speed.GetLevelSpeed(level, 0);
    EXPECT_GE(later, first);
    EXPECT_LE(later, ConfKey::GetFloat(ConfKey::max_speed));
}
