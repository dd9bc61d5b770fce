// The state refresh of the seven-day cycle: which row is offered and how the day count moves,
// by the server's flag alone.
#include <gtest/gtest.h>

#include "progression/signin/SignInCycle.h"

TEST(SignInCycleTest, TheRefreshMovesTheCountByTheServersFlagAlone) {
    struct Case {
        const char* name;
        int days;
        bool signedToday;
        std::size_t rows;
        int daysAfter;
        bool canSignIn;
        int offered;  // index of the row offered, -1 none
    };
    const Case cases[] = {
        {"a new player", 0, false, 7, 0, true, 0},
        {"signed today: the next day's row", 1, true, 7, 1, false, 1},
        {"state lost, signed on the server", 0, true, 7, 1, false, 1},
        {"day 7 signed today", 7, true, 7, 7, false, 6},
        {"after the seventh sign a new cycle", 7, false, 7, 0, true, 0},
        {"missed days keep the count", 4, false, 7, 4, true, 4},
        {"a short table offers its last row", 5, false, 3, 5, true, 2},
        {"no rows offer nothing", 2, false, 0, 2, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t days = c.days;
        const SignInView view = SignInCycle::Refresh(days, c.signedToday, c.rows);
        EXPECT_EQ(days, c.daysAfter);
        EXPECT_EQ(view.canSignIn, c.canSignIn);
        EXPECT_EQ(view.curIndex ? int(*view.curIndex) : -1, c.offered);
        EXPECT_EQ(SignInCycle::CellCurrent(view, days, c.daysAfter + 1), c.canSignIn);
    }
    DaysLoginCfg row{2, 1, 20000, 40000, 0};
    EXPECT_EQ(SignInCycle::Amount(row, false), 20000);
    EXPECT_EQ(SignInCycle::Amount(row, true), 40000);  // the table's double, not reward x 2
}
