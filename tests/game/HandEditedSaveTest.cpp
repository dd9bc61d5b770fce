// A hand-edited save in the real game: a garage slot holding a car id the car table lacks is
// emptied as the game scene starts, so a minute of idle play earns what the real cars earn; a
// save path that is a named pipe is kept aside unread and the game starts anew.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "foundation/SaveTool.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/MergeCarMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"

namespace {

TEST(HandEditedSaveTest, AGarageWithBadCarIdsEarnsOnlyWhatItsRealCarsEarn) {
    const TempDataFolder folder;
    GameHarness game;
    PlayerData saved;
    saved.iGuideId = GuideId::Complete;
    saved.IsCompleteTrashGuide = true;
    saved.SetLastOffLineTime(game.Clock().Now());  // no offline earnings
    saved.nOwnMoney = Decimal(20056);
    nlohmann::json doc = nlohmann::json::parse(saved.SaveText());
    // Car 1 in slot 0, ids no car has in slots 1 and 2, the garage three entries short.
    doc["curItemCarId"] = {1, 999999, std::numeric_limits<std::int32_t>::max(), -1, -1, -1, -1, -1, -1};
    doc["iCurUsedCarId"] = 999999;
    std::ofstream(SaveTool::PathFor(PlayerData::kSaveTypeName)) << doc.dump();

    eng::LogCapture log;
    ASSERT_TRUE(game.BootToMainPage({"server.mode=\"embedded\""}));
    PlayerData& p = PlayerDataHolder::Get();
    EXPECT_EQ(p.curItemCarId[0], 1);
    EXPECT_EQ(p.curItemCarId[1], -1);
    EXPECT_EQ(p.curItemCarId[2], -1);
    EXPECT_EQ(p.iCurUsedCarId, 1);
    EXPECT_EQ(UIGameMain::Instance()->m_MergeCarMgr->GetFilledSlotCount(), 1);
    EXPECT_TRUE(
        log.Contains("garage slot 1 holds car 999999, which the car table lacks; the slot is emptied"));
    EXPECT_TRUE(log.Contains("curItemCarId: holds 9 entries instead of 12"));
    EXPECT_FALSE(log.Contains("readPlayerData Error"));  // the save was read, not replaced by a new game

    const Decimal before = p.nOwnMoney;
    game.StepSeconds(60);
    const Decimal earned = p.nOwnMoney - before;
    // Car 1 pays 4 coins every 2 s: some hundred coins a minute with every bonus; the top car
    // that the bad ids used to become pays 1.58e14 every 3.5 s.
    EXPECT_GT(earned, Decimal(0));
    EXPECT_LT(earned, Decimal(2000)) << earned;
}

// Opening a named pipe for reading waits for a writer: the start-up would hang for ever. The path
// is not a regular file, so it is unreadable: kept aside, and the game starts as a new one and
// saves a real file in its place.
TEST(HandEditedSaveTest, ANamedPipeAsTheSaveIsKeptAsideAndTheGameStarts) {
    const TempDataFolder folder;
    GameHarness game;
    const std::filesystem::path save = SaveTool::PathFor(PlayerData::kSaveTypeName);
    ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0);

    eng::LogCapture log;
    ASSERT_TRUE(game.BootToMainPage({"server.mode=\"embedded\""}));
    EXPECT_TRUE(log.Contains("is not a regular file; not read"));
    std::size_t pipes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(save.parent_path()))
        if (entry.path().filename().string().rfind("PlayerData.data.bad-", 0) == 0)
            pipes += std::filesystem::is_fifo(entry.status()) ? 1 : 0;
    EXPECT_EQ(pipes, 1u);
    PlayerDataHolder::Get().Save();
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    EXPECT_TRUE(std::filesystem::is_regular_file(save));
}

}  // namespace
