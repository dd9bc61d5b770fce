// WeatherMgr: applies a row of the "weather" table to the scene: which camera variant (a child of
// the scene object "Camera") and which light variant (below "Light") are active, the light's
// intensity, the sky colour (through the race camera) and the fog (FogMgr), at once or as a
// 3-second fade; and switches the race cars' headlights on while the light is dim (0.5 or less).
// A lazy singleton kept for the run: it finds "Camera" and "Light" and collects what lies below
// them when first used (the game scene has them by then) and reads the weather rows.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "data/RaceRecords.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace eng {
class Camera;
class Light;
}  // namespace eng

class WeatherMgr {
public:
    static constexpr float kFadeTime = 3.0f;
    // Headlights are on at this light intensity and below.
    static constexpr float kCarLightIntensity = 0.5f;
    // A fade to an intensity this close to the current one is not run.
    static constexpr float kIntensityTolerance = 0.05f;

    static WeatherMgr& Instance();

    WeatherMgr();
    ~WeatherMgr();
    WeatherMgr(const WeatherMgr&) = delete;
    WeatherMgr& operator=(const WeatherMgr&) = delete;

    // Applies row `id` (a negative id is row 0; an id no row has applies an empty row) with the
    // sky colour `sky`, which the row's own colour replaces when it has one.
    void ApplyWeather(int id, const glm::vec4& sky, bool tween);
    // The same at once, handing out the row's car handling values.
    void ApplyWeather(int id, const glm::vec4& sky, float& control, float& turnDuration);
    // Row 0 at once with the sky colour the camera shows now.
    void ResetWeather();

    eng::Light* GetCurLight() const { return m_CurLight.Get(); }
    eng::Camera* GetCurCamera() const { return m_CurCamera.Get(); }
    const WeatherCfg& CurWeather() const { return m_CurWeatherDesc; }
    // The active light's intensity = Lightintensity.
    void ApplyLightIntensity();
    // Headlights of every race car on at a dim light, off otherwise (through the switch below).
    void UpdateCarLights();
    // The race car manager's headlight switch: it turns every car's headlights on or off while a
    // player car exists. Empty: nothing to switch.
    void SetCarLightSwitch(std::function<void(bool on)> enableCarLights) {
        m_EnableCarLights = std::move(enableCarLights);
    }

    // The light intensity in use.
    float Lightintensity = 1.4f;

private:
    void TweenLightIntensity(float target);
    glm::vec4 CurrentSkyColor() const;

    eng::Ref<eng::GameObject> m_CameraObj, m_LightObj;
    std::vector<eng::Ref<eng::GameObject>> m_CameraChildren, m_LightChildren;
    std::vector<WeatherCfg> m_WeatherList;
    WeatherCfg m_CurWeatherDesc;
    eng::Ref<eng::Camera> m_CurCamera;
    eng::Ref<eng::Light> m_CurLight;
    eng::Tween m_intensityTween;
    std::function<void(bool)> m_EnableCarLights;
};
