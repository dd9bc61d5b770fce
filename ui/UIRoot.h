// UIRoot: the one root of every page, built in code on first use: the "UIRoot" object with the UI
// camera, four layer canvases (normal 0, fixed 10, popup 20, mask 30) each hit-tested by a
// QuillGraphicRaycaster, and the event system. The root survives scene loads, so pages created
// in the loading scene stay available in the game scene.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/Context.h"

namespace eng {
class Camera;
class EventSystem;
}  // namespace eng

class UIRoot : public eng::Component {
public:
    static constexpr int kUILayer = 5;
    static constexpr int kCullingMask = (1 << 5) | (1 << 11) | (1 << 12);  // 6176

    // The root, built when none exists.
    static UIRoot* Instance();
    // The root if it exists (never builds one).
    static UIRoot* Existing() { return InstanceOf<UIRoot>::Get(); }

    // Input on or off (event system and the normal, popup and mask layers), only once the
    // tutorial is past its second step.
    static void EnableEventSystem(bool enable);
    static void EnableUICamera(bool enable);
    static void SetLayersActive(bool active);

    void OnCreated() override;
    void OnDestroyed() override;

    eng::Transform* root = nullptr;
    eng::Ref<eng::GameObject> fixedRoot;
    eng::Ref<eng::GameObject> normalRoot;
    eng::Ref<eng::GameObject> popupRoot;
    eng::Ref<eng::GameObject> maskRoot;
    eng::Ref<eng::Camera> uiCamera;
    eng::Ref<eng::EventSystem> m_Sys;

private:
    static UIRoot* CreateRoot();
    static eng::GameObject* CreateCanvas(eng::GameObject* parent, int sortingOrder, eng::GameObject* camera);
    static bool TutorialPastStep2();
};
