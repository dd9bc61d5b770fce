// CarModel: the component on every car-model figure. Left alone a figure stands in its idle loop
// and every 10 seconds plays the next of its three idle animations (1, 2, 3, 1, ...); a tap plays
// one of its two interactions when nothing else runs. The animator reads the integer "state" as a
// one-frame request: the component sets it and puts it back to 0 after the frame. How long each
// animation lasts comes from the timings row the manager names (`CarModelMgr::GetCurModelId`).
//
// CarModelCycle is the same clock without the scene, driven by seconds.
#pragma once

#include <functional>
#include <random>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Animator;
}

// Values of the animator's "state".
enum class CarModelAnim {
    Idle = 0,
    Animation01 = 1,
    Animation02 = 2,
    Animation03 = 3,
    HuDong = 4,
    HuDong2 = 5
};

class CarModelCycle {
public:
    static constexpr float m_AnimationIntervalTime = 10;

    // The seconds animation `type` lasts (0 for Idle and any other).
    std::function<float(int)> duration;

    // Advances by dt seconds; the animation to request this frame, or -1 for none.
    int Tick(float dt);
    // Starts an interaction (type 4 or 5) unless one or an idle animation runs; the type or -1.
    int PlayHuDong(int type);
    bool Busy() const { return m_HuDongTime > 0 || m_CurAnimationTime > 0; }

    float m_CurAnimationIntervalTime = m_AnimationIntervalTime;
    float m_CurAnimationTime = 0;
    int m_CurAnimationType = 0;
    float m_HuDongTime = 0;
};

class CarModel : public eng::Component {
public:
    static constexpr const char* Str_Action = "state";

    void OnStart() override;
    void Update() override;
    void LateUpdate() override;

    void PlayHuDong();
    void StopAnimation();
    bool IsLock() const { return m_IsLock; }
    // The state the animator was last asked for (tests and the log).
    int LastRequested() const { return m_lastRequested; }

    CarModelCycle cycle;
    eng::Ref<eng::GameObject> m_ShadowObj;  // "touying"
    bool m_IsLock = false;
    eng::Ref<eng::Animator> m_Animator;

private:
    void Init();
    void SetAnimation(int type);
    bool m_init = false;
    int m_lastRequested = 0;
    std::minstd_rand m_random{std::random_device{}()};
};
