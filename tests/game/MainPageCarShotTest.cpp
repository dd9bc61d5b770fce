// The shown car of the main page after a real boot: its camera draws the car into the picture
// that the raw image "leftExpandNode/ChangeCar/CarView" shows, turning in place.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "frontend/InputDriver.h"
#include "frontend/OffscreenView.h"
#include "garage/main/CarPreview.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"

namespace {

// The pixels of a square of the picture.
struct Patch {
    std::vector<glm::u8vec4> pixels;
};

Patch Grab(eng::frontend::OffscreenView& view, glm::vec2 centre, int half) {
    Patch p;
    for (int y = -half; y <= half; ++y)
        for (int x = -half; x <= half; ++x)
            p.pixels.push_back(view.Pixel(int(centre.x) + x, int(centre.y) + y));
    return p;
}

// How many pixels of two patches clearly differ.
int Differing(const Patch& a, const Patch& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const glm::ivec4 d = glm::abs(glm::ivec4(a.pixels[i]) - glm::ivec4(b.pixels[i]));
        if (d.r + d.g + d.b > 24) ++n;
    }
    return n;
}

TEST(MainPageCarShotTest, TheShownCarTurnsInItsPictureOnTheMainPage) {
    TempDataFolder folder;
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    game.SavePlayerPastTutorial();
    ASSERT_TRUE(game.BootToMainPage({"server.mode=\"embedded\""}));
    game.StepSeconds(0.5);
    eng::Runtime& rt = game.Rt();
    eng::GameObject* cameraObj =
        rt.FindRoot("NewCarRoot") ? rt.FindRoot("NewCarRoot")->Find("NewCarCamera") : nullptr;
    ASSERT_NE(cameraObj, nullptr);
    const eng::Camera* camera = cameraObj->GetComponent<eng::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->TargetTexture(), CarPreview::kCameraTexture);
    const std::optional<glm::vec2> spot = game.Drive().Input().CentreOf("*/ChangeCar/CarView");
    ASSERT_TRUE(spot);

    eng::frontend::OffscreenView& view = game.Drive().View();
    view.Render(rt);
    const Patch shown = Grab(view, *spot, 30);
    eng::GameObject* image = game.Drive().Input().FindObject("*/ChangeCar/CarView");
    ASSERT_NE(image, nullptr);
    image->SetActive(false);
    view.Render(rt);
    const Patch empty = Grab(view, *spot, 30);
    image->SetActive(true);
    // Most of the spot's middle is car; without the raw image it is the page behind.
    EXPECT_GT(Differing(shown, empty), int(shown.pixels.size()) / 3);

    game.StepSeconds(3);  // a fifth of a turn later the car shows another side
    view.Render(rt);
    EXPECT_GT(Differing(Grab(view, *spot, 30), shown), int(shown.pixels.size()) / 10);
}

}  // namespace
