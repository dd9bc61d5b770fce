// The real boot on packaged data with one required table broken: the start-up stops within a
// few frames with the table and the reason in the log, asks the frame loop to quit and never
// loads the game scene (no wait for the load time-out); an optional table broken the same way is
// logged and the game still reaches its main page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "foundation/SaveTool.h"
#include "game/GameInit.h"
#include "game/LoadingMgr.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/MergeCarMgr.h"
#include "race/modes/RaceMgr.h"
#include "tests/common/EditedAssets.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TableEdit.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "ui/TipsMgr.h"

namespace {

class RequiredTablesTest : public ::testing::Test {
protected:
    // The packaged assets, to be edited.
    static std::shared_ptr<EditedAssets> Assets() {
        return std::make_shared<EditedAssets>(eng::Resources::DefaultAssetRoot());
    }
    TempDataFolder m_data;
};

TEST_F(RequiredTablesTest, ABrokenRequiredTableStopsTheStartUpAtOnce) {
    struct Case {
        const char* name;
        const char* table;
        int row;  // the cell broken; row -1: the file is missing, -2: its header alone
        const char* column;
        const char* value;
        const char* reason;  // what the log says after the table's name
    };
    const Case cases[] = {
        {"a car's speed is no number", "car", 0, "speed", "fast",
         R"(table "car" row 0 column "speed": "fast" is not a float number)"},
        {"no settings at all", "conf", -1, "", "", R"(table "conf" is missing or empty (Data/conf))"},
        {"a setting is no number", "conf", 3, "value", "soon",
         R"(table "conf" row 3 column "value": "soon" is not an int32 integer (setting "open_airDrop_level"))"},
        {"a level's garage size is no number", "UserLevelData", 3, "max_plane", "four",
         R"(table "UserLevelData" row 3 column "max_plane": "four" is not an int32 integer)"},
        {"no car at all, the header alone", "car", -2, "", "", R"(table "car" has no rows (Data/car))"},
        {"the first car has the second one's id", "car", 0, "id", "2",
         R"(table "car" row 1 column "id": "2" is not a car level of the chain 1..40 that no earlier row names)"},
        {"a list setting is no list of numbers", "conf", 35, "value", "10,20,x",
         R"(table "conf" row 35 column "value": "10,20,x" is not a list of int32 integers (setting "DailyCardNum"))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        auto assets = Assets();
        const std::string path = std::string("Data/") + c.table + ".txt";
        if (c.row == -1) {
            assets->Replace(path, std::nullopt);
        } else if (c.row == -2) {
            const std::string text = assets->PackagedTable(c.table);
            assets->Replace(path, text.substr(0, text.find('\n') + 1));
        } else {
            assets->Replace(path,
                            testdata::WithCell(assets->PackagedTable(c.table), c.row, c.column, c.value));
        }
        eng::Resources::SetStore(assets);
        eng::LogCapture log;
        game.Boot();
        // The tables load 0.01 s apart after the switch request: a second is plenty.
        ASSERT_TRUE(game.StepUntil([&] { return game.Rt().QuitRequested(); }, 1.0));
        const std::string why =
            std::string("the required table \"") + c.table + "\" did not load: " + c.reason;
        EXPECT_EQ(game.Game().StartupError(), why);
        EXPECT_EQ(log.Count("start-up stopped: " + why), 1u);
        EXPECT_EQ(log.Count(std::string("table load failed: ") + c.reason), 1u);
        // Frames that still come (a window closing) neither load the game scene nor fire the
        // load time-out.
        game.StepSeconds(LoadingMgr::kMaxTimeOut + 1);
        EXPECT_EQ(GameInit::g_Init(), nullptr);
        EXPECT_EQ(UIGameMain::Instance(), nullptr);
        EXPECT_FALSE(log.Contains("m_CurTimeOut"));
    }
}

TEST_F(RequiredTablesTest, ABrokenOptionalTableIsLoggedAndTheGameStillStarts) {
    GameHarness game;
    auto assets = Assets();
    assets->Replace("Data/item.txt", testdata::WithCell(assets->PackagedTable("item"), 1, "price", "cheap"));
    assets->Replace("Data/hint.txt", std::nullopt);
    eng::Resources::SetStore(assets);
    eng::LogCapture log;
    // Well before the load time-out.
    ASSERT_TRUE(game.BootToMainPage({}, LoadingMgr::kMaxTimeOut - 5));
    EXPECT_TRUE(log.Contains(R"(table load failed: table "item" row 1 column "price": "cheap")"));
    EXPECT_TRUE(log.Contains(R"(table load failed: table "hint" is missing or empty (Data/hint))"));
    EXPECT_FALSE(log.Contains("m_CurTimeOut"));
    EXPECT_EQ(game.Game().StartupError(), "");
    EXPECT_FALSE(game.Rt().QuitRequested());
}

// A shop card the save holds, from an item table that failed to load: the card's lookup finds no
// row (its defaults: no bonus) instead of throwing out of the main page's first frame, and the
// garage earns as without the card.
TEST_F(RequiredTablesTest, ACardOfABrokenItemTableLeavesTheGarageEarning) {
    GameHarness game;
    auto assets = Assets();
    assets->Replace("Data/item.txt", testdata::WithCell(assets->PackagedTable("item"), 0, "price", "cheap"));
    eng::Resources::SetStore(assets);
    PlayerData saved;
    saved.iGuideId = GuideId::Complete;
    saved.IsCompleteTrashGuide = true;
    saved.SetLastOffLineTime(game.Clock().Now());
    saved.buyItemDic = {{1001, 1}};  // the first earnings card
    saved.curItemCarId[0] = 5;
    std::ofstream(SaveTool::PathFor(PlayerData::kSaveTypeName)) << saved.SaveText();
    eng::LogCapture log;
    ASSERT_TRUE(game.BootToMainPage());
    EXPECT_TRUE(log.Contains(R"(table load failed: table "item" row 0 column "price": "cheap")"));
    EXPECT_EQ(UIGameMain::Instance()->m_MergeCarMgr->GetFilledSlotCount(), 1);
    const Decimal before = PlayerDataHolder::Get().nOwnMoney;
    game.StepSeconds(30);
    EXPECT_GT(PlayerDataHolder::Get().nOwnMoney, before);
    EXPECT_FALSE(log.Contains("routine stopped by an exception"));
}

// A "gridres" table that names no road piece: the stage and the endless race are refused before
// their countdown with the tip, the main page stays, and nothing is spent (the ticket stays).
TEST_F(RequiredTablesTest, ATrackThatCannotBeBuiltKeepsThePlayerOnTheMainPage) {
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    auto assets = Assets();
    assets->Replace("Data/gridres.txt", "id\tname\tlength\twidth\n0\tundefined\t12\t12\n");
    eng::Resources::SetStore(assets);
    game.SavePlayerPastTutorial([](PlayerData& p) { p.iMapLevel = 5; });
    ASSERT_TRUE(game.BootToMainPage());
    game.StepSeconds(1);
    PlayerData& p = PlayerDataHolder::Get();
    const int tickets = p.iCurEndlessNum;
    ASSERT_GT(tickets, 0);
    const Decimal money = p.nOwnMoney;
    for (const char* button : {"*/centerNode/btnFight", "*/centerNode/btnEndless"}) {
        SCOPED_TRACE(button);
        TipsMgr::Instance().list = {};
        eng::LogCapture log;
        ASSERT_TRUE(game.Drive().Tap(button));
        game.StepSeconds(0.3);
        EXPECT_TRUE(log.Contains("the track cannot be raced"));
        EXPECT_EQ(TipsMgr::Instance().list.key, "TrackUnavailable");
        if (std::string(button).find("Endless") != std::string::npos) {
            ASSERT_TRUE(
                game.Drive().Screenshot((TestOutputDir("required_tables") / "track_refused.png").string()));
        }
        EXPECT_FALSE(RaceMgr::Inst()->IsPlaying);
        EXPECT_TRUE(UIGameMain::Instance()->gameObject->ActiveInHierarchy());
        EXPECT_FALSE(log.Contains("SendStartPlay"));
        game.StepSeconds(3);  // the tip fades
    }
    EXPECT_EQ(p.iCurEndlessNum, tickets);
    EXPECT_GE(p.nOwnMoney, money);  // the garage earned meanwhile
}

}  // namespace
