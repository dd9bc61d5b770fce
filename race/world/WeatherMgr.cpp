// The weather.
#include "race/world/WeatherMgr.h"

#include <cmath>

#include "data/ConfigMgr.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "foundation/Context.h"
#include "race/world/CameraMgr.h"
#include "race/world/FogMgr.h"

namespace {

// Every object below `go` (not `go` itself), depth first.
void CollectBelow(const eng::GameObject& go, std::vector<eng::Ref<eng::GameObject>>& out) {
    for (const auto& child : go.Children()) {
        out.emplace_back(child.get());
        CollectBelow(*child, out);
    }
}

eng::GameObject* FindSceneObject(const char* name) {
    eng::Runtime* rt = eng::Runtime::Current();
    return rt ? rt->FindRoot(name) : nullptr;
}

}  // namespace

WeatherMgr& WeatherMgr::Instance() {
    return Context::Of<WeatherMgr>();
}

// The lists are taken once: an object put below Camera or Light later is neither searched for the
// sky camera nor switched as a light variant.
WeatherMgr::WeatherMgr() {
    m_CameraObj = FindSceneObject("Camera");
    m_LightObj = FindSceneObject("Light");
    if (m_CameraObj) CollectBelow(*m_CameraObj, m_CameraChildren);
    if (m_LightObj) CollectBelow(*m_LightObj, m_LightChildren);
    m_WeatherList = ConfigMgr::GetInstance().GetWeatherList();
}

WeatherMgr::~WeatherMgr() {
    // The fade's callbacks capture this, so the fade must end with the manager.
    m_intensityTween.Kill();
}

void WeatherMgr::ApplyWeather(int id, const glm::vec4& sky, bool tween) {
    if (id < 0) id = 0;
    WeatherCfg row;  // none has the id: names empty, numbers 0, fog type 0
    for (const WeatherCfg& w : m_WeatherList)
        if (w.ID == id) {
            row = w;
            break;
        }
    m_CurWeatherDesc = row;

    // The camera that shows the sky is the one active before the variants switch.
    m_CurCamera = nullptr;
    for (const auto& ref : m_CameraChildren) {
        eng::GameObject* go = ref.Get();
        if (!go || !go->ActiveInHierarchy()) continue;
        if (eng::Camera* cam = go->GetComponent<eng::Camera>(); cam && cam->IsEnabled()) {
            m_CurCamera = cam;
            break;
        }
    }

    // The caller's colour stands unless the row's text parses as a colour.
    glm::vec4 skyColor = sky;
    glm::vec4 rowColor;
    if (!row.color.empty() && row.color != "undefined" && WeatherCfg::ParseHtmlColor(row.color, rowColor))
        skyColor = rowColor;

    if (eng::GameObject* root = m_CameraObj.Get())
        for (const auto& child : root->Children()) child->SetActive(child->Name() == row.CameraPrefab);

    // A row that names no light variant leaves m_CurLight at the light of the earlier weather, and
    // the intensity below is then applied to that one.
    for (const auto& ref : m_LightChildren) {
        eng::GameObject* go = ref.Get();
        if (!go) continue;
        const bool match = go->Name() == row.LightPrefab;
        go->SetActive(match);
        if (match) m_CurLight = go->GetComponentInChildren<eng::Light>(true);
    }

    if (m_CurLight) {
        if (tween) {
            TweenLightIntensity(row.intensity);
        } else {
            // The fade is ended first, as its next step would overwrite the intensity set here.
            m_intensityTween.Kill();
            Lightintensity = row.intensity;
            ApplyLightIntensity();
            UpdateCarLights();
        }
    }

    // Without an active camera the sky colour is left alone, but the fog below still changes.
    if (eng::Camera* cam = m_CurCamera.Get()) {
        if (CameraMgr* race = CameraMgr::Inst())
            race->SetSkyColor(skyColor, tween);
        else
            cam->SetBackgroundColor(skyColor);  // before the race camera exists
    }

    // Type 0 gives the fog the sky colour just chosen, type 1 the row's own, and a type not listed
    // leaves the fog as it is.
    switch (row.FogType) {
        case -1:
            FogMgr::Instance().DisableFog();
            break;
        case 0:
            FogMgr::Instance().SetFog(skyColor, row.FogStart, row.FogEnd, tween);
            break;
        case 1:
            FogMgr::Instance().SetFog(row.FogColor, row.FogStart, row.FogEnd, tween);
            break;
        default:
            break;
    }
}

void WeatherMgr::ApplyWeather(int id, const glm::vec4& sky, float& control, float& turnDuration) {
    ApplyWeather(id, sky, false);
    // Both values come from the row just applied, so an id that no row has hands out 0 for each.
    control = m_CurWeatherDesc.CarControlParam;
    turnDuration = m_CurWeatherDesc.CarTurnFwdDuration;
}

glm::vec4 WeatherMgr::CurrentSkyColor() const {
    if (CameraMgr* race = CameraMgr::Inst()) return race->CurSkyColor();
    // Before the race camera exists the sky is what the main camera shows.
    if (eng::Camera* cam = eng::Camera::Main()) return cam->BackgroundColor();
    return glm::vec4(0.0f);
}

void WeatherMgr::ResetWeather() {
    // The sky colour is read before the call switches the camera variants; row 0's own colour
    // still replaces it when it has one.
    ApplyWeather(-1, CurrentSkyColor(), false);
}

void WeatherMgr::ApplyLightIntensity() {
    if (eng::Light* light = m_CurLight.Get()) light->SetIntensity(Lightintensity);
}

void WeatherMgr::UpdateCarLights() {
    // The threshold itself counts as dim: 0.5 switches the headlights on, 0.51 off.
    if (m_EnableCarLights) m_EnableCarLights(Lightintensity <= kCarLightIntensity);
}

void WeatherMgr::TweenLightIntensity(float target) {
    eng::Light* light = m_CurLight.Get();
    if (!light) return;
    const float before = Lightintensity;
    // The fade starts from what the light in use really shows, since the weather change may just
    // have switched to another light than the one Lightintensity was set for.
    Lightintensity = light->Intensity();
    // From 1.40 to 1.43 the difference is 0.03, so the light stays at 1.40.
    if (std::fabs(Lightintensity - target) <= kIntensityTolerance) {
        // No fade. A light variant switched in at its target already (a night light left dim by
        // an earlier night) is still a change of the light in use: the headlights follow it when
        // it crosses the night threshold.
        if ((before <= kCarLightIntensity) != (Lightintensity <= kCarLightIntensity)) UpdateCarLights();
        return;
    }
    m_intensityTween.Kill();
    // The headlights switch when the fade ends, not when it passes the threshold: from 1.4 to 0.3
    // the light reaches 0.5 after about 2.45 seconds, and the headlights come on at 3.
    m_intensityTween = eng::Tween::Float(Lightintensity, target, kFadeTime,
                                         [this](float v) {
                                             Lightintensity = v;
                                             ApplyLightIntensity();
                                         })
                           .SetEase(eng::Ease::Linear)
                           .OnComplete([this] { UpdateCarLights(); });
}
