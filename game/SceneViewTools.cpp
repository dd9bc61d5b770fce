// The level preview (see SceneViewTools.h).
#include "game/SceneViewTools.h"

#include "data/ConfKey.h"
#include "engine/core/GameObject.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "race/modes/RaceMgr.h"
#include "race/world/WeatherMgr.h"

void SceneViewTools::OnCreated() {
    // The camera is looked up once. Without a main camera the levels are still built, but the
    // start pose and the flight are skipped.
    m_MainCamera = eng::Camera::Main();
    if (eng::Camera* cam = m_MainCamera.Get()) m_CameraObj = &cam->GetGameObject();
}

void SceneViewTools::OnStart() {
    Begin();
}

void SceneViewTools::Begin() {
    // OnStart and ShowLevel both come here, in either order. The builder doubles as the done mark,
    // so a later call neither replaces it nor reads the maxima again.
    if (m_MapCreate) return;
    RaceMgr* race = RaceMgr::Inst();
    m_MapCreate = std::make_unique<SceneViewMapCreator>(race ? &race->gridBuffer() : nullptr);
    m_level.SetMaxima(ConfKey::GetInt(ConfKey::RoadMax), ConfKey::GetInt(ConfKey::matchRoadMax));
}

void SceneViewTools::Update() {
    const eng::Keyboard* keys = eng::Keyboard::Current();
    if (!keys) return;
    using eng::Key;
    const SceneViewLevel::Arrow arrow =
        SceneViewLevel::FirstReleased(keys->WasReleased(Key::Up), keys->WasReleased(Key::Down),
                                      keys->WasReleased(Key::Left), keys->WasReleased(Key::Right));
    if (arrow != SceneViewLevel::Arrow::None) {
        m_level.Apply(arrow);
        ShowLevel();
    }
    // The flight waits for the first level. An arrow handled above has already put the camera at
    // its start pose, so held keys move it from there in the same frame.
    if (!isInViewMode || !m_CameraObj) return;
    vCameraFwd = SceneViewLevel::CameraFwd(keys->IsHeld(Key::A), keys->IsHeld(Key::D), keys->IsHeld(Key::W),
                                           keys->IsHeld(Key::S));
    eng::Transform& t = m_CameraObj->GetTransform();
    // Scaling by the frame time keeps the speed independent of the frame rate: at 20 units a
    // second, a frame of 0.05 s moves the camera 1 unit.
    t.SetPosition(t.Position() + vCameraFwd * eng::Time::DeltaTime() * CameraMoveSpeed);
}

void SceneViewTools::ShowLevel() {
    Begin();
    const int level = m_level.ClampLevel();
    // The old level goes before the new one is laid out, and the main page stays closed between
    // the two.
    m_MapCreate->ClearLevel(false);
    const SceneViewMapCreator::LevelLook look = m_MapCreate->BuildLevel(level, m_level.m_isAILevel);
    if (eng::GameObject* cam = m_CameraObj.Get()) {
        cam->GetTransform().SetPosition(Run_Pos_Offset);
        cam->GetTransform().SetLocalEulerAngles(Run_Rotation);
    }
    // This follows ClearLevel, which resets the weather, and BuildLevel, which supplies the look.
    WeatherMgr::Instance().ApplyWeather(look.weatherId, look.skyColor, false);
    isInViewMode = true;
}
