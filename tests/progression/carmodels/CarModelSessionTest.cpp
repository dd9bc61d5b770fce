// The car models in a headless session of the real game, played by
// tests/progression/carmodels/scripts/car_model_page.txt (also a demonstration: ./run.sh --input
// tests/progression/carmodels/scripts/car_model_page.txt, with a save of three sign-in days):
// the first model stands in the garage, the main page's model button opens the model page, a
// stand-in video counts for the locked video model and its count and unlock text move.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "progression/carmodels/CarModel.h"
#include "progression/carmodels/CarModelMgr.h"
#include "progression/carmodels/UICarModel.h"
#include "tests/common/GameHarness.h"
#include "tests/common/SourceTree.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "ui/UIPageMgr.h"

namespace fs = std::filesystem;

TEST(CarModelSessionTest, TheModelPageOpensFromTheMainPageAndAStandInVideoMovesTheCount) {
    constexpr const char* kScript = "tests/progression/carmodels/scripts/car_model_page.txt";
    TempDataFolder folder;
    const std::string script = WithTestOutputDir(testdata::ReadFile(fs::path(DRIFT_SOURCE_DIR) / kScript),
                                                 "/tmp/car_model_shots", "car_model_shots");
    ASSERT_FALSE(script.empty());
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    game.SavePlayerPastTutorial([](PlayerData& p) { p.signInDays = 3; });
    ASSERT_TRUE(game.BootToMainPage());
    EXPECT_EQ(game.Drive().PlayScript(script, kScript), 0);
    PlayerData& p = PlayerDataHolder::Get();
    EXPECT_EQ(p.CarModelUseId, 1);
    ASSERT_TRUE(CarModelMgr::Instance().m_CurModel);
    EXPECT_EQ(CarModelMgr::Instance().m_CurModel->Owner()->Name(), "assistant_01");
    auto* page = UIPageMgr::Get<UICarModel>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsShowing());
    EXPECT_EQ(p.CarModelDataDic().at(8).VideoNum, 1);
    EXPECT_EQ(p.CarModelDataDic().at(9).VideoNum, 1);  // every locked video model counts
    // The last texts the page drew: the unlock text and the cell's count after the video.
    EXPECT_EQ(page->m_OpenDescTxt->GetText(), CommonTool::GetLocalText("OpenDescVideo", {1, 5}));
    ASSERT_TRUE(page->m_CurChooseItem);
    EXPECT_EQ(page->m_CurChooseItem->Data.info.ID, 8);
}
