// FogMgr: the scene's linear fog (a lazy singleton created at game-scene start, kept for the
// run). Creating it puts the fog in linear mode from 45 to 100 units; the weather switches it on
// with a colour and a range, at once or each value fading over 3 s, and off.
#pragma once
#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

class FogMgr {
public:
    static constexpr float kFadeTime = 3.0f;
    static constexpr float kStartDistance = 45.0f;
    static constexpr float kEndDistance = 100.0f;

    static FogMgr& Instance();
    static void ResetForTests();

    FogMgr();
    ~FogMgr();
    FogMgr(const FogMgr&) = delete;
    FogMgr& operator=(const FogMgr&) = delete;

    // Fog on. Without tween the colour and range are set at once; with tween each of the three
    // fades from the scene's value of this moment to its target, replacing fades still running.
    void SetFog(const glm::vec4& color, float startDistance, float endDistance, bool tween);
    // Fog off.
    void DisableFog();

    glm::vec4 m_curFogColor{0.0f};
    float m_curFogStartDis = kStartDistance;
    float m_curFogEndDis = kEndDistance;

private:
    void KillFades();

    eng::Tween m_colorTween, m_startTween, m_endTween;
};
