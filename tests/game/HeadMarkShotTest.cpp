// A match race of the real game seen from the race camera: the green mark over the player's
// car, drawn above the car on screen. The picture goes to the test output folder "race_shots".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "data/PlayerData.h"
#include "engine/render/Camera.h"
#include "frontend/OffscreenView.h"
#include "race/car/CarControl.h"
#include "race/car/RaceCarMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"

namespace {

namespace fs = std::filesystem;

TEST(HeadMarkShotTest, TheMarkShowsAboveThePlayerCarInAMatchRace) {
    TempDataFolder folder;
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    game.SavePlayerPastTutorial([](PlayerData& p) { p.iMapLevel = 30; });  // matches are open
    ASSERT_TRUE(game.BootToMainPage());
    ASSERT_TRUE(game.Drive().Tap("*/centerNode/btnMatch"));
    // The first match opens with its hint; its button starts the countdown.
    ASSERT_TRUE(game.StepUntil([&] { return game.Drive().Tap("*/UIGuideMatchFight/btnOk"); }, 5));
    ASSERT_TRUE(game.StepUntil([] { return RaceCarMgr::Instance().GetCurCar() != nullptr; }, 10));
    game.StepSeconds(1.0);
    CarControl* car = RaceCarMgr::Instance().GetCurCar();
    eng::GameObject* mark = car->BillBoardTrans();
    ASSERT_NE(mark, nullptr);

    const fs::path dir = TestOutputDir("race_shots");
    eng::frontend::OffscreenView& view = game.Drive().View();
    view.Render(game.Rt());
    ASSERT_TRUE(game.Drive().Screenshot((dir / "match_head_mark.png").string()));
    // The mark's green (unlit 0.35, 1, 0.45), looked for in a box above the car on screen.
    const glm::vec3 carOnScreen = eng::Camera::Main(game.Rt())->WorldToScreenPoint(car->position());
    int green = 0, minY = 960;
    for (int y = std::max(0, int(carOnScreen.y) - 300); y < int(carOnScreen.y); ++y)
        for (int x = std::max(0, int(carOnScreen.x) - 80); x < std::min(540, int(carOnScreen.x) + 80); ++x) {
            const glm::u8vec4 p = view.Pixel(x, y);
            if (p.g > 200 && p.r > 60 && p.r < 130 && p.b > 80 && p.b < 150) {
                ++green;
                minY = std::min(minY, y);
            }
        }
    EXPECT_GT(green, 40) << "car on screen at " << carOnScreen.x << "," << carOnScreen.y;
    EXPECT_LT(minY, int(carOnScreen.y) - 20);
}

}  // namespace
