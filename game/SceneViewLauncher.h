// SceneViewLauncher: a developer's way into the level preview and back, on the game scene
// driver's object only while the debug switch is on. F2 (on release) on the main page, outside a
// race, adds the preview and shows stage level 1; Escape (on release) in the preview clears the
// level, brings the main page back with the garage as it was, puts the camera back in its garage
// pose and removes the preview. A tutorial overlay showing on the main page (with the widgets it
// lifts above its darkening) is hidden while the preview is open and shown again afterwards, so
// that nothing of the garage can be tapped over the preview.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Object.h"

class SceneViewTools;
namespace eng {
class GameObject;
}

class SceneViewLauncher : public eng::Component {
public:
    static constexpr eng::Key kOpenKey = eng::Key::F2;
    static constexpr eng::Key kLeaveKey = eng::Key::Escape;
    // The scene object that carries the preview while it is open.
    static constexpr const char* kToolObjectName = "SceneViewTools";

    void Update() override;
    void OnDestroyed() override;

    // The preview while it is open, else null.
    SceneViewTools* Tools() const { return m_tools.Get(); }

private:
    static bool MainPageShown();
    void Open();
    void Leave();

    eng::Ref<SceneViewTools> m_tools;
    eng::Ref<eng::GameObject> m_hiddenGuide;  // the tutorial overlay hidden by Open
};
