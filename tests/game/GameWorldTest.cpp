// The game scene's 3D world after a real boot: the scene objects the race looks up, the layers
// named at boot, the garage look applied when the scene loaded, and the world drawn under the
// UI, seen once the main page hides its full-screen background.
#include <gtest/gtest.h>

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "frontend/OffscreenView.h"
#include "garage/main/UIGameMain.h"
#include "race/world/CameraMgr.h"
#include "race/world/WeatherMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"

namespace {

class GameWorldTest : public ::testing::Test {
protected:
    TempDataFolder m_folder;
};

TEST_F(GameWorldTest, BootBuildsTheWorldInTheGarageLookAndTheMainPageCanUncoverIt) {
    GameHarness game;
    game.SavePlayerPastTutorial();  // the main page alone on screen
    ASSERT_TRUE(game.BootToMainPage({"server.mode=\"embedded\""}));
    game.StepSeconds(1);
    eng::Runtime& rt = game.Rt();

    for (const char* name : {"Camera", "Light", "MapRoot", "RaceMgr"})
        EXPECT_NE(rt.FindRoot(name), nullptr) << name;
    eng::Camera* main = eng::Camera::Main(rt);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(&main->GetGameObject(), rt.FindRoot("Camera")->Find("MainCamera"));
    ASSERT_NE(CameraMgr::Inst(), nullptr);
    EXPECT_EQ(CameraMgr::Inst()->MainCamera(), main);
    EXPECT_FALSE(main->SeesLayer(5));
    EXPECT_FALSE(main->SeesLayer(11));
    EXPECT_TRUE(main->SeesLayer(8));

    EXPECT_EQ(eng::Layers::NameToLayer("Obstacle"), 2);
    EXPECT_EQ(eng::Layers::NameToLayer("Road"), 8);
    EXPECT_EQ(eng::Layers::NameToLayer("RaceCar"), 9);
    EXPECT_EQ(eng::Layers::NameToLayer("Finish"), 10);
    EXPECT_EQ(eng::Layers::NameToLayer("UICar"), 11);
    EXPECT_TRUE(rt.Module<eng::PhysicsWorld>().GetIgnoreLayerCollision(9, 9));

    // The scene load reset the weather: the garage light alone, fog off.
    EXPECT_EQ(WeatherMgr::Instance().CurWeather().ID, 0);
    eng::GameObject* lights = rt.FindRoot("Light");
    for (const char* name : {"DayLight", "DuskLight", "NightLight"})
        EXPECT_FALSE(lights->Find(name)->ActiveSelf());
    EXPECT_TRUE(lights->Find("GarageLight")->ActiveSelf());
    EXPECT_FALSE(eng::RenderSettings::Of(rt).fog);

    UIGameMain* page = UIGameMain::Instance();
    ASSERT_TRUE(page->BackgroundShown());
    game.Drive().View().Render(rt);
    const glm::u8vec4 covered = game.Drive().View().Pixel(360, 300);
    // The page's background: the grey concrete of the garage floor.
    EXPECT_GT(covered.r, 50);
    EXPECT_LT(covered.r, 130);
    EXPECT_NEAR(covered.r, covered.b, 30);
    EXPECT_NEAR(covered.g, covered.b, 30);
    page->ShowBackground(false);
    EXPECT_FALSE(page->BackgroundShown());
    game.Drive().View().Render(rt);
    const glm::vec4 sky = main->BackgroundColor();
    const glm::u8vec4 seen = game.Drive().View().Pixel(360, 300);
    EXPECT_NEAR(seen.r, sky.r * 255, 1.5f);
    EXPECT_NEAR(seen.g, sky.g * 255, 1.5f);
    EXPECT_NEAR(seen.b, sky.b * 255, 1.5f);
    page->ShowBackground(true);
    EXPECT_TRUE(page->BackgroundShown());
}

}  // namespace
