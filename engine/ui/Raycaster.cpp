/*
 * Finds the graphics of a canvas under a pointer and appends them as results, front-most first.
 * Raycast passes its own canvas to the static RaycastCanvas, which filters with IsHitCandidate,
 * sorts by depth and records each hit through MakeResult.
 */
#include "engine/ui/Raycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {

Canvas* Raycaster::GetCanvas() const {
    return Owner() ? Owner()->GetComponent<Canvas>() : nullptr;
}

GameObject* Raycaster::EventCamera() const {
    Canvas* c = GetCanvas();
    if (!c || c->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
    return c->WorldCamera();
}

bool GraphicRaycaster::IsHitCandidate(const Graphic& g, glm::vec2 p) {
    // Checks stop at the first failure, so the graphic's own Raycast is asked only once all the
    // others pass.
    return g.IsActiveAndEnabled() && g.RaycastTarget() && g.Depth() != -1 && !g.IsCulled() &&
           g.ContainsScreenPoint(p) && g.Raycast(p);
}

RaycastResult GraphicRaycaster::MakeResult(const Graphic& g, Raycaster* module, glm::vec2 p, int index) {
    RaycastResult r;
    r.gameObject = g.Owner();
    r.module = module;
    r.canvas = g.GetCanvas();
    r.distance = 0;
    r.screenPosition = p;
    r.index = index;
    r.depth = g.Depth();
    // Without a canvas both sorting values stay 0.
    if (Canvas* c = g.GetCanvas()) {
        r.sortingLayer = c->SortingLayer();
        r.sortingOrder = c->SortingOrder();
    }
    return r;
}

void GraphicRaycaster::RaycastCanvas(Canvas& canvas, Raycaster* module, const PointerEventData& e,
                                     std::vector<RaycastResult>& results, bool ignoreReversed) {
    glm::vec2 screen = canvas.ScreenSize();
    glm::vec2 p = e.position;
    // The far edges are outside: on a screen 1920 wide, x = 1920 hits nothing.
    if (p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y) return;
    std::vector<const Graphic*> hits;
    for (const Graphic* g : canvas.Graphics()) {
        if (!IsHitCandidate(*g, p)) continue;
        if (ignoreReversed) {
            glm::vec3 fwd = g->GetTransform().Forward();
            if (fwd.z <= 0) continue;  // turned away from the viewer
        }
        hits.push_back(g);
    }
    // Stable, so graphics of equal depth keep the canvas's order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Graphic* a, const Graphic* b) { return a->Depth() > b->Depth(); });
    // The index is the list size before the append, so it continues after hits already there: with
    // two present, the first new one gets 2.
    for (const Graphic* g : hits) results.push_back(MakeResult(*g, module, p, int(results.size())));
}

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) {
    if (Canvas* c = GetCanvas()) RaycastCanvas(*c, this, e, results, m_ignoreReversedGraphics);
}

void GraphicRaycaster::Serialize(Archive& ar) {
    Raycaster::Serialize(ar);
    ar("ignoreReversedGraphics", m_ignoreReversedGraphics);
}

}  // namespace eng
