// Weather rows applied to the game scene's world: each packaged row's camera variant, light
// variant and intensity, sky and fog; the 3-second fades and the headlights at their end; the
// reset to the garage look; rows no table has; and the fog on its own.
#include <vector>

#include "data/ConfigMgr.h"
#include "data/TableReader.h"
#include "tests/race/RaceWorldFixture.h"

namespace {

const char* const kLightVariants[] = {"GarageLight", "DayLight", "DuskLight", "NightLight"};

glm::vec4 Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

class WeatherTest : public RaceWorldTest {
protected:
    void SetUp() override {
        RaceWorldTest::SetUp();
        WeatherMgr::Instance().SetCarLightSwitch([this](bool on) { headlights.push_back(on); });
    }
    // A weather table of our own in place of the packaged one, read by a new weather manager.
    void UseWeatherTable(const std::string& text) {
        TableReader::RemoveTable("weather");
        TableReader::LoadFromText(text, "weather");
        ConfigMgr::ResetForTests();
        Context::Require().Drop<WeatherMgr>();
        WeatherMgr::Instance().SetCarLightSwitch([this](bool on) { headlights.push_back(on); });
    }
    // The one active light variant ("" when none or several are).
    std::string ActiveLight() {
        std::string found;
        for (const char* name : kLightVariants)
            if (Obj("Light", name)->ActiveSelf()) found = found.empty() ? name : "several";
        return found;
    }
    std::vector<bool> headlights;
};

TEST_F(WeatherTest, EachPackagedRowSetsItsCameraLightSkyAndFog) {
    struct Expect {
        int id;
        const char* light;
        float intensity;
        bool fog;
        glm::vec4 fogColor;  // w < 0: the sky colour
        float start, end;
    };
    const glm::vec4 sky{-1, -1, -1, -1};
    const Expect rows[] = {
        {0, "GarageLight", 1.2f, false, {}, 0, 0},
        {1, "DayLight", 1.4f, true, sky, 60, 160},
        {2, "DayLight", 1.5f, false, {}, 0, 0},
        {3, "DuskLight", 0.9f, true, Rgb(0xFF, 0xB0, 0x7A), 45, 130},
        {4, "NightLight", 0.4f, true, Rgb(0x1A, 0x20, 0x40), 30, 110},
        {5, "DayLight", 1.0f, true, Rgb(0xC8, 0xD0, 0xD8), 20, 80},
        {6, "DuskLight", 0.8f, true, sky, 40, 120},
    };
    ASSERT_EQ(ConfigMgr::GetInstance().GetWeatherList().size(), std::size(rows));
    WeatherMgr& w = WeatherMgr::Instance();
    const glm::vec4 trackSky{0.3f, 0.6f, 0.9f, 0};
    for (const Expect& e : rows) {
        SCOPED_TRACE(e.id);
        headlights.clear();
        w.ApplyWeather(e.id, trackSky, false);
        EXPECT_EQ(w.CurWeather().ID, e.id);
        EXPECT_TRUE(Obj("Camera", "MainCamera")->ActiveSelf());
        EXPECT_EQ(w.GetCurCamera(), MainCamera());
        EXPECT_EQ(ActiveLight(), e.light);
        EXPECT_EQ(w.GetCurLight(), LightOf(e.light));
        EXPECT_FLOAT_EQ(w.Lightintensity, e.intensity);
        EXPECT_FLOAT_EQ(LightOf(e.light)->Intensity(), e.intensity);
        EXPECT_EQ(headlights, std::vector<bool>{e.intensity <= 0.5f});
        // The night row has a sky colour of its own; every other row leaves the one it is given.
        EXPECT_TRUE(
            Near(MainCamera()->BackgroundColor(), e.id == 4 ? Rgb(0x1A, 0x20, 0x40) : trackSky, 1e-5f));
        EXPECT_EQ(Scene().fog, e.fog);
        if (!e.fog) continue;
        EXPECT_TRUE(Near(Scene().fogColor, e.fogColor.w < 0 ? trackSky : e.fogColor));
        EXPECT_FLOAT_EQ(Scene().fogStartDistance, e.start);
        EXPECT_FLOAT_EQ(Scene().fogEndDistance, e.end);
    }

    // The variant that hands out the row's car handling values applies the row at once.
    float control = 0, turn = 0;
    w.ApplyWeather(3, trackSky, control, turn);
    EXPECT_EQ(ActiveLight(), "DuskLight");
    EXPECT_FLOAT_EQ(control, 1.0f);
    EXPECT_FLOAT_EQ(turn, 0.2f);
}

TEST_F(WeatherTest, AFadeReachesTheNightRowAfterThreeSecondsAndOnlyThenSwitchesTheHeadlightsOn) {
    WeatherMgr& w = WeatherMgr::Instance();
    // The night row's own sky colour takes the place of the track's.
    const glm::vec4 day{0.4f, 0.7f, 1.0f, 0}, trackNight{0.05f, 0.05f, 0.2f, 0},
        night = Rgb(0x1A, 0x20, 0x40);
    w.ApplyWeather(1, day, false);  // fog in the sky colour, 60 to 160
    LightOf("NightLight")->SetIntensity(1.0f);
    headlights.clear();

    w.ApplyWeather(4, trackNight, true);
    EXPECT_EQ(ActiveLight(), "NightLight");  // the variants switch at once
    game->StepSeconds(1.5);
    EXPECT_NEAR(LightOf("NightLight")->Intensity(), 0.7f, 0.01f);
    EXPECT_NEAR(Scene().fogStartDistance, 45, 0.2f);
    EXPECT_NEAR(Scene().fogEndDistance, 135, 0.2f);
    EXPECT_TRUE(Near(Scene().fogColor, (day + Rgb(0x1A, 0x20, 0x40)) * 0.5f, 0.01f));
    EXPECT_TRUE(Near(MainCamera()->BackgroundColor(), (day + night) * 0.5f, 0.01f));
    EXPECT_TRUE(headlights.empty());

    game->StepSeconds(1.5);
    EXPECT_FLOAT_EQ(LightOf("NightLight")->Intensity(), 0.4f);
    EXPECT_FLOAT_EQ(w.Lightintensity, 0.4f);
    EXPECT_FLOAT_EQ(Scene().fogStartDistance, 30);
    EXPECT_FLOAT_EQ(Scene().fogEndDistance, 110);
    EXPECT_TRUE(Near(Scene().fogColor, Rgb(0x1A, 0x20, 0x40), 1e-5f));
    EXPECT_TRUE(Near(MainCamera()->BackgroundColor(), night, 1e-5f));
    EXPECT_EQ(headlights, std::vector<bool>{true});

    // A fade to an intensity within 0.05 of the light's own changes nothing, headlights included.
    w.ApplyWeather(2, day, false);  // DayLight at 1.5
    LightOf("DayLight")->SetIntensity(1.03f);
    headlights.clear();
    w.ApplyWeather(5, day, true);  // DayLight, 1.0
    game->StepSeconds(3.1);
    EXPECT_FLOAT_EQ(LightOf("DayLight")->Intensity(), 1.03f);
    EXPECT_FLOAT_EQ(w.Lightintensity, 1.03f);
    EXPECT_TRUE(headlights.empty());

    // The night light left dim by the first night: the second night needs no fade, and the
    // headlights go on at once with the switch of the light in use.
    w.ApplyWeather(4, trackNight, true);
    EXPECT_FLOAT_EQ(w.Lightintensity, 0.4f);
    EXPECT_EQ(headlights, std::vector<bool>{true});
}

TEST_F(WeatherTest, ResetGoesBackToTheGarageLookAtOnceAndKeepsTheSkyColour) {
    WeatherMgr& w = WeatherMgr::Instance();
    const glm::vec4 night{0.05f, 0.05f, 0.2f, 0};
    w.ApplyWeather(4, night, false);
    ASSERT_TRUE(Scene().fog);
    w.ApplyWeather(1, {0.9f, 0.9f, 0.9f, 0}, true);  // a fade under way when the race stops
    game->StepSeconds(1.0);
    const glm::vec4 shown = CameraMgr::Inst()->CurSkyColor();
    headlights.clear();

    w.ResetWeather();
    EXPECT_EQ(w.CurWeather().ID, 0);
    EXPECT_EQ(ActiveLight(), "GarageLight");
    EXPECT_FLOAT_EQ(LightOf("GarageLight")->Intensity(), 1.2f);
    EXPECT_EQ(headlights, std::vector<bool>{false});
    EXPECT_FALSE(Scene().fog);
    EXPECT_EQ(MainCamera()->BackgroundColor(), shown);
    game->StepSeconds(3.0);  // the dropped fades change nothing afterwards
    EXPECT_EQ(MainCamera()->BackgroundColor(), shown);
    EXPECT_FLOAT_EQ(w.Lightintensity, 1.2f);
    EXPECT_EQ(ActiveLight(), "GarageLight");
}

TEST_F(WeatherTest, AnUnknownRowSwitchesEveryVariantOffAndARowColourReplacesTheSky) {
    // Rows of our own: one with a sky colour, one with a colour text that is none.
    const std::string table =
        "id\tDesc\tcamera\tlight\tintensity\tcolor\tFogColor\tFogStart\tFogEnd\tcontrol\tturnFwdDuration\t"
        "ambientLightColor\n"
        "0\tgarage\tMainCamera\tGarageLight\t1.2\t\t-1\t45\t100\t1\t0.2\t\n"
        "1\tred sky\tMainCamera\tDayLight\t1.4\t#FF0000\t0\t10\t20\t1\t0.2\t\n"
        "2\tgrey\tMainCamera\tDayLight\t1.4\tnot a colour\t0\t70\t90\t1\t0.2\t\n";
    UseWeatherTable(table);
    WeatherMgr& w = WeatherMgr::Instance();
    const glm::vec4 sky{0.2f, 0.3f, 0.4f, 0};

    w.ApplyWeather(1, sky, false);
    EXPECT_EQ(MainCamera()->BackgroundColor(), glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(Near(Scene().fogColor, {1, 0, 0, 1}));  // fog in the sky colour: the row's

    w.ApplyWeather(2, sky, false);  // a colour text that does not parse keeps the one given
    EXPECT_EQ(MainCamera()->BackgroundColor(), sky);
    EXPECT_TRUE(Near(Scene().fogColor, sky));
    EXPECT_FLOAT_EQ(Scene().fogEndDistance, 90);

    headlights.clear();
    w.ApplyWeather(99, sky, false);
    EXPECT_FALSE(Obj("Camera", "MainCamera")->ActiveSelf());
    EXPECT_EQ(ActiveLight(), "");
    EXPECT_FLOAT_EQ(LightOf("DayLight")->Intensity(), 0.0f);  // the last light, now off
    EXPECT_EQ(headlights, std::vector<bool>{true});
    EXPECT_TRUE(Scene().fog);  // fog type 0: the sky colour, distances 0
    EXPECT_TRUE(Near(Scene().fogColor, sky));
    EXPECT_FLOAT_EQ(Scene().fogStartDistance, 0);
    EXPECT_FLOAT_EQ(Scene().fogEndDistance, 0);

    // The camera variant is off, so no camera takes the next sky; the variants come back.
    w.ApplyWeather(-3, {0.7f, 0.7f, 0.7f, 0}, false);
    EXPECT_TRUE(Obj("Camera", "MainCamera")->ActiveSelf());
    EXPECT_EQ(ActiveLight(), "GarageLight");
    EXPECT_EQ(MainCamera()->BackgroundColor(), sky);
}

TEST_F(WeatherTest, FogStartsLinearAndASecondFadeStartsFromTheValuesOfThatMoment) {
    FogMgr& fog = FogMgr::Instance();
    EXPECT_EQ(Scene().fogMode, eng::FogMode::Linear);
    EXPECT_FLOAT_EQ(Scene().fogStartDistance, 45);
    EXPECT_FLOAT_EQ(Scene().fogEndDistance, 100);
    EXPECT_FALSE(Scene().fog);

    const glm::vec4 white{1, 1, 1, 1}, black{0, 0, 0, 1};
    fog.SetFog(white, 10, 50, false);
    EXPECT_TRUE(Scene().fog);
    EXPECT_EQ(Scene().fogColor, white);
    fog.SetFog(black, 30, 150, true);
    game->StepSeconds(1.5);
    EXPECT_NEAR(Scene().fogStartDistance, 20, 0.1f);
    EXPECT_NEAR(Scene().fogEndDistance, 100, 0.2f);
    EXPECT_NEAR(Scene().fogColor.r, 0.5f, 0.01f);
    fog.SetFog(white, 20, 40, true);  // from (0.5, 20, 100)
    game->StepSeconds(1.5);
    EXPECT_NEAR(Scene().fogColor.r, 0.75f, 0.01f);
    EXPECT_NEAR(Scene().fogStartDistance, 20, 0.1f);
    EXPECT_NEAR(Scene().fogEndDistance, 70, 0.2f);
    game->StepSeconds(1.6);
    EXPECT_FLOAT_EQ(Scene().fogEndDistance, 40);
    EXPECT_FLOAT_EQ(fog.m_curFogEndDis, 40);

    fog.DisableFog();
    EXPECT_FALSE(Scene().fog);
}

}  // namespace
