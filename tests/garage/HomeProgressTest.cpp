// The main page's progress rules without the page: which race entries are open, the experience
// bar and the milestones reported to the ad mediation.
#include "garage/model/HomeProgress.h"
#include "tests/garage/GarageFixture.h"

namespace {

using HomeProgressTest = GarageTest;

TEST_F(HomeProgressTest, TheEndlessAndMatchEntriesOpenAfterTheirStageAndEndlessNeedsATicket) {
    SetConf("endlessOpen", "3");
    SetConf("matchOpen", "5");
    using E = HomeProgress::EndlessEntry;
    struct Case {
        int mapLevel, tickets;
        E endless;
        bool matchLocked;
    };
    // The limits are exclusive: with "endlessOpen" at 3, map level 3 is still locked and 4 is
    // open. The lock is decided before the tickets, so level 1 with five tickets is Locked, while
    // level 4 with none is NoTicket.
    for (Case c : {Case{1, 5, E::Locked, true}, Case{3, 5, E::Locked, true}, Case{4, 0, E::NoTicket, true},
                   Case{4, 1, E::Open, true}, Case{6, 1, E::Open, false}}) {
        SCOPED_TRACE(c.mapLevel);
        Player().iMapLevel = c.mapLevel;
        Player().iCurEndlessNum = c.tickets;
        EXPECT_EQ(HomeProgress::Endless(), c.endless);
        EXPECT_EQ(HomeProgress::MatchLocked(), c.matchLocked);
    }
}

TEST_F(HomeProgressTest, TheLevelBarFillsWithExperienceAndIsFullAtTheTopLevel) {
    const int top = ConfKey::GetInt(ConfKey::RoleLevelMax);
    Player().SetiPlayerLv(2);
    const int target = EarningsMgr::GetUserLevelRow(2).level_up_exp;
    // A target of 1 would halve to 0 in integer division and the bar would be tested empty.
    ASSERT_GT(target, 1);
    Player().iPlayerExp = target / 2;
    HomeProgress::LevelBar bar = HomeProgress::Level();
    EXPECT_EQ(bar.level, 2);
    EXPECT_FALSE(bar.atMax);
    EXPECT_FLOAT_EQ(bar.fill, float(target / 2) / float(target));

    // The experience is still the half target set above, so a full bar here can only come from the
    // level.
    Player().SetiPlayerLv(top);
    bar = HomeProgress::Level();
    EXPECT_TRUE(bar.atMax);
    EXPECT_FLOAT_EQ(bar.fill, 1.0f);
}

TEST_F(HomeProgressTest, MilestonesReportedToTheAdMediation) {
    // Levels 15 and 18 report but their neighbours do not; from 21 the spacing of three no longer
    // holds, as 22 reports too.
    for (int level : {1, 14, 16, 17, 19, 20}) EXPECT_FALSE(HomeProgress::ReportsPlayerLevel(level)) << level;
    for (int level : {15, 18, 21, 22, 40}) EXPECT_TRUE(HomeProgress::ReportsPlayerLevel(level)) << level;
    // The reported cars lie six apart, from 12 to 30; the next car, 31, is silent.
    for (int car : {1, 11, 13, 29, 31}) EXPECT_FALSE(HomeProgress::ReportsCarLevel(car)) << car;
    for (int car : {12, 18, 24, 30}) EXPECT_TRUE(HomeProgress::ReportsCarLevel(car)) << car;
}

}  // namespace
