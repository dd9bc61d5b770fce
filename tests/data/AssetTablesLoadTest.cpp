// Loads the packaged tables of assets/Data through the loading routine and reads every record
// list: each table must be stored and every cell must convert to its record field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/ConfigMgr.h"
#include "data/TableReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/res/Resources.h"
#include "foundation/Context.h"

namespace {

// An empty component, needed only because a routine is started on one.
struct Host : eng::Component {};

TEST(AssetTables, EveryPackagedTableLoadsAndEveryRecordReads) {
    Context ctx;
    const std::string assets = std::string(DRIFT_SOURCE_DIR) + "/assets";
    if (!std::filesystem::exists(assets + "/Data/conf.txt")) GTEST_SKIP() << "no packaged tables";
    // The tables and the manager are shared by the whole process, so whatever an earlier test left
    // there has to go before loading.
    TableReader::Clear();
    ConfigMgr::ResetForTests();
    eng::Resources::UseFileStore(assets);
    eng::Resources::ClearCache();
    {
        // The runtime lives only for this block: the record lists below are read after it is gone,
        // from the tables kept by the table reader.
        eng::Runtime runtime;
        int calls = 0;
        ConfigMgr& m = ConfigMgr::GetInstance();
        m.LoadConfTable([&calls] { ++calls; });
        // The "conf" load calls back before it returns, and only when it succeeded, so one call
        // here means the settings are in place.
        ASSERT_EQ(calls, 1);
        // Counting starts over so that the total below covers the chain alone.
        calls = 0;
        auto* host = eng::GameObject::Create("loader")->AddComponent<Host>();
        eng::RoutineHandle routine =
            host->StartRoutine(ConfigMgr::LoadAllTables([&calls](const ConfigMgr::TableLoad& table) {
                EXPECT_TRUE(table.ok) << table.error;
                ++calls;
            }));
        // The routine advances only with the frames; 1000 steps of 0.02 s give it 20 s of game
        // time, and a routine that hangs fails the test instead of blocking it.
        for (int step = 0; step < 1000 && routine.IsRunning(); ++step) runtime.Step(0.02f);
        ASSERT_FALSE(routine.IsRunning());
        // The chain reports each table it handles, including "conf", which it goes through a
        // second time. A table added to or dropped from the chain changes this number.
        EXPECT_EQ(calls, 30);
    }
    ConfigMgr& m = ConfigMgr::GetInstance();
    // A cell that does not convert throws from the getter that parses its list. The catch turns
    // that into a failure with the error's text, and the lists after it are not read in that run.
    try {
        EXPECT_FALSE(m.GetCarList().empty());
        // Lists with an exact size are pinned to the packaged data, so adding a row to such a
        // table means changing the number here.
        EXPECT_EQ(m.GetSoundList().size(), 10u);
        EXPECT_FALSE(m.GetItemList().empty());
        EXPECT_FALSE(m.GetTaskList().empty());
        EXPECT_FALSE(m.GetBoostPriceList().empty());
        EXPECT_FALSE(m.GetGridList().empty());
        EXPECT_FALSE(m.GetGridGroupList().empty());
        EXPECT_FALSE(m.GetGridResList().empty());
        EXPECT_FALSE(m.GetRoadList().empty());
        EXPECT_EQ(m.GetSceneColorList().size(), 20u);
        EXPECT_EQ(m.GetDaysLoginList().size(), 7u);
        EXPECT_FALSE(m.GetPrizeList().empty());
        EXPECT_FALSE(m.GetAdCarsList().empty());
        EXPECT_FALSE(m.GetFreeBonusList().empty());
        EXPECT_FALSE(m.GetFreeCarsLevelUpList().empty());
        EXPECT_FALSE(m.GetFreeCarsList().empty());
        EXPECT_FALSE(m.GetOfflineRewardList().empty());
        EXPECT_EQ(m.GetEffectList().size(), 27u);
        EXPECT_FALSE(m.GetHintList().empty());
        EXPECT_FALSE(m.GetUserLevelList().empty());
        EXPECT_FALSE(m.GetWeatherList().empty());
        EXPECT_FALSE(m.GetEndlessList().empty());
        EXPECT_FALSE(m.GetSceneObjList().empty());
        EXPECT_FALSE(m.GetStageFreeCarList().empty());
        EXPECT_FALSE(m.GetCarAILevelList().empty());
        EXPECT_FALSE(m.GetMatchRoadList().empty());
        EXPECT_FALSE(m.GetCarModelList().empty());
        // The second player-level curve reads as well.
        TableReader::Load("Data/UserLevelData2", "UserLevelData2");
        // The rows are read directly by table name, counted from 0 without the header. The records
        // are dropped, since only a throw from a bad cell matters.
        for (int row = 0; row < TableReader::GetRowCount("UserLevelData2"); ++row)
            UserLevelCfg::Read("UserLevelData2", row);
    } catch (const TableFormatError& e) {
        ADD_FAILURE() << e.what();
    }
    // Leaves no packaged data behind for tests that run later in the same process.
    TableReader::Clear();
    ConfigMgr::ResetForTests();
}

}  // namespace
