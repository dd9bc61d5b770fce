// The UI root with its camera, layer canvases and event system.
#include "ui/UIRoot.h"

#include "data/PlayerData.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/QuillGraphicRaycaster.h"
#include "ui/UIPlayer.h"

namespace {

// Builds the single UI object tree in code and switches parts of it on and off. Instance creates
// the tree on first use, and OnCreated registers the component so that later calls find it. The
// input and camera switches do nothing until the player's guide step is past 2. Turning the camera
// off goes through this routine, which waits 0.1 s and holds a Ref, tested after the wait in case
// the root is gone by then.
eng::Routine DeactivateRootLater(eng::Ref<eng::GameObject> rootObj) {
    co_await eng::WaitSeconds{0.1f};
    if (rootObj) rootObj->SetActive(false);
}

}  // namespace

UIRoot* UIRoot::Instance() {
    // CreateRoot's result is not used: the lookup that follows depends on OnCreated having
    // registered the new component.
    if (!Existing()) CreateRoot();
    return Existing();
}

void UIRoot::OnCreated() {
    InstanceOf<UIRoot>::Set(this);
}

void UIRoot::OnDestroyed() {
    InstanceOf<UIRoot>::Clear(this);
}

UIRoot* UIRoot::CreateRoot() {
    eng::GameObject* go = eng::GameObject::Create("UIRoot");
    go->SetLayer(kUILayer);
    go->AddComponent<eng::RectTransform>();
    UIRoot* r = go->AddComponent<UIRoot>();
    r->root = &go->GetTransform();

    eng::GameObject* camObj = eng::GameObject::Create("UICamera", go);
    camObj->SetLayer(kUILayer);
    camObj->GetTransform().SetLocalPosition({0, 0, -100});
    eng::Camera* cam = camObj->AddComponent<eng::Camera>();
    cam->SetClearFlags(eng::CameraClearFlags::Depth);
    cam->SetOrthographic(true);
    cam->SetDepth(5);
    // A negative near plane works because the projection is orthographic. The visible depth runs
    // from 50 units behind the camera to 200 in front.
    cam->SetNearClipPlane(-50);
    cam->SetFarClipPlane(200);
    // The mask must include kUILayer, since the root, the canvases and the event system are put on
    // that layer. Bits 5, 11 and 12 give 32 + 2048 + 4096 = 6176.
    cam->SetCullingMask(kCullingMask);
    eng::Log::Info("CullingMask " + std::to_string(kCullingMask));
    r->uiCamera = cam;

    // Each entry ties a sorting order and a name to the UIRoot member that receives the canvas, so
    // a new layer needs a new Ref field as well as a row here. The gaps of ten leave room for
    // orders in between.
    const struct {
        int order;
        const char* name;
        eng::Ref<eng::GameObject> UIRoot::*slot;
    } layers[] = {{0, "NormalRoot", &UIRoot::normalRoot},
                  {10, "FixedRoot", &UIRoot::fixedRoot},
                  {20, "PopupRoot", &UIRoot::popupRoot},
                  {30, "MaskRoot", &UIRoot::maskRoot}};
    for (const auto& l : layers) {
        eng::GameObject* c = CreateCanvas(go, l.order, camObj);
        c->SetName(l.name);
        c->GetTransform().SetLocalScale({1, 1, 1});
        r->*(l.slot) = c;
    }

    eng::GameObject* es = eng::GameObject::Create("EventSystem", go);
    es->SetLayer(kUILayer);
    es->GetTransform().SetLocalPosition({0, 0, 0});
    es->GetTransform().SetLocalScale({1, 1, 1});
    r->m_Sys = es->AddComponent<eng::EventSystem>();

    go->SetSurvivesSceneLoad(true);
    return r;
}

eng::GameObject* UIRoot::CreateCanvas(eng::GameObject* parent, int sortingOrder, eng::GameObject* camera) {
    eng::GameObject* go = eng::GameObject::Create("canvas", parent);
    go->SetLayer(kUILayer);
    auto* rect = go->AddComponent<eng::RectTransform>();
    rect->Stretch();
    auto* canvas = go->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::CanvasRenderMode::ScreenSpaceCamera);
    canvas->SetPixelPerfect(false);
    canvas->SetSortingOrder(sortingOrder);
    canvas->SetOverrideSorting(true);
    canvas->SetWorldCamera(camera);
    go->AddComponent<QuillGraphicRaycaster>();
    auto* scaler = go->AddComponent<eng::CanvasScaler>();
    scaler->SetScaleMode(eng::CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    scaler->SetMatchMode(eng::ScreenMatchMode::Expand);
    return go;
}

bool UIRoot::TutorialPastStep2() {
    const PlayerData* p = UIPlayer();
    // A missing player counts as not past the step. A guide id of 2 gives false and 3 gives true.
    return p && static_cast<int>(p->iGuideId) > 2;
}

void UIRoot::EnableEventSystem(bool enable) {
    if (!TutorialPastStep2()) return;
    UIRoot* r = Instance();
    // The whole event system object is switched, not just its component.
    if (r->m_Sys) r->m_Sys->GetGameObject().SetActive(enable);
    SetLayersActive(enable);
}

// Unlike its caller EnableEventSystem, this has no tutorial check. The fixed layer is left out, so
// what sits on it keeps its state.
void UIRoot::SetLayersActive(bool active) {
    UIRoot* r = Instance();
    if (r->normalRoot) r->normalRoot->SetActive(active);
    if (r->popupRoot) r->popupRoot->SetActive(active);
    if (r->maskRoot) r->maskRoot->SetActive(active);
}

void UIRoot::EnableUICamera(bool enable) {
    if (!TutorialPastStep2()) return;
    UIRoot* r = Instance();
    eng::GameObject& rootObj = r->GetGameObject();
    if (enable) {
        // Switching on takes effect at once; only switching off is delayed.
        rootObj.SetActive(true);
        return;
    }
    // The race camera clears its own texture; the root goes dark a moment later.
    r->StartRoutine(DeactivateRootLater(eng::Ref<eng::GameObject>(&rootObj)));
}
