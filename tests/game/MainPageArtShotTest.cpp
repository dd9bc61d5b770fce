// The main page after a real boot at the two phone sizes the art is drawn for: every image on
// screen shows a picture (none falls back to a placeholder box), no sprite is reported missing,
// and the garage floor is drawn behind the slots. Pictures go to the test output folder
// "main_page_shots" for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "frontend/OffscreenView.h"
#include "garage/main/UIGameMain.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"

namespace {

namespace fs = std::filesystem;

std::string ShotFile(const std::string& name) {
    return (TestOutputDir("main_page_shots") / name).string();
}

// The car pictures come from the car models and are checked with them.
bool IsCarPicture(const std::string& path) {
    return path.rfind("UIAtlas/Cars/", 0) == 0 || path.rfind("UIAtlas/Shadow/", 0) == 0;
}

class MainPageArtShotTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(MainPageArtShotTest, EveryImageShowsAPictureAndTheFloorIsDrawn) {
    const auto [width, height] = GetParam();
    TempDataFolder folder;
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), width, height);
    game.SavePlayerPastTutorial();
    eng::LogCapture log;
    ASSERT_TRUE(game.BootToMainPage({"server.mode=\"embedded\""}));
    game.StepSeconds(1.0);
    EXPECT_EQ(log.Count("no sprite at"), 0u);

    int pictures = 0;
    for (const auto& root : game.Rt().Roots()) {
        for (eng::Image* image : root->GetComponentsInChildren<eng::Image>()) {
            const auto& sprite = image->GetSprite();
            if (!sprite || IsCarPicture(sprite->path)) continue;
            EXPECT_FALSE(sprite->file.empty()) << sprite->path << " is drawn as a placeholder box";
            ++pictures;
        }
    }
    EXPECT_GE(pictures, 25);

    eng::frontend::OffscreenView& view = game.Drive().View();
    view.Render(game.Rt());
    EXPECT_TRUE(game.Drive().Screenshot(
        ShotFile("main_" + std::to_string(width) + "x" + std::to_string(height) + ".png")));
    // The yellow and dark hazard stripes of the floor's bottom edge, under the bottom buttons.
    int yellow = 0, dark = 0;
    for (int x = 0; x < width; x += 2) {
        const glm::u8vec4 p = view.Pixel(x, height - 3);
        yellow += p.r > 180 && p.g > 140 && p.b < 90;
        dark += p.r < 70 && p.g < 70 && p.b < 80;
    }
    EXPECT_GT(yellow, width / 20);
    EXPECT_GT(dark, width / 20);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, MainPageArtShotTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(720, 1280)),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
