// The task rules on fixture rows, with the harness's manual clock: counting from the bus, the red
// point at the exact target, achievements by car level, the daily reset on a new local date,
// the claim, the list order, the accept level, and the entries of rows that changed, left the
// table or do not read.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/ConfigMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "data/TableReader.h"
#include "engine/log/Log.h"
#include "foundation/MessageMgr.h"
#include "progression/tasks/TaskMgr.h"
#include "tests/common/GameHarness.h"
#include "ui/UIPageMgr.h"

namespace {

// ID, task_type, task_subtype, accept_level, complete_condition, comm_award.
struct Row {
    int id, type, subtype, accept;
    std::string condition, award;
};

std::string Missions(const std::vector<Row>& rows) {
    std::string text =
        "ID\ttask_id\ttask_type\ttask_subtype\ttask_logic\ttask_name\ttask_desc\taccept_level\t"
        "complete_condition\tcomm_award\tmission_icon\ttask_name_eng\ttask_desc_eng\n";
    for (const Row& r : rows)
        text += std::to_string(r.id) + "\t" + std::to_string(100 + r.id) + "\t" + std::to_string(r.type) +
                "\t" + std::to_string(r.subtype) + "\t1\tTaskMerge\tTaskMergeDesc\t" +
                std::to_string(r.accept) + "\t" + r.condition + "\t" + r.award + "\ttask_merge\tx\tx\n";
    return text;
}

// The packaged tables with the "missions" rows of a test, a fresh player on 2026-03-03 10:00.
class TaskRules : public ::testing::Test {
protected:
    GameHarness game{eng::DateTime(2026, 3, 3, 10, 0, 0)};

    void SetUp() override {
        game.LoadTables();
        auto state = std::make_shared<PlayerData>();
        state->iGuideId = GuideId::Complete;
        game.UsePlayer(state);
        m_redPoints = MessageMgr::Listen(MessageKeys::RefreshTaskRedPoint, [this] { ++redPoints; });
    }

    void UseRows(const std::vector<Row>& rows) {
        TableReader::RemoveTable("missions");
        TableReader::LoadFromText(Missions(rows), "missions");
        ConfigMgr::ResetForTests();
    }
    PlayerData& Player() { return PlayerDataHolder::Get(); }
    TaskProgressInfo& Entry(int id) { return Player().TaskInfoDic.at(id); }
    TaskMgr& Tasks() { return TaskMgr::Instance(); }
    TaskCfg Cfg(int id) { return ConfigMgr::GetInstance().GetTask(id); }
    static std::vector<int> Ids(const std::vector<TaskCfg>& rows) {
        std::vector<int> ids;
        for (const TaskCfg& r : rows) ids.push_back(r.ID);
        return ids;
    }
    bool Claim(int id) { return Tasks().Claim(Cfg(id), Tasks().Show(Cfg(id)).ButtonInteractable(), {}, {}); }

    int redPoints = 0;

private:
    Subscription m_redPoints;
};

TEST_F(TaskRules, TheTenthMergeOfATenMergeTaskSendsTheRedPointAndTheEleventhDoesNot) {
    UseRows({{1, 1, 1, 1, "0|10", "2|5"}, {2, 2, 1, 1, "0|3", "2|5"}, {3, 1, 2, 1, "0|1", "2|5"}});
    MessageMgr::Send(MessageKeys::CombinationCar);  // before Init: not counted
    Tasks().Init();
    EXPECT_EQ(Entry(1).currentNum, 0);
    std::vector<int> sentAt;
    for (int merge = 1; merge <= 11; ++merge) {
        const int before = redPoints;
        MessageMgr::Send(MessageKeys::CombinationCar);
        if (redPoints > before) sentAt.push_back(merge);
    }
    // The achievement of subtype 1 counts merges too and reaches its 3 at the third merge.
    EXPECT_EQ(sentAt, (std::vector<int>{3, 10}));
    EXPECT_EQ(Entry(1).currentNum, 11);
    EXPECT_EQ(Entry(2).currentNum, 11);
    EXPECT_EQ(Entry(3).currentNum, 0);  // a video task
    EXPECT_TRUE(Tasks().HasClaimable(TaskType::EveryDay));
    EXPECT_TRUE(Tasks().HasClaimable(TaskType::Achievement));
}

TEST_F(TaskRules, AchievementsCountCarsOfTheirLevelFromBuysAndMerges) {
    UseRows({{7, 2, 3, 1, "5|2", "2|25"}, {8, 2, 3, 1, "6|1", "2|40"}, {1, 1, 1, 1, "0|10", "2|5"}});
    Tasks().Init();
    MessageMgr::Send(MessageKeys::GetCar, 5);         // bought a level-5 car
    MessageMgr::Send(MessageKeys::DragCreateCar, 5);  // car 5 (level 5) made by a merge
    MessageMgr::Send(MessageKeys::DragCreateCar, 6);  // two level-5 cars merged: level 6
    MessageMgr::Send(MessageKeys::GetCar, 4);
    EXPECT_EQ(Entry(7).currentNum, 2);
    EXPECT_EQ(Entry(8).currentNum, 1);
    EXPECT_EQ(Entry(1).currentNum, 0);  // a daily task counts no cars
    EXPECT_EQ(redPoints, 2);
}

TEST_F(TaskRules, AClaimPaysOnceAndTheListPutsClaimableThenInProgressThenClaimed) {
    UseRows({{1, 1, 1, 1, "0|2", "2|5"},
             {2, 1, 1, 1, "0|9", "1|300"},
             {3, 1, 1, 1, "0|1", "2|7"},
             {4, 1, 1, 1, "0|2", "1|100"}});
    Tasks().Init();
    for (int i = 0; i < 2; ++i) MessageMgr::Send(MessageKeys::CombinationCar);
    std::vector<TaskCfg> rows = TaskMgr::RowsOfType(1);
    Tasks().Sort(rows);
    EXPECT_EQ(Ids(rows), (std::vector<int>{1, 3, 4, 2}));  // claimable by id, then in progress

    std::vector<int> listed;
    Subscription list =
        MessageMgr::Listen(MessageKeys::RefreshTaskList, [&](TaskCfg row) { listed.push_back(row.ID); });
    eng::LogCapture log;
    const int diamonds = Player().iOwnDiamond;
    const Decimal coins = Player().nOwnMoney;
    ASSERT_TRUE(Claim(3));
    ASSERT_TRUE(Claim(4));
    EXPECT_EQ(Player().iOwnDiamond, diamonds + 7);
    EXPECT_EQ(Player().nOwnMoney, coins + Decimal(100));
    EXPECT_TRUE(log.Contains("type=gt_get_coins"));
    EXPECT_TRUE(log.Contains("\"coin_type\":\"钻石\",\"method\":\"任务奖励\",\"coin_num\":7"));
    EXPECT_EQ(listed, (std::vector<int>{3, 4}));
    EXPECT_TRUE(Entry(3).IsGet);
    EXPECT_EQ(Entry(3).receiveNum, 1);
    // A second claim of the same row, even from an entry still drawn as claimable, pays nothing.
    EXPECT_FALSE(Tasks().Claim(Cfg(3), true, {}, {}));
    EXPECT_FALSE(Tasks().Claim(Cfg(2), true, {}, {}));  // count below target at the tap
    EXPECT_EQ(Player().iOwnDiamond, diamonds + 7);
    // Claimed rows go last, by id; counting goes on without making them claimable again.
    MessageMgr::Send(MessageKeys::CombinationCar);
    Tasks().Sort(rows);
    EXPECT_EQ(Ids(rows), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Entry(3).currentNum, 3);
    EXPECT_FALSE(Entry(3).CanClaim());
}

TEST_F(TaskRules, AboveLevelSevenAboutAThirdOfTheClaimsAskForAnInterstitial) {
    UseRows({{1, 1, 1, 1, "0|1", "1|10"}});
    Tasks().Init();
    int asked = 0;
    UIPageMgr::ShowInterstitial() = [&] { ++asked; };
    for (const int level : {7, 8}) {
        Player().SetiPlayerLv(level);
        asked = 0;
        for (int i = 0; i < 200; ++i) {
            Entry(1) = TaskProgressInfo(101, 1, 1, 0, 1, 1, false);
            ASSERT_TRUE(Claim(1));
        }
        if (level == 7) {
            EXPECT_EQ(asked, 0);
        } else {
            EXPECT_GT(asked, 40);  // 35 % of 200 is 70
            EXPECT_LT(asked, 100);
        }
    }
}

TEST_F(TaskRules, AnAcceptLevelAboveTheHighestUnlockedCarBlocksTheClaim) {
    UseRows({{4, 1, 1, 3, "0|1", "2|5"}});
    Tasks().Init();
    Player().SetiPlayerLv(20);  // the player level does not count, the car does
    Player().SetiMaxLockedCarId(2);
    MessageMgr::Send(MessageKeys::CombinationCar);
    TaskShown shown = Tasks().Show(Cfg(4));
    EXPECT_TRUE(shown.canReceive);
    EXPECT_TRUE(shown.locked);
    EXPECT_FALSE(shown.ButtonInteractable());
    EXPECT_FALSE(Claim(4));
    Player().SetiMaxLockedCarId(3);
    EXPECT_TRUE(Tasks().Show(Cfg(4)).ButtonInteractable());
    EXPECT_TRUE(Claim(4));
}

TEST_F(TaskRules, ANewLocalDateResetsTheDailyTasksOnly) {
    UseRows({{1, 1, 1, 1, "0|1", "2|5"}, {7, 2, 1, 1, "0|1", "2|25"}});
    Tasks().Init();
    struct Case {
        const char* what;
        eng::DateTime now;
        bool resets;
    };
    // The last reset is 2026-03-03 10:00 (the new player's creation).
    const std::vector<Case> cases = {
        {"later the same day", eng::DateTime(2026, 3, 3, 23, 59, 59), false},
        {"just past midnight", eng::DateTime(2026, 3, 4, 0, 0, 1), true},
        {"the same day of the next month", eng::DateTime(2026, 4, 4, 9, 0, 0), true},
        {"the same day of the month a year on", eng::DateTime(2027, 4, 4, 9, 0, 0), true},
        {"a clock set back a day", eng::DateTime(2027, 4, 3, 9, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageMgr::Send(MessageKeys::CombinationCar);
        ASSERT_TRUE(Claim(1) || Entry(1).IsGet);
        ASSERT_TRUE(Claim(7) || Entry(7).IsGet);
        const int before = redPoints;
        EXPECT_EQ(Tasks().CheckDailyReset(c.now), c.resets);
        EXPECT_EQ(Entry(1).IsGet, !c.resets);
        EXPECT_EQ(Entry(1).currentNum == 0, c.resets);
        EXPECT_TRUE(Entry(7).IsGet);  // achievements stay claimed
        EXPECT_EQ(redPoints > before, c.resets);
        if (c.resets) {
            EXPECT_EQ(Player().everyDayTask, c.now);
        }
    }
    // Init runs the same check at the clock's now.
    Player().everyDayTask = eng::DateTime(2026, 2, 3, 10, 0, 0);
    MessageMgr::Send(MessageKeys::CombinationCar);
    Tasks().Init();
    EXPECT_EQ(Entry(1).currentNum, 0);
    EXPECT_EQ(Player().everyDayTask, game.Clock().Now());
}

TEST_F(TaskRules, SavedEntriesFollowTheTableAndOrphansOrUnreadableRowsLightNothing) {
    PlayerData& p = Player();
    p.TaskInfoDic[1] = TaskProgressInfo(101, 1, 1, 0, 5, 7, true);    // target changes to 10
    p.TaskInfoDic[2] = TaskProgressInfo(102, 1, 1, 0, 3, -4, false);  // a negative count
    p.TaskInfoDic[99] = TaskProgressInfo(199, 1, 1, 0, 1, 5, false);  // its row left the table
    p.TaskInfoDic[5] = TaskProgressInfo(105, 1, 1, 0, 1, 5, false);   // its award does not read
    const std::vector<Row> rows = {{1, 1, 1, 1, "0|10", "2|5"}, {2, 1, 1, 1, "0|3", "2|5"},
                                   {3, 2, 3, 1, "4|1", "2|5"},  // no saved entry yet
                                   {4, 1, 1, 1, "0|x", "2|5"},  {5, 1, 1, 1, "0|1", "2|"},
                                   {6, 1, 1, 1, "0|0", "2|5"}};
    UseRows(rows);
    eng::LogCapture log;
    Tasks().Init();
    EXPECT_EQ(log.Count("complete_condition"), 2u);  // rows 4 and 5, each logged
    EXPECT_EQ(Entry(1).targetNum, 10);
    EXPECT_EQ(Entry(1).currentNum, 7);
    EXPECT_TRUE(Entry(1).IsGet);
    EXPECT_EQ(Entry(1).receiveNum, 10);
    EXPECT_EQ(Entry(2).currentNum, 0);
    EXPECT_EQ(Entry(3).condition, 4);
    EXPECT_EQ(p.TaskInfoDic.count(4), 0u);
    EXPECT_EQ(p.TaskInfoDic.count(99), 1u);  // kept, never lost

    // Only the target-0 row can be claimed: the orphan and the unreadable award light nothing.
    EXPECT_TRUE(Tasks().HasClaimable(TaskType::EveryDay));
    TaskShown zero = Tasks().Show(Cfg(6));
    EXPECT_EQ(zero.bar, 1.0f);
    ASSERT_TRUE(Claim(6));
    EXPECT_FALSE(Tasks().HasClaimable(TaskType::All));
    EXPECT_FALSE(Tasks().Show(Cfg(5)).ButtonInteractable());
    EXPECT_FALSE(Tasks().Show(Cfg(4)).ButtonInteractable());
    EXPECT_FALSE(Tasks().Claim(Cfg(5), true, {}, {}));
    const int before = redPoints;
    for (int i = 0; i < 10; ++i) MessageMgr::Send(MessageKeys::CombinationCar);
    EXPECT_EQ(p.TaskInfoDic.at(99).currentNum, 5);  // the orphan is not counted
    EXPECT_EQ(redPoints - before, 1);               // rows 1 and 2 both reach theirs at the third

    // A row without an entry sorts as it is shown (in progress); the order is strict and total.
    std::vector<TaskCfg> daily = TaskMgr::RowsOfType(1);
    Tasks().Sort(daily);
    EXPECT_EQ(Ids(daily), (std::vector<int>{2, 4, 5, 1, 6}));
    // A bar of 15 over 10 shows 10 of 10 and full.
    TaskShown over = Tasks().Show(Cfg(1));
    EXPECT_EQ(over.count, 10);
    EXPECT_EQ(over.bar, 1.0f);
}

TEST_F(TaskRules, CountsStopAtTheLargestValueInsteadOfOverflowing) {
    UseRows({{1, 1, 1, 1, "0|10", "2|5"}, {7, 2, 3, 1, "5|1", "2|5"}});
    Tasks().Init();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    Entry(1).currentNum = kMax;
    Entry(7).currentNum = kMax;
    MessageMgr::Send(MessageKeys::CombinationCar);
    MessageMgr::Send(MessageKeys::GetCar, 5);
    EXPECT_EQ(Entry(1).currentNum, kMax);
    EXPECT_EQ(Entry(7).currentNum, kMax);
}

}  // namespace
