// The car-model figure's animation clock (see CarModel.h).
#include "progression/carmodels/CarModel.h"

#include "data/ConfigMgr.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "progression/carmodels/CarModelMgr.h"

// At most one of the three timers moves per call, in the order interaction, wait, idle animation.
// An interaction holds the wait where it stood, and the wait goes on from there afterwards.
int CarModelCycle::Tick(float dt) {
    if (m_HuDongTime > 0) {
        m_HuDongTime = std::max(0.0f, m_HuDongTime - dt);
        return -1;
    }
    int request = -1;
    if (m_CurAnimationIntervalTime > 0) {
        m_CurAnimationIntervalTime -= dt;
        if (m_CurAnimationIntervalTime <= 0) {
            m_CurAnimationIntervalTime = 0;
            // Steps 1, 2, 3 and back to 1; the starting 0 also leads to 1.
            m_CurAnimationType =
                m_CurAnimationType >= 1 && m_CurAnimationType < 3 ? m_CurAnimationType + 1 : 1;
            request = m_CurAnimationType;
            m_CurAnimationTime = duration ? duration(m_CurAnimationType) : 0;
            // A row without a duration goes straight back to the wait (else the cycle would stop).
            if (m_CurAnimationTime <= 0) m_CurAnimationIntervalTime = m_AnimationIntervalTime;
        }
    } else if (m_CurAnimationTime > 0) {
        m_CurAnimationTime -= dt;
        if (m_CurAnimationTime <= 0) {
            m_CurAnimationTime = 0;
            m_CurAnimationIntervalTime = m_AnimationIntervalTime;
            // Idle is 0, a real request that differs from the -1 for none, so callers must test
            // for >= 0.
            return int(CarModelAnim::Idle);
        }
    }
    return request;
}

// Refuses while Busy, so an interaction cannot cut into an idle animation or another interaction;
// the 10-second wait does not count as busy.
int CarModelCycle::PlayHuDong(int type) {
    if (Busy()) return -1;
    m_HuDongTime = duration ? duration(type) : 0;
    return type;
}

// Each entry point calls this first, because a figure can be told to play or stop right after it
// is made, before OnStart has run. The flag makes later calls free.
void CarModel::Init() {
    if (m_init) return;
    m_init = true;
    m_ShadowObj = GetGameObject().Find("touying");
    m_Animator = GetComponent<eng::Animator>();
    // The row is looked up at each call, so the timings follow the manager's current model id and
    // are not fixed at start.
    cycle.duration = [](int type) {
        const CarModelCfg row = ConfigMgr::GetInstance().GetCarModel(CarModelMgr::Instance().GetCurModelId());
        switch (type) {
            case 1:
                return row.animationTime01;
            case 2:
                return row.animationTime02;
            case 3:
                return row.animationTime03;
            case 4:
                return row.hudong;
            case 5:
                return row.hudong2;
            default:
                return 0.0f;
        }
    };
    SetAnimation(int(CarModelAnim::Idle));
}

void CarModel::OnStart() {
    Init();
}

void CarModel::SetAnimation(int type) {
    eng::Animator* a = m_Animator.Get();
    // A request is dropped whole while the animator is not ready or is blending: lock, speed,
    // shadow and last request stay as they were.
    if (!a || !a->IsInitialized() || a->IsInTransition() || !a->CurrentClip()) return;
    // An accepted request undoes StopAnimation: the lock goes, the speed returns to 1 and the
    // shadow shows again.
    m_IsLock = false;
    a->SetSpeed(1);
    if (m_ShadowObj) m_ShadowObj->SetActive(true);
    a->SetInteger(Str_Action, type);
    m_lastRequested = type;
}

void CarModel::Update() {
    Init();
    if (m_IsLock) return;
    if (const int request = cycle.Tick(eng::Time::DeltaTime()); request >= 0) SetAnimation(request);
}

void CarModel::LateUpdate() {
    eng::Animator* a = m_Animator.Get();
    if (a && a->IsInitialized() && a->GetInteger(Str_Action) > 0) a->SetInteger(Str_Action, 0);
}

void CarModel::PlayHuDong() {
    Init();
    // Both ends are included, so the type is 4 or 5.
    const int type = std::uniform_int_distribution<int>(4, 5)(m_random);
    if (cycle.PlayHuDong(type) < 0) return;
    eng::Log::Info("actionId=" + std::to_string(type));
    SetAnimation(type);
}

void CarModel::StopAnimation() {
    // Init must come before the lock: it requests Idle, and run later it could lift the lock again
    // through SetAnimation.
    Init();
    if (eng::Animator* a = m_Animator.Get()) a->SetSpeed(0);
    m_IsLock = true;
    if (m_ShadowObj) m_ShadowObj->SetActive(false);
}
