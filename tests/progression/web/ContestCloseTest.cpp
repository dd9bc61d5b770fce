// What the contest's close does with the partner's counts, case by case: grants, the chip balance
// floored at 0, and when the join count and the join state change.
#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "progression/web/ContestClose.h"
#include "tests/common/GameHarness.h"

TEST(ContestCloseTest, TheCountsDecideWhatChanges) {
    GameHarness game;  // the context the player state's messages go through
    struct Case {
        const char* name;
        int join, chip, diamond;
        int diamonds, chips, joinCount, joinState, flown;
    } cases[] = {
        // starting from 100 diamonds, 3 chips, 4 joins, join state 0
        {"all reported", 2, 5, 30, 130, 0, 2, 1, 30},
        {"nothing reported", 0, 0, 0, 100, 3, 4, 0, 0},
        {"chips spent without a join", 0, 2, 0, 100, 1, 4, 1, 0},
        {"diamonds without a join", 0, 0, 7, 107, 3, 4, 1, 7},
        {"negative counts grant nothing", -1, -5, -30, 100, 3, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData p;
        p.iOwnDiamond = 100;
        p.iAdCoin = 3;
        p.join_count = 4;
        int joinState = 0;
        EXPECT_EQ(ContestClose::Apply(p, joinState, c.join, c.chip, c.diamond), c.flown);
        EXPECT_EQ(p.iOwnDiamond, c.diamonds);
        EXPECT_EQ(p.iAdCoin, c.chips);
        EXPECT_EQ(p.join_count, c.joinCount);
        EXPECT_EQ(joinState, c.joinState);
    }
}
