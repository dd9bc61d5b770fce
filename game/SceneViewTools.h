// SceneViewTools: the level preview, a developer's tool driven from the keyboard. It builds any
// stage or match level with its own track builder, applies the level's weather at once and flies
// the main camera over the track:
//   Up / Down (on release)    the level before / after, clamped to 1 and the highest level
//   Left / Right (on release) stage levels / match levels, the level number kept (clamped)
//   A / D / W / S (held)      the camera flies toward -Z / +Z / -X / +X, 20 units a second
// One arrow acts per frame, the first of up, down, left, right. Nothing in the game adds the
// component by itself (SceneViewLauncher does, with the debug switch on).
#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/SceneViewLevel.h"
#include "game/SceneViewMapCreator.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

class SceneViewTools : public eng::Component {
public:
    // The game scene driver's preparation entry: there is nothing to prepare.
    static void Init() {}

    void OnCreated() override;
    void OnStart() override;
    void Update() override;

    // Clears the level shown and builds the current one (clamped): the camera at its start pose,
    // the level's weather without a transition, the camera's flight on.
    void ShowLevel();

    SceneViewLevel& Level() { return m_level; }
    const SceneViewLevel& Level() const { return m_level; }
    // Null until the component begins running or first shows a level.
    SceneViewMapCreator* MapCreate() const { return m_MapCreate.get(); }
    eng::GameObject* CameraObject() const { return m_CameraObj.Get(); }

    bool isInViewMode = false;
    float CameraMoveSpeed = 20;
    glm::vec3 vCameraFwd{0.0f};
    glm::vec3 Run_Pos_Offset{6.4f, 20, -3.24f};
    glm::vec3 Run_Rotation{42, -135, 0};

private:
    // The builder on the race manager's road-piece pool and the highest levels from "conf", once.
    void Begin();

    eng::Ref<eng::GameObject> m_CameraObj;
    eng::Ref<eng::Camera> m_MainCamera;
    std::unique_ptr<SceneViewMapCreator> m_MapCreate;
    SceneViewLevel m_level;
};
