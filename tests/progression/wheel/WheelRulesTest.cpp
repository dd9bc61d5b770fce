// The prize wheel's rules without its pages: the draw at the sector boundaries and over many
// seeded draws against the odds the odds page prints, the tables that stop the wheel, the turn
// onto the drawn sector, the free-spin catch-up after time away and the time until the stock is
// full.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/Services.h"
#include "progression/SpinRecovery.h"
#include "progression/wheel/SpinTimeHelper.h"
#include "progression/wheel/WheelRules.h"
#include "tests/common/GameHarness.h"

namespace {

// Prize rows with just an id and a weight. Ids run from 1 in table order, which lets the tests
// below name a prize by its place.
std::vector<PrizeCfg> Weights(const std::vector<int>& weights) {
    std::vector<PrizeCfg> rows;
    for (size_t i = 0; i < weights.size(); ++i) {
        PrizeCfg p;
        p.ID = int(i) + 1;
        p.weight = weights[i];
        rows.push_back(p);
    }
    return rows;
}

}  // namespace

TEST(WheelRulesTest, DrawsAtTheSectorBoundariesLandOnTheSectorTheOddsGiveThem) {
    // 10/20/30/20/10/10: prize 1 owns the draws 0..9, prize 2 10..29, ..., prize 6 90..99.
    const std::vector<PrizeCfg> sectors = Weights({10, 20, 30, 20, 10, 10});
    // A draw belongs to the first prize whose running sum of weights is above it. The sums are 10,
    // 30, 60, 80, 90, 100, so 59 is still prize 3 and 60 is prize 4.
    const std::pair<int, int> cases[] = {{0, 1},  {9, 1},  {10, 2}, {11, 2}, {29, 2}, {30, 3},
                                         {59, 3}, {60, 4}, {80, 5}, {89, 5}, {90, 6}, {99, 6}};
    for (const auto& [draw, prize] : cases) EXPECT_EQ(WheelRules::PickPrize(sectors, draw), prize) << draw;
    // Draws run from 0 to the sum minus 1. Anything outside gives 0, which is no prize, since ids
    // start at 1.
    EXPECT_EQ(WheelRules::PickPrize(sectors, 100), 0);
    EXPECT_EQ(WheelRules::PickPrize(sectors, -1), 0);
    // A last prize of weight 1 has its one draw; a weight-0 sector none.
    EXPECT_EQ(WheelRules::PickPrize(Weights({99, 1}), 99), 2);
    // The sums are 5, 5, 10: draw 5 is not below prize 2's sum, so it passes on to prize 3.
    EXPECT_EQ(WheelRules::PickPrize(Weights({5, 0, 5}), 5), 3);
}

TEST(WheelRulesTest, HundredThousandSeededDrawsMatchThePrintedOddsWithinOnePercent) {
    GameHarness game;
    game.LoadTables();
    struct Case {
        const char* name;
        std::vector<PrizeCfg> sectors;
    };
    const std::vector<Case> cases = {
        {"packaged", WheelRules::Sectors(ConfigMgr::GetInstance().GetPrizeList())},
        {"sum 7", Weights({3, 1, 1, 1, 0, 1})},
        {"weight 1 last", Weights({99, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hint count is set to match and the price is valid, so the weights alone decide
        // whether this passes.
        ASSERT_EQ(WheelRules::CheckTables(c.sectors, c.sectors.size(), 10), "");
        // A new source for each case, so that its draws do not depend on the cases before it.
        eng::RandomSource random(20260301);
        // Indexed by prize number, with slot 0 for draws that gave no prize.
        std::vector<int> hits(c.sectors.size() + 1, 0);
        constexpr int kDraws = 100000;
        for (int i = 0; i < kDraws; ++i) ++hits[size_t(WheelRules::Draw(c.sectors, random))];
        EXPECT_EQ(hits[0], 0);
        const std::int64_t sum = WheelRules::WeightSum(c.sectors);
        for (size_t k = 0; k < c.sectors.size(); ++k) {
            // stod stops at the percent sign, so "14.3%" reads as 14.3.
            const double printed = std::stod(WheelRules::OddsText(c.sectors[k].weight, sum));
            const double drawn = 100.0 * hits[k + 1] / kDraws;
            // The tolerance is one percentage point. With 100000 draws the spread is at most about
            // 0.16 points and the printed rounding adds up to 0.05, so a correct draw stays well
            // inside.
            EXPECT_NEAR(drawn, printed, 1.0) << "prize " << k + 1;
            // The tolerance alone would accept a 1% prize that is never drawn, so each prize with
            // a weight must also come up at least once.
            if (c.sectors[k].weight > 0) {
                EXPECT_GT(hits[k + 1], 0) << "prize " << k + 1;
            }
        }
    }
}

// Odds are rounded to one decimal, and a whole number is printed without it. A sum of 0 prints
// "0%" instead of dividing by it.
TEST(WheelRulesTest, OddsArePrintedAsEachWeightsShareOfTheSum) {
    EXPECT_EQ(WheelRules::OddsText(25, 100), "25%");
    EXPECT_EQ(WheelRules::OddsText(5, 100), "5%");
    EXPECT_EQ(WheelRules::OddsText(1, 8), "12.5%");
    EXPECT_EQ(WheelRules::OddsText(1, 3), "33.3%");
    EXPECT_EQ(WheelRules::OddsText(2, 3), "66.7%");
    EXPECT_EQ(WheelRules::OddsText(0, 7), "0%");
    EXPECT_EQ(WheelRules::OddsText(3, 0), "0%");
}

TEST(WheelRulesTest, TablesThatCannotMakeAFairDrawStopTheWheelAndOnlySixSectorsAreUsed) {
    struct Case {
        std::vector<int> weights;
        size_t hints;
        int cost;
        const char* reason;  // part of the reason, "" when the wheel spins
    };
    // A negative weight is refused even when the sum stays positive, as in 10 - 5 + 10 = 15. A
    // weight of 0 is accepted as long as another prize has one above 0, and a price of 1 is
    // enough.
    const Case cases[] = {
        {{}, 6, 10, "no rows"},      {{10, -5, 10}, 3, 10, "weight -5"},
        {{0, 0}, 2, 10, "sum to 0"}, {{10, 10}, 2, 0, "is 0"},
        {{10, 10}, 2, -3, "is -3"},  {{10, 10, 10}, 2, 10, "2 rows for 3 prizes"},
        {{10, 10, 10}, 3, 1, ""},    {{0, 1}, 2, 10, ""},
    };
    for (const Case& c : cases) {
        const std::string why = WheelRules::CheckTables(Weights(c.weights), c.hints, c.cost);
        // An empty reason asks for an empty answer; it must be compared whole, because searching
        // for "" would succeed in any text.
        if (*c.reason == 0) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
    }
    const std::vector<PrizeCfg> eight = Weights({1, 1, 1, 1, 1, 1, 1, 1});
    // Rows past the sixth are dropped, while a shorter table keeps its own number of sectors.
    EXPECT_EQ(WheelRules::Sectors(eight).size(), 6u);
    EXPECT_EQ(WheelRules::Sectors(Weights({1, 2})).size(), 2u);
}

TEST(WheelRulesTest, TheTurnEndsTwoFullTurnsOnTheDrawnSectorInOneAndAHalfSeconds) {
    EXPECT_FLOAT_EQ(WheelRules::FinalAngle(1, 6), 720);
    // Two turns plus the sectors before the prize: 720 + 5 x 60 = 1020.
    EXPECT_FLOAT_EQ(WheelRules::FinalAngle(6, 6), 1020);
    EXPECT_FLOAT_EQ(WheelRules::TurnSeconds(6), 1.5f);
    EXPECT_FLOAT_EQ(WheelRules::TurnSeconds(2), 1.5f);
    EXPECT_FLOAT_EQ(WheelRules::TurnSeconds(1), 2.0f);
    // Sector k sits where the final angle of prize k + 1 turns it back to the top.
    for (int n : {1, 2, 4, 6})
        for (int k = 0; k < n; ++k) {
            // Sectors count from 0 and prizes from 1. For prize 3 of 4 the disc ends at 720 + 2 x
            // 90 = 900, so sector 2 has to sit at -180, or the same place on the circle.
            const float net =
                std::fmod(WheelRules::FinalAngle(k + 1, n) + WheelRules::SectorAngle(k, n), 360.0f);
            EXPECT_FLOAT_EQ(std::fmod(net + 360.0f, 360.0f), 0.0f) << n << " sectors, sector " << k;
        }
}

TEST(WheelRulesTest, TheCatchUpAddsTheSpinsEarnedAwayUpToThreeAndKeepsTheCountdown) {
    constexpr std::int64_t kI = 1800;
    struct Case {
        const char* name;
        int spins;
        float free;
        std::int64_t elapsed, interval;
        int spinsAfter;
        float freeAfter;
        bool changed;
    };
    // Worked for the first case: of 4500 s away, 1800 end the countdown and give a spin, 1800 more
    // give a second, and the last 900 leave 900 of the next interval. At the cap the countdown is
    // 0. A clock set back restarts the interval without giving a spin, and a countdown that is not
    // a number counts as due.
    const Case cases[] = {
        {"2.5 intervals from empty", 0, 1800, 4500, kI, 2, 900, true},
        {"just under one", 0, 1800, 1799, kI, 0, 1, true},
        {"exactly one", 1, 1800, 1800, kI, 2, 1800, true},
        {"long enough: capped at 3", 0, 600, 100000, kI, 3, 0, true},
        {"one missing, due", 2, 10, 10, kI, 3, 0, true},
        {"already full", 3, 0, 100000, kI, 3, 0, false},
        {"above the cap stays", 5, 0, 100000, kI, 5, 0, false},
        {"countdown left", 1, 1000, 400, kI, 1, 600, true},
        {"clock set back", 1, 1000, -5000, kI, 1, 1800, true},
        {"fractional countdown", 0, 900.5f, 4500, kI, 2, 0.5f, true},
        {"far future in 64 bits", 0, 10, std::int64_t(1) << 40, kI, 3, 0, true},
        {"no interval: nothing", 0, 100, 100000, 0, 0, 100, false},
        {"countdown not a number", 0, std::numeric_limits<float>::quiet_NaN(), 0, kI, 1, 1800, true},
    };
    for (const Case& c : cases) {
        const SpinRecovery::Result r = SpinRecovery::CatchUp(c.spins, c.free, c.elapsed, c.interval);
        EXPECT_EQ(r.spins, c.spinsAfter) << c.name;
        EXPECT_FLOAT_EQ(r.freeTime, c.freeAfter) << c.name;
        // False tells the caller that neither the spins nor the countdown moved, as with a full
        // stock or an interval of 0.
        EXPECT_EQ(r.changed, c.changed) << c.name;
    }
}

TEST(WheelRulesTest, TimeUntilTheStockIsFullCountsTheRunningCountdownAndWholeIntervals) {
    GameHarness game;
    game.LoadTables();  // "SPIN_MaxTimes" 3, "SPIN_MaxIntervalTimes" 1800
    PlayerData& p = PlayerDataHolder::Get();
    // The running countdown covers the first missing spin and each further one adds a whole
    // interval: with 0 spins and 5 s left, 5 + 2 x 1800 = 3605. A stock at or above 3 gives -1,
    // which cannot be mistaken for a time.
    const std::tuple<int, float, float> cases[] = {
        {3, 0, -1}, {4, 0, -1}, {2, 700, 700}, {1, 700, 2500}, {0, 5, 3605}};
    for (const auto& [spins, free, until] : cases) {
        p.SpinRewardNum = spins;
        p.SpinFreeTime = free;
        EXPECT_FLOAT_EQ(SpinTimeHelper::GetAllSpinRecoverTime(), until) << spins;
    }
}
