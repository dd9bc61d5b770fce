// The top-most-only graphic raycast of the UI layers.
#include "ui/QuillGraphicRaycaster.h"

#include <limits>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "ui/UIPageMgr.h"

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
    if (!best) return;
    // A page whose hide animation runs takes no input at all (buttons, listeners, drags): the tap
    // is swallowed rather than passed to the closing popup or through it.
    for (auto& [name, page] : UIPageMgr::GetAllPages())
        if (page && page->IsHiding() && page->gameObject && best->Owner()->IsChildOf(page->gameObject.Get()))
            return;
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
