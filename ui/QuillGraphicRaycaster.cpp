// The top-most-only graphic raycast of the UI layers.
#include "ui/QuillGraphicRaycaster.h"

#include <limits>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "ui/UIPageMgr.h"

namespace {

// Whether `a` is drawn after `b` and outside it: the hierarchy draws depth first with children in
// sibling order, so of two separate branches the later one is on top.
bool DrawnAbove(const eng::GameObject& a, const eng::GameObject& b) {
    if (a.IsChildOf(&b) || b.IsChildOf(&a)) return false;
    // Climb to the children of the nearest common ancestor and compare their places.
    std::vector<const eng::GameObject*> upA, upB;
    for (const eng::GameObject* o = &a; o; o = o->Parent()) upA.push_back(o);
    for (const eng::GameObject* o = &b; o; o = o->Parent()) upB.push_back(o);
    size_t ia = upA.size(), ib = upB.size();
    if (upA[ia - 1] != upB[ib - 1]) return false;  // different trees
    while (ia > 1 && ib > 1 && upA[ia - 2] == upB[ib - 2]) --ia, --ib;
    return upA[ia - 2]->SiblingIndex() > upB[ib - 2]->SiblingIndex();
}

}  // namespace

// The top-most hiding page on this canvas that the press falls on: one of its graphics is the
// hit, or the point lies in its area. Null when there is none.
const UIPage* QuillGraphicRaycaster::HidingPageAt(eng::Canvas& canvas, const eng::Graphic* best,
                                                  glm::vec2 pos) {
    const UIPage* top = nullptr;
    for (auto& [name, page] : UIPageMgr::GetAllPages()) {
        if (!page || !page->IsHiding() || !page->gameObject) continue;
        const eng::GameObject& root = *page->gameObject;
        if (!root.ActiveInHierarchy() || !root.IsChildOf(&canvas.GetGameObject())) continue;
        const bool on = (best && best->Owner()->IsChildOf(&root)) || page->HideAreaContains(pos);
        if (on && (!top || DrawnAbove(root, *top->gameObject))) top = page.get();
    }
    return top;
}

void QuillGraphicRaycaster::OnCreated() {
    m_Canvas = GetCanvas();
}

void QuillGraphicRaycaster::Raycast(const eng::PointerEventData& eventData,
                                    std::vector<eng::RaycastResult>& results) {
    eng::Canvas* canvas = m_Canvas.Get();
    if (!canvas) {
        canvas = GetCanvas();
        m_Canvas = canvas;
    }
    if (!canvas || canvas->Graphics().empty()) return;

    if (!m_cameraLookedUp) {
        TargetCamera = EventCamera();
        m_cameraLookedUp = true;
    }
    eng::GameObject* camObj =
        canvas->RenderMode() == eng::CanvasRenderMode::ScreenSpaceOverlay ? nullptr : TargetCamera.Get();
    eng::Camera* camera = camObj ? camObj->GetComponent<eng::Camera>() : nullptr;

    // Viewport test: the pointer must be on the screen.
    const glm::vec2 pos = eventData.position;
    float w = 0, h = 0;
    if (auto* rt = eng::Runtime::Current()) {
        w = float(rt->ScreenWidth());
        h = float(rt->ScreenHeight());
    }
    if (w <= 0 || h <= 0) return;
    const glm::vec2 viewport(pos.x / w, pos.y / h);
    if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return;

    // One pass: keep only the deepest candidate; a later one wins only with a strictly greater depth.
    m_RaycastResults.clear();
    eng::Graphic* best = nullptr;
    for (eng::Graphic* g : canvas->Graphics()) {
        if (!g || !g->RaycastTarget() || g->Depth() == -1 || g->IsCulled()) continue;
        if (!eng::GraphicRaycaster::IsHitCandidate(*g, pos)) continue;
        if (camera) {
            glm::vec3 sp = camera->WorldToScreenPoint(g->GetTransform().Position());
            if (sp.z > camera->FarClipPlane()) continue;
        }
        if (!g->Raycast(pos)) continue;
        if (!best || g->Depth() > best->Depth()) best = g;
    }
    // A page whose hide animation runs takes no input at all (buttons, listeners, drags), and the
    // pages below it get none either: a press on one of its widgets, or anywhere in the area it
    // covered when the hide began (its content shrinks away from the finger), is swallowed. The
    // canvas then reports a hit on its own object, which handles nothing, so that no canvas below
    // takes the press. A page drawn above the hiding one keeps its taps.
    if (const UIPage* hiding = HidingPageAt(*canvas, best, pos)) {
        if (!best || !DrawnAbove(*best->Owner(), *hiding->gameObject)) {
            eng::RaycastResult r;
            r.gameObject = &canvas->GetGameObject();
            r.module = this;
            r.canvas = canvas;
            r.screenPosition = pos;
            r.index = int(results.size());
            r.depth = best ? best->Depth() : 0;
            r.sortingLayer = canvas->SortingLayer();
            r.sortingOrder = canvas->SortingOrder();
            results.push_back(r);
            return;
        }
    }
    if (!best) return;
    m_RaycastResults.push_back(best);

    const eng::Transform& gt = best->GetTransform();
    const glm::vec3 gForward = gt.Forward();
    float distance = 0;
    if (IgnoreReversedGraphics()) {
        glm::vec3 camForward = camera ? camera->GetTransform().Forward() : glm::vec3(0, 0, 1);
        if (glm::dot(camForward, gForward) <= 0) return;
    }
    if (camera) {
        eng::Ray ray = camera->ScreenPointToRay(pos);
        float denom = glm::dot(gForward, ray.direction);
        if (denom != 0)
            distance = glm::dot(gForward, gt.Position() - camera->GetTransform().Position()) / denom;
        if (distance < 0) return;
    }
    eng::RaycastResult r = eng::GraphicRaycaster::MakeResult(*best, this, pos, int(results.size()));
    r.distance = distance;
    r.screenPosition = pos;
    r.index = int(results.size());
    r.depth = best->Depth();
    r.sortingLayer = canvas->SortingLayer();
    r.sortingOrder = canvas->SortingOrder();
    results.push_back(r);
}
