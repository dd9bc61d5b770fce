// The race camera.
#include "race/world/CameraMgr.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "race/world/RaceStatus.h"

void CameraMgr::OnCreated() {
    InstanceOf<CameraMgr>::Set(this);
    m_MainCamera = eng::Camera::Main();
    if (eng::Camera* cam = m_MainCamera.Get()) {
        m_CameraObj = &cam->GetGameObject();
        // The sky starts as the colour the scene gave the camera.
        m_curSkyColor = cam->BackgroundColor();
    } else {
        eng::Log::Error("CameraMgr: no camera tagged MainCamera");
    }
    // The camera starts in the garage pose; CalcRunOffset only fills Run_Pos_Offset, which
    // ChangeRunState copies into use later.
    ChangeUIState();
    CalcRunOffset();
}

void CameraMgr::OnDestroyed() {
    // The tween setters capture this component or the camera's transform, so none may step again
    // once the component goes.
    m_skyTween.Kill();
    m_angleTween.Kill();
    m_offsetTween.Kill();
    InstanceOf<CameraMgr>::Clear(this);
}

void CameraMgr::CalcRunOffset() {
    constexpr float kPi = 3.1415927f;
    const float h = Run_Pos_Offset.y;
    const float pitch = Run_Rotation.x * kPi / 180.0f;
    const float heading = Run_Rotation.y * kPi / 180.0f;
    // The sight line needs h / tan(pitch) of ground to come down to the car's height; taking that
    // from the look-ahead gives the camera's signed place along its heading, negative meaning
    // behind the car. With height 20, pitch 42 and heading -135: 20 / 0.900 = 22.2, back = -18.2,
    // offset about (12.9, 20, 12.9). A pitch of 0 would divide by zero.
    const float back = kLookAhead - h / std::tan(pitch);
    Run_Pos_Offset = {back * std::sin(heading), h, back * std::cos(heading)};
}

void CameraMgr::ChangeUIState() {
    eng::GameObject* cam = m_CameraObj.Get();
    if (!cam) return;
    cam->GetTransform().SetLocalPosition(UI_Pos_Offset);
    cam->GetTransform().SetLocalEulerAngles(UI_Rotation);
}

void CameraMgr::ChangeRunState() {
    m_runPos = Run_Pos_Offset;
    isVictoryStart = false;
    FollowTarget();
    if (eng::GameObject* cam = m_CameraObj.Get()) cam->GetTransform().SetLocalEulerAngles(Run_Rotation);
}

void CameraMgr::LateUpdate() {
    const RaceStatus* race = RaceStatus::Current();
    if (!race || !race->IsPlaying) return;
    FollowTarget();
    // This runs on every frame in which the car reports a finish; isVictoryStart lets only the
    // first call start the swing, while FollowTarget keeps applying the changing offset.
    if (CameraTarget* car = m_TargetCar.Get(); car && car->isFinish()) StartVictoryMove();
}

void CameraMgr::FollowTarget() {
    CameraTarget* car = m_TargetCar.Get();
    eng::GameObject* cam = m_CameraObj.Get();
    if (!car) return;
    vTransPosCache = car->GetTransform().Position();
    if (vTransPosCache.y < 0) vTransPosCache.y = 0;
    if (cam) cam->GetTransform().SetPosition(vTransPosCache + m_runPos);
}

void CameraMgr::StartVictoryMove() {
    if (isVictoryStart) return;
    isVictoryStart = true;
    m_angleTween.Kill();
    m_offsetTween.Kill();
    if (eng::GameObject* cam = m_CameraObj.Get()) {
        // From the angles as the transform reads them back, each in [0, 360).
        eng::Transform* t = &cam->GetTransform();
        // A heading of -135 reads back as 225, so the turn to 162 covers 63 degrees; tweening from
        // -135 would sweep 297.
        m_angleTween = eng::Tween::Vector3(t->EulerAngles(), Finish_Rotation, kVictoryMoveTime,
                                           [t](glm::vec3 e) { t->SetEulerAngles(e); })
                           .SetEase(eng::Ease::OutQuad)
                           .SetTarget(cam);
    }
    // X and Z shift from the offset in use but the height is absolute: (12.9, 20, 12.9) goes to
    // (-4.1, 2.8, 12.6).
    const glm::vec3 to{m_runPos.x - 17.0f, 2.8f, m_runPos.z - 0.3f};
    m_offsetTween = eng::Tween::Vector3(m_runPos, to, kVictoryMoveTime, [this](glm::vec3 v) { m_runPos = v; })
                        .SetEase(eng::Ease::OutQuad)
                        .SetTarget(this);
}

void CameraMgr::SetSkyColor(const glm::vec4& color, bool tween) {
    if (!tween) {
        // A fade left running would overwrite the new colour on its next step.
        m_skyTween.Kill();
        m_curSkyColor = color;
        ApplySkyColor();
        return;
    }
    m_skyTween.Kill();
    m_skyTween = eng::Tween::Color(m_curSkyColor, color, kSkyFadeTime,
                                   [this](glm::vec4 c) {
                                       // Storing each step gives a replacing fade its start
                                       // colour, so the sky does not jump.
                                       m_curSkyColor = c;
                                       ApplySkyColor();
                                   })
                     .SetEase(eng::Ease::Linear)
                     .SetTarget(this);
}

void CameraMgr::ApplySkyColor() {
    if (eng::Camera* cam = m_MainCamera.Get()) cam->SetBackgroundColor(m_curSkyColor);
}

void CameraMgr::ClearCameraTexture() {
    if (eng::Camera* cam = m_MainCamera.Get()) cam->SetTargetTexture(0);
}
