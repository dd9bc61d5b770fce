// The scene fog.
#include "race/world/FogMgr.h"

#include "engine/render/RenderSettings.h"
#include "foundation/Singleton.h"

FogMgr& FogMgr::Instance() {
    return Context::Of<FogMgr>();
}

void FogMgr::ResetForTests() {
    Singleton<FogMgr>::Reset();
}

FogMgr::FogMgr() {
    eng::RenderSettings& scene = eng::RenderSettings::Current();
    // Only the mode and range are set here; whether fog shows, and its colour, stay as the scene
    // has them until SetFog.
    scene.fogMode = eng::FogMode::Linear;
    scene.fogStartDistance = m_curFogStartDis;
    scene.fogEndDistance = m_curFogEndDis;
}

FogMgr::~FogMgr() {
    // The fade setters write to this object's fields, so they must stop before it goes.
    KillFades();
}

void FogMgr::KillFades() {
    m_colorTween.Kill();
    m_startTween.Kill();
    m_endTween.Kill();
}

void FogMgr::SetFog(const glm::vec4& color, float startDistance, float endDistance, bool tween) {
    eng::RenderSettings& scene = eng::RenderSettings::Current();
    scene.fog = true;
    // The fields are refreshed from the scene, so a fade starts from what is in force now even if
    // other code changed the settings.
    m_curFogColor = scene.fogColor;
    m_curFogStartDis = scene.fogStartDistance;
    m_curFogEndDis = scene.fogEndDistance;
    // This comes before both branches: a fade still running would otherwise overwrite values set
    // at once.
    KillFades();
    if (!tween) {
        m_curFogColor = scene.fogColor = color;
        m_curFogStartDis = scene.fogStartDistance = startDistance;
        m_curFogEndDis = scene.fogEndDistance = endDistance;
        return;
    }
    m_colorTween = eng::Tween::Color(m_curFogColor, color, kFadeTime, [this](glm::vec4 c) {
                       m_curFogColor = eng::RenderSettings::Current().fogColor = c;
                   }).SetEase(eng::Ease::Linear);
    m_startTween = eng::Tween::Float(m_curFogStartDis, startDistance, kFadeTime, [this](float d) {
                       m_curFogStartDis = eng::RenderSettings::Current().fogStartDistance = d;
                   }).SetEase(eng::Ease::Linear);
    m_endTween = eng::Tween::Float(m_curFogEndDis, endDistance, kFadeTime, [this](float d) {
                     m_curFogEndDis = eng::RenderSettings::Current().fogEndDistance = d;
                 }).SetEase(eng::Ease::Linear);
}

void FogMgr::DisableFog() {
    // Only the switch is cleared. Colour and range stay, and a running fade goes on, so the next
    // SetFog fades from the values reached by then.
    eng::RenderSettings::Current().fog = false;
}
