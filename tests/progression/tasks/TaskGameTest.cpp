// The side menu and the task page in the real game, played through its input from a save past
// the tutorial: merges credit the daily merge task, the menu's red points light, the task page
// opened from the menu shows both lists, and a claim pays and is in the save. Pictures of the
// open menu and of the task page at 540 x 960 in the four languages go to the test output
// folder "task_shots", and their texts are checked to stay in their boxes and apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/SaveTool.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/GunItem.h"
#include "progression/settings/UIbroadside.h"
#include "progression/tasks/TaskItem.h"
#include "progression/tasks/TaskListView.h"
#include "progression/tasks/TaskMgr.h"
#include "progression/tasks/UITask.h"
#include "tests/common/GameHarness.h"
#include "tests/common/SourceTree.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "tests/common/TextLayoutCheck.h"
#include "ui/UIPageMgr.h"
#include "ui/VerticalScrollMove.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
const char* const kLanguages[] = {"ChineseSimplified", "English", "French", "Russian"};
using namespace TextLayoutCheck;

std::string ShotFile(const std::string& name) {
    return (TestOutputDir("task_shots") / name).string();
}

bool Shows(const UIPage* page) {
    return page && page->gameObject && page->gameObject->ActiveInHierarchy();
}

bool ActiveAt(const UIPage* page, const std::string& path) {
    eng::GameObject* go = page && page->gameObject ? page->gameObject->Find(path) : nullptr;
    return go && go->ActiveInHierarchy();
}

// The daily merge task of ten merges (row 1 of the packaged table).
constexpr int kMergeTen = 1;

struct Session {
    TempDataFolder folder;
    GameHarness game{eng::DateTime(2026, 3, 1, 10, 0, 0), kWidth, kHeight};

    // A player past the tutorial with pairs of level-1 cars parked and `merges` of the daily
    // merges done already; `everyEntry` adds what shows the menu's every entry (the time warp's
    // level, tokens, stage 11).
    bool Boot(const std::string& language, int merges, int pairs = 2, bool everyEntry = false) {
        game.SetDeviceLanguage(language);
        game.SavePlayerPastTutorial([&](PlayerData& p) {
            p.SetiPlayerLv(everyEntry ? 6 : 4);
            p.SetiMaxLockedCarId(6);
            p.iMapLevel = everyEntry ? 11 : 4;
            if (everyEntry) p.iOwnDaiBi = Decimal(12);
            for (int i = 0; i < 2 * pairs; ++i) p.curItemCarId[size_t(i)] = 1;
            p.TaskInfoDic[kMergeTen] = TaskProgressInfo(101, 1, 1, 0, 10, merges, false);
        });
        if (!game.BootToMainPage({"server.mode=\"embedded\""})) return false;
        return game.StepUntil([] { return Shows(UIbroadside::Inst()); }, 3);
    }

    bool Merge(int from, int to) {
        return game.Drive().Drag("*/gunsNode/" + std::to_string(from) + "/gun_Icon",
                                 "*/gunsNode/" + std::to_string(to) + "/gun_Icon", 0.6);
    }

    bool OpenMenu() {
        if (!game.Drive().Tap("*/UIbroadside/Content/ShowBtn")) return false;
        game.StepSeconds(0.4);
        return UIbroadside::Inst()->isOpen && !UIbroadside::Inst()->isTweening;
    }

    bool OpenTasks() {
        if (!game.Drive().Tap("*/UIbroadside/Content/group_v/TaskBtn")) return false;
        return game.StepUntil([] { return Shows(UITask::Inst()) && !UITask::Inst()->IsHiding(); }, 2);
    }
};

TEST(TaskGameTest, MergesCreditTheDailyTaskTheMenuLightsAndAClaimFromTheTaskPagePaysIntoTheSave) {
    Session s;
    ASSERT_TRUE(s.Boot("English", 8));
    UIbroadside* menu = UIbroadside::Inst();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->isOpen);
    EXPECT_FALSE(ActiveAt(menu, "Content/group_v/TaskBtn/taskRedPoint"));

    // The ninth merge counts, the tenth reaches the target and lights the task and total points.
    ASSERT_TRUE(s.Merge(0, 1));
    s.game.StepSeconds(1.0);
    EXPECT_EQ(PlayerDataHolder::Get().TaskInfoDic[kMergeTen].currentNum, 9);
    EXPECT_FALSE(ActiveAt(menu, "Content/group_v/TaskBtn/taskRedPoint"));
    ASSERT_TRUE(s.Merge(2, 3));
    s.game.StepSeconds(1.0);
    EXPECT_EQ(PlayerDataHolder::Get().TaskInfoDic[kMergeTen].currentNum, 10);
    EXPECT_TRUE(ActiveAt(menu, "Content/group_v/TaskBtn/taskRedPoint"));
    EXPECT_TRUE(ActiveAt(menu, "Content/RedPoint"));
    EXPECT_TRUE(menu->isTaskRedShow);

    ASSERT_TRUE(s.OpenMenu());
    EXPECT_TRUE(ActiveAt(menu, "Content/group_v/TaskBtn/taskRedPoint"));
    ASSERT_TRUE(s.OpenTasks());
    s.game.StepSeconds(0.3);
    EXPECT_FALSE(menu->isOpen);  // the menu slid shut behind the page

    UITask* page = UITask::Inst();
    ASSERT_TRUE(page->taskListView && page->taskListView2);
    EXPECT_FALSE(page->taskListView->datas.empty());
    EXPECT_FALSE(page->taskListView2->datas.empty());
    // The claimable task is first, and the daily tab's red point is on.
    ASSERT_EQ(page->taskListView->datas.front().ID, kMergeTen);
    EXPECT_TRUE(ActiveAt(page, "Content/Toggles/Toggle/toggleRedPoint"));
    const std::string firstRow = "*/UITask/Content/task/ScrollView/Viewport/Content/Item";
    const int diamonds = PlayerDataHolder::Get().iOwnDiamond;
    s.game.Sounds().ClearRecord();
    ASSERT_TRUE(s.game.Drive().Tap(firstRow + "/Button"));
    EXPECT_EQ(s.game.Sounds().PlayedNames(), std::vector<std::string>{"umenucl01"});
    s.game.StepSeconds(1.5);
    EXPECT_EQ(PlayerDataHolder::Get().iOwnDiamond, diamonds + 5);
    EXPECT_TRUE(PlayerDataHolder::Get().TaskInfoDic[kMergeTen].IsGet);
    EXPECT_NE(page->taskListView->datas.front().ID, kMergeTen);  // re-sorted to the end
    EXPECT_EQ(page->taskListView->datas.back().ID, kMergeTen);
    EXPECT_FALSE(ActiveAt(page, "Content/Toggles/Toggle/toggleRedPoint"));
    EXPECT_FALSE(menu->isTaskRedShow);
    EXPECT_TRUE(s.game.Drive().Screenshot(ShotFile("claimed_English.png")));
    // Its entry (the last row) shows "Claimed" in place of its button.
    const TaskItem* claimed = nullptr;
    VerticalScrollMove* list = page->taskListView->_UiList.Get();
    for (int k = 0; list && k < list->RowCount(); ++k)
        for (UIListItem* e : list->RowAt(k))
            if (auto* item = dynamic_cast<TaskItem*>(e); item && item->taskData.ID == kMergeTen)
                claimed = item;
    ASSERT_TRUE(claimed);
    EXPECT_TRUE(claimed->m_GetText->GetGameObject().ActiveSelf());
    EXPECT_FALSE(claimed->button->GetGameObject().ActiveSelf());
    EXPECT_EQ(claimed->m_GetText->GetText(), "Claimed");

    // The achievements tab shows its own list.
    ASSERT_TRUE(s.game.Drive().Tap("*/UITask/Content/Toggles/Toggle1"));
    s.game.Step(2);
    EXPECT_TRUE(ActiveAt(page, "Content/Other"));
    EXPECT_FALSE(ActiveAt(page, "Content/task"));
    EXPECT_EQ(page->curView.Get(), page->taskListView2.Get());

    // The claim is in the save file.
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    std::ifstream in(SaveTool::PathFor(PlayerData::kSaveTypeName));
    std::stringstream text;
    text << in.rdbuf();
    PlayerData saved;
    std::string error;
    ASSERT_TRUE(PlayerData::LoadText(text.str(), saved, error)) << error;
    EXPECT_TRUE(saved.TaskInfoDic[kMergeTen].IsGet);
    EXPECT_EQ(saved.TaskInfoDic[kMergeTen].receiveNum, 10);
    EXPECT_EQ(saved.iOwnDiamond, diamonds + 5);
}

TEST(TaskGameTest, ASessionAcrossMidnightAndAResumeOnTheNextDayStartTheDailyTasksAnew) {
    TempDataFolder folder;
    GameHarness game(eng::DateTime(2026, 3, 31, 23, 59, 0), kWidth, kHeight);
    game.SavePlayerPastTutorial([](PlayerData& p) {
        p.everyDayTask = eng::DateTime(2026, 3, 31, 8, 0, 0);
        p.TaskInfoDic[kMergeTen] = TaskProgressInfo(101, 1, 1, 0, 10, 12, true);
    });
    ASSERT_TRUE(game.BootToMainPage({"server.mode=\"embedded\""}));
    auto& entry = PlayerDataHolder::Get().TaskInfoDic[kMergeTen];
    EXPECT_TRUE(entry.IsGet);
    game.Drive().AdvanceClock(30);  // 23:59:30
    game.Step(2);
    EXPECT_TRUE(entry.IsGet);
    game.Drive().AdvanceClock(45);  // 00:00:15 of April 1st, while the game runs
    game.Step(2);
    EXPECT_FALSE(entry.IsGet);
    EXPECT_EQ(entry.currentNum, 0);
    EXPECT_EQ(PlayerDataHolder::Get().everyDayTask.Day(), 1);

    // Claimed again, then the game is paused into the next day and resumed.
    entry = TaskProgressInfo(101, 1, 1, 0, 10, 10, true);
    game.Drive().Pause();
    game.Step(2);
    game.Drive().AdvanceClock(24 * 3600);
    game.Drive().Resume();
    game.Step(1);
    EXPECT_FALSE(entry.IsGet);
    EXPECT_EQ(PlayerDataHolder::Get().everyDayTask.Day(), 2);
}

TEST(TaskGameTest, ANewPlayerPastTheTutorialFindsTheTutorialsMergeCountedOnTheTaskPage) {
    TempDataFolder folder;
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), kWidth, kHeight);
    ASSERT_TRUE(game.BootToMainPage());
    const std::string script =
        WithTestOutputDir(testdata::ReadFile(std::filesystem::path(DRIFT_SOURCE_DIR) /
                                             "tests/game/scripts/stage_race_level1.txt"),
                          "/tmp/race_shots", "task_shots");
    ASSERT_EQ(game.Drive().PlayScript(script, "stage_race_level1.txt"), 0);
    ASSERT_EQ(PlayerDataHolder::Get().iGuideId, GuideId::Complete);
    // The merge of the tutorial's last step counted; the new car's popup is closed first.
    EXPECT_EQ(PlayerDataHolder::Get().TaskInfoDic.at(kMergeTen).currentNum, 1);
    ASSERT_TRUE(game.StepUntil(
        [&] { return game.Drive().Input().FindObject("*/UINewCar/Content/group_v/getButton"); }, 3));
    ASSERT_TRUE(game.Drive().Tap("*/UINewCar/Content/group_v/getButton"));
    game.StepSeconds(0.6);
    ASSERT_TRUE(game.Drive().Tap("*/UIbroadside/Content/ShowBtn"));
    game.StepSeconds(0.4);
    ASSERT_TRUE(UIbroadside::Inst()->isOpen);
    ASSERT_TRUE(game.Drive().Tap("*/UIbroadside/Content/group_v/TaskBtn"));
    ASSERT_TRUE(game.StepUntil([] { return Shows(UITask::Inst()) && !UITask::Inst()->IsHiding(); }, 2));
    game.StepSeconds(0.4);
    EXPECT_TRUE(game.Drive().Screenshot(ShotFile("new_player_tasks.png")));
    const std::string row = "*/UITask/Content/task/ScrollView/Viewport/Content/Item/Slider/count";
    eng::GameObject* count = game.Drive().Input().FindObject(row);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->GetComponent<eng::Text>()->GetText(), "(1/10)");
}

TEST(TaskGameTest, TheOpenMenuAndTheTaskPageAreReadableInEveryLanguage) {
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        Session s;
        ASSERT_TRUE(s.Boot(language, 10, 0, true));
        ASSERT_TRUE(s.OpenMenu());
        EXPECT_TRUE(s.game.Drive().Screenshot(ShotFile(std::string("menu_") + language + ".png")));
        auto faults = TextFaults(s.game);
        EXPECT_TRUE(faults.empty()) << Joined(faults);
        ASSERT_TRUE(s.OpenTasks());
        s.game.StepSeconds(0.5);
        EXPECT_TRUE(s.game.Drive().Screenshot(ShotFile(std::string("tasks_") + language + ".png")));
        faults = TextFaults(s.game);
        EXPECT_TRUE(faults.empty()) << Joined(faults);
        ASSERT_TRUE(s.game.Drive().Tap("*/UITask/Content/Toggles/Toggle1"));
        s.game.StepSeconds(0.3);
        EXPECT_TRUE(s.game.Drive().Screenshot(ShotFile(std::string("achievements_") + language + ".png")));
        faults = TextFaults(s.game);
        EXPECT_TRUE(faults.empty()) << Joined(faults);
    }
}

}  // namespace
