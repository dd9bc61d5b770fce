// CameraMgr: moves the scene's main camera (the object tagged "MainCamera") between its garage
// pose and its race pose, in which it follows the player car from high above and behind, looking
// at a point 4 units ahead of the car along its heading; when the car has finished it swings in
// 1.4 s to a low pose. It owns the sky colour (the main camera's background), set at once or
// faded over 3 s by the weather. The race manager adds it to its own object when it starts.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "foundation/Context.h"
#include "race/world/CameraTarget.h"

namespace eng {
class Camera;
}

class CameraMgr : public eng::Component {
public:
    static constexpr float kVictoryMoveTime = 1.4f;
    static constexpr float kSkyFadeTime = 3.0f;
    // How far ahead of the car (along the camera's heading) the line of sight meets its height.
    static constexpr float kLookAhead = 4.0f;

    static CameraMgr* Inst() { return InstanceOf<CameraMgr>::Get(); }

    // Poses: Euler angles in degrees, offsets in world units.
    glm::vec3 UI_Pos_Offset{-3.77f, 2.3f, 4.7f};
    glm::vec3 UI_Rotation{40, 48, 0};
    glm::vec3 Run_Rotation{42, -135, 0};
    // The follow offset; recomputed from Run_Rotation and its height when the component is created.
    glm::vec3 Run_Pos_Offset{6.4f, 20, -3.24f};
    glm::vec3 Finish_Rotation{8, 162, 0};
    // The offset in use: Run_Pos_Offset from each race start, tweened by the finish swing.
    glm::vec3 m_runPos{5, 20, -3.24f};

    void OnCreated() override;
    void OnDestroyed() override;
    void LateUpdate() override;

    // The garage pose (camera local position and rotation).
    void ChangeUIState();
    // The race pose: the offset reset, the finish swing re-armed, the camera on the car at once.
    void ChangeRunState();
    void SetTarget(CameraTarget* car) { m_TargetCar = car; }
    CameraTarget* Target() const { return m_TargetCar.Get(); }
    // Without tween the colour is stored and applied at once; with tween the stored colour fades
    // to it in 3 s (linear), replacing a fade still running from the colour of that moment.
    void SetSkyColor(const glm::vec4& color, bool tween);
    const glm::vec4& CurSkyColor() const { return m_curSkyColor; }
    // The main camera renders to the screen again.
    void ClearCameraTexture();

    // One follow step: the camera at the car's position (its height raised to 0 when below)
    // plus the offset in use.
    void FollowTarget();
    // The finish swing, once per race: the camera turns to Finish_Rotation and the offset drops
    // to 2.8 above the car, 17 toward -X and 0.3 toward -Z, both in 1.4 s easing out.
    void StartVictoryMove();
    bool isVictoryStart = false;

    eng::GameObject* CameraObject() const { return m_CameraObj.Get(); }
    eng::Camera* MainCamera() const { return m_MainCamera.Get(); }

private:
    void CalcRunOffset();
    void ApplySkyColor();

    eng::Ref<eng::GameObject> m_CameraObj;
    eng::Ref<eng::Camera> m_MainCamera;
    eng::Ref<CameraTarget> m_TargetCar;
    glm::vec3 vTransPosCache{0.0f};
    glm::vec4 m_curSkyColor{0.0f};
    eng::Tween m_skyTween, m_angleTween, m_offsetTween;
};
