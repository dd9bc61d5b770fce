// The race world after a real boot, as the race camera sees it: a stage track laid out from the
// shared road-piece pool, a car on the start, the level's weather. Pictures go to the test output
// folder "race_shots"; the checks read their pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/res/Resources.h"
#include "frontend/OffscreenView.h"
#include "garage/main/UIGameMain.h"
#include "race/modes/RaceMgr.h"
#include "race/track/StageMapCreator.h"
#include "race/world/CameraMgr.h"
#include "race/world/CameraTarget.h"
#include "race/world/WeatherMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"

namespace {

namespace fs = std::filesystem;

// A car standing on the start: the camera follows it and it never finishes.
class StandingCar : public CameraTarget {
public:
    bool isFinish() const override { return false; }
};

bool Near(const glm::u8vec4& p, const glm::vec4& c, float tolerance) {
    return std::abs(p.r - c.r * 255) <= tolerance && std::abs(p.g - c.g * 255) <= tolerance &&
           std::abs(p.b - c.b * 255) <= tolerance;
}

struct Shot {
    glm::vec4 sky{0.0f};      // the camera's background after the weather
    float skyShare = 0;       // the share of the top tenth of the picture in the sky colour
    glm::u8vec4 underCar{0};  // just below the car on screen
    float brightness = 0;     // mean of r, g, b over the picture, 0..255
    bool fog = false;
};

class RaceWorldShotTest : public ::testing::Test {
protected:
    static std::string ShotFile(const std::string& name) {
        return (TestOutputDir("race_shots") / name).string();
    }

    // Boots to the main page, uncovers the world and shows stage `level` from the race camera.
    Shot ShowStage(int level, const std::string& file) {
        GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
        game.SavePlayerPastTutorial();
        EXPECT_TRUE(game.BootToMainPage({"server.mode=\"embedded\""}));
        eng::Runtime& rt = game.Rt();
        // What a race shows of the world: the main page's background off, and (until the race
        // pages exist) no page over it, no garage preview car.
        UIGameMain::Instance()->ShowBackground(false);
        for (const char* root : {"UIRoot", "NewCarRoot"})
            if (eng::GameObject* go = rt.FindRoot(root)) go->SetActive(false);

        RaceMgr* race = RaceMgr::Inst();
        EXPECT_NE(race, nullptr);
        StageMapCreator track(&race->gridBuffer());
        track.SetLevelSource(StageMapCreator::StageLevel(level));
        track.SetWeatherApply(
            [](int id, const glm::vec4& sky) { WeatherMgr::Instance().ApplyWeather(id, sky, false); });
        track.InitMap();
        track.ApplyMapWeather();

        eng::GameObject* car = eng::Resources::Instantiate("Prefab/Car/car_01", nullptr);
        EXPECT_NE(car, nullptr);
        car->GetTransform().SetPosition(track.GetStartPos());
        StandingCar* target = car->AddComponent<StandingCar>();
        race->IsPlaying = true;
        CameraMgr::Inst()->SetTarget(target);
        CameraMgr::Inst()->ChangeRunState();
        game.StepSeconds(1);

        eng::frontend::OffscreenView& view = game.Drive().View();
        view.Render(rt);
        EXPECT_TRUE(game.Drive().Screenshot(file));
        Shot s;
        s.sky = eng::Camera::Main(rt)->BackgroundColor();
        int skyPixels = 0, topPixels = 0;
        for (int y = 0; y < 96; y += 4)
            for (int x = 0; x < 540; x += 4, ++topPixels)
                if (Near(view.Pixel(x, y), s.sky, 6)) ++skyPixels;
        s.skyShare = float(skyPixels) / float(topPixels);
        const glm::vec3 onScreen = eng::Camera::Main(rt)->WorldToScreenPoint(track.GetStartPos());
        s.underCar = view.Pixel(int(onScreen.x), std::min(959, int(onScreen.y) + 40));
        double sum = 0;
        for (int y = 0; y < 960; y += 8)
            for (int x = 0; x < 540; x += 8) {
                const glm::u8vec4 p = view.Pixel(x, y);
                sum += (p.r + p.g + p.b) / 3.0;
            }
        s.brightness = float(sum / double((960 / 8) * (540 / 8)));
        s.fog = eng::RenderSettings::Of(rt).fog;
        race->IsPlaying = false;
        return s;
    }

    TempDataFolder m_folder;
};

TEST_F(RaceWorldShotTest, StageOneShowsSkyRoadAndCarUnderFogAndANightStageIsDarker) {
    const Shot day = ShowStage(1, ShotFile("stage_01.png"));
    EXPECT_TRUE(day.fog);
    EXPECT_GT(day.skyShare, 0.2f);
    EXPECT_FALSE(Near(day.underCar, day.sky, 24)) << "under the car " << int(day.underCar.r) << ","
                                                  << int(day.underCar.g) << "," << int(day.underCar.b);

    const Shot night = ShowStage(10, ShotFile("stage_10_night.png"));
    EXPECT_LT(night.brightness, day.brightness * 0.75f) << night.brightness << " against " << day.brightness;
    EXPECT_GT(night.skyShare, 0.2f);
    EXPECT_FALSE(Near(night.underCar, night.sky, 12));
}

}  // namespace
