// The car models' rules on fixture rows: the bonus sums, the paging, the video count, which rows
// a check unlocks, the names the callers use, and the figure's idle cycle on a clock of seconds.
#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "engine/log/Log.h"
#include "progression/carmodels/CarModel.h"
#include "progression/carmodels/CarModelRules.h"

namespace {

CarModelCfg Row(int id, int condition, int value, std::vector<int> types = {},
                std::vector<float> values = {}) {
    CarModelCfg row;
    row.id = id;
    row.openCondition = condition;
    row.openValue = value;
    row.attType = std::move(types);
    row.attValue = std::move(values);
    return row;
}

}  // namespace

TEST(CarModelRulesTest, BonusesSumOverUnlockedModelsAndPairUpToTheShorterList) {
    const std::vector<CarModelCfg> rows = {Row(1, 1, 3, {4}, {20}), Row(2, 2, 5, {4, 1}, {30, 10}),
                                           Row(3, 8, 3, {2}, {50}), Row(4, 6, 2, {1, 2}, {5})};
    CarModelRecords records = {
        {1, {1, 1, 0}}, {2, {2, 1, 0}}, {3, {3, 1, 2}}};  // 3: a video model still locked
    EXPECT_FLOAT_EQ(CarModelRules::AttBonus(rows, records, 4), 0.5f);
    EXPECT_FLOAT_EQ(CarModelRules::AttBonus(rows, records, 1), 0.1f);
    EXPECT_FLOAT_EQ(CarModelRules::AttBonus(rows, records, 2), 0.0f);
    EXPECT_TRUE(CarModelRules::HasAny(records));
    EXPECT_FALSE(CarModelRules::HasAny({{3, {3, 1, 2}}}));
    // Two kinds and one value: the first pair counts, the lone kind does not, and it is logged.
    records[4] = {4, 1, 0};
    eng::LogCapture log;
    EXPECT_FLOAT_EQ(CarModelRules::AttBonus(rows, records, 1), 0.15f);
    EXPECT_FLOAT_EQ(CarModelRules::AttBonus(rows, records, 2), 0.0f);
    EXPECT_EQ(log.Count("bonus kinds"), 0u);  // the sums say nothing: the rows are checked once
    CarModelRules::CheckRows(rows);
    EXPECT_TRUE(log.Contains("car model 4: 2 bonus kinds and 1 values; the first 1 pairs count"));
    EXPECT_EQ(log.Count("bonus kinds"), 1u);
}

TEST(CarModelRulesTest, ThirteenRowsGiveThreePagesTheLastWithOneModel) {
    std::vector<CarModelCfg> rows;
    for (int i = 1; i <= 13; ++i) rows.push_back(Row(i, 6, i));
    CarModelRecords records = {{2, {2, 1, 0}}};
    int adopt = -1;
    const CarModelPages pages = CarModelRules::BuildPages(rows, records, adopt);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(adopt, 0);
    EXPECT_EQ(pages[0][1].state, CarModelSlot::Unlocked);
    EXPECT_EQ(pages[0][0].state, CarModelSlot::Locked);
    EXPECT_EQ(records.size(), 1u);  // a locked row's fresh record is not stored
    EXPECT_EQ(pages[2][0].info.ID, 13);
    EXPECT_EQ(pages[2][0].state, CarModelSlot::Locked);
    for (int j = 1; j < 6; ++j) EXPECT_EQ(pages[2][size_t(j)].state, CarModelSlot::Empty) << j;
    EXPECT_TRUE(CarModelRules::BuildPages({}, records, adopt).empty());
}

TEST(CarModelRulesTest, TheThirdVideoUnlocksAVideoModelWithValueThree) {
    const std::vector<CarModelCfg> rows = {Row(1, 1, 3), Row(8, 8, 3, {2}, {10})};
    CarModelRecords records;
    int adopt = 0;
    CarModelPages pages = CarModelRules::BuildPages(rows, records, adopt);
    std::vector<bool> unlocked;
    for (int video = 1; video <= 3; ++video) {
        SCOPED_TRACE(video);
        CarModelRules::CountVideo(rows, pages, records, unlocked);
        const bool open = video == 3;
        EXPECT_EQ(pages[0][1].state, open ? CarModelSlot::Unlocked : CarModelSlot::Locked);
        EXPECT_EQ(records.at(8).VideoNum, open ? -1 : video);
        EXPECT_EQ(unlocked, std::vector<bool>{open});
        EXPECT_FLOAT_EQ(CarModelRules::AttBonus(rows, records, 2), open ? 0.1f : 0.0f);
    }
    EXPECT_EQ(pages[0][0].state, CarModelSlot::Locked);  // the other condition is not counted
    EXPECT_FALSE(records.count(1));
    // A loaded record that has reached its value is unlocked by the next build and offered for use.
    CarModelRecords loaded = {{8, {8, 1, 3}}};
    pages = CarModelRules::BuildPages(rows, loaded, adopt);
    EXPECT_EQ(adopt, 8);
    EXPECT_EQ(loaded.at(8).VideoNum, -1);
}

TEST(CarModelRulesTest, EveryRowOfAConditionThatIsReachedIsFound) {
    const std::vector<CarModelCfg> rows = {Row(1, 1, 3), Row(2, 1, 5), Row(3, 1, 7), Row(4, 2, 1)};
    auto ids = [&](double v, const CarModelRecords& records) {
        std::vector<int> out;
        for (const CarModelCfg* r : CarModelRules::Reached(rows, 1, v, records)) out.push_back(r->id);
        return out;
    };
    EXPECT_EQ(ids(2, {}), std::vector<int>{});
    EXPECT_EQ(ids(5, {}), (std::vector<int>{1, 2}));
    EXPECT_EQ(ids(0, {{3, {3, 1, 0}}}), std::vector<int>{3});  // unlocked before: still found
}

TEST(CarModelRulesTest, TheCallersNamesMapToTheirConditionsAndValues) {
    PlayerData p;
    p.signInDays = 4;
    p.SetiMaxLockedCarId(11);
    p.SetiPlayerLv(8);
    p.SetiMaxEndlessDistance(2500);
    p.iAdCoin = 21;
    const std::pair<const char*, double> cases[] = {{"SignInDays", 4},
                                                    {"MaxCar", 11},
                                                    {"MapLevel", p.IMapLevel()},
                                                    {"MatchMapLevel", p.IMatchMapLevel()},
                                                    {"EndlessDistance", 2500},
                                                    {"PlayerLevel", 8},
                                                    {"AdCoin", 21}};
    int expected = 1;
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        const auto c = CarModelRules::ConditionNamed(name);
        ASSERT_TRUE(c);
        EXPECT_EQ(int(*c), expected++);
        EXPECT_EQ(CarModelRules::ComparedValue(p, int(*c)), value);
    }
    EXPECT_FALSE(CarModelRules::ConditionNamed("Videos"));
    EXPECT_EQ(CarModelRules::ComparedValue(p, 8), -1);
}

TEST(CarModelCycleTest, IdleAnimationsFollowEveryTenSecondsAndATapWaitsForTheirEnd) {
    CarModelCycle cycle;
    cycle.duration = [](int type) {
        return std::vector<float>{0, 2.5f, 3.0f, 2.0f, 1.5f, 1.8f}.at(size_t(type));
    };
    const float dt = 0.125f;                    // exact in binary: the ticks below are exact
    std::vector<std::pair<int, int>> requests;  // (tick, state)
    for (int tick = 1; tick <= 400; ++tick) {
        if (tick == 90) {
            EXPECT_EQ(cycle.PlayHuDong(4), -1);  // animation 1 runs: the tap is ignored
        }
        if (const int r = cycle.Tick(dt); r >= 0) requests.emplace_back(tick, r);
    }
    // 1 at 10 s, idle 2.5 s later, 2 ten seconds after that, idle after 3 s, then 3, then 1 again.
    const std::vector<std::pair<int, int>> expected = {{80, 1},  {100, 0}, {180, 2}, {204, 0},
                                                       {284, 3}, {300, 0}, {380, 1}, {400, 0}};
    EXPECT_EQ(requests, expected);
    // Resting: a tap plays, and the idle clock waits while it runs.
    EXPECT_EQ(cycle.PlayHuDong(5), 5);
    EXPECT_EQ(cycle.PlayHuDong(4), -1);
    const float before = cycle.m_CurAnimationIntervalTime;
    cycle.Tick(1.0f);
    EXPECT_FLOAT_EQ(cycle.m_CurAnimationIntervalTime, before);
    EXPECT_NEAR(cycle.m_HuDongTime, 0.8f, 1e-5);
}
