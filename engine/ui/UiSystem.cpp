/*
 * Lays out canvases, builds the draw list, finds what lies under a pointer and delivers input to
 * handlers. UpdateLayout walks the objects below the root canvases and leaves matrices, clip rects
 * and depths on the graphics; BuildDrawList and RaycastAll run it first and then read that state.
 * Input calls append to a queue that ProcessInput drains in the Input phase: Handle raycasts at
 * the new position, then HandleDown, HandleMove or HandleUp updates the finger's PointerEventData
 * and sends events through Execute. Handlers may change objects, so Execute keeps its targets in
 * Refs and checks them again before calling.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectMask2D.h"

namespace eng {

namespace {

// Measured from press to press and compared with a strict less-than: presses on the same object at
// 10.0 and 10.2 give a click count of 2, while a second press at 10.5 starts again at 1.
constexpr double kDoubleClickSeconds = 0.3;

// Translation * rotation * scale without two full matrix products: scaling the columns of the
// rotation matrix equals multiplying by the scale on the right, and the translation is the fourth
// column.
glm::mat4 LocalTrs(const Transform& t) {
    glm::mat4 m = glm::mat4_cast(t.LocalRotation());
    glm::vec3 s = t.LocalScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(t.LocalPosition(), 1.0f);
    return m;
}

Rect2D Aabb(const glm::vec2 c[4]) {
    glm::vec2 mn = c[0], mx = c[0];
    for (int i = 1; i < 4; ++i) {
        mn = glm::min(mn, c[i]);
        mx = glm::max(mx, c[i]);
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

// Boxes that do not meet give a size of zero instead of a negative one: for x spans 0..10 and
// 20..30, x0 is 20 and x1 is 10, so the width is max(0, -10) = 0.
Rect2D Intersect(const Rect2D& a, const Rect2D& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Edges count as overlap: a box ending at x = 10 and one starting at x = 10 overlap, so a graphic
// that just touches its clip rect is not culled.
bool Overlaps(const Rect2D& a, const Rect2D& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Priority of a canvas for drawing (ascending) and hit testing (descending).
struct CanvasKey {
    // The defaulted comparison goes through the members in this order, so their order is the
    // sorting rule: an overlay canvas on layer 0 ranks above a camera canvas on layer 5.
    int overlay, layer, order, registration;
    auto operator<=>(const CanvasKey&) const = default;
};
CanvasKey KeyOf(const Canvas* c, int registration) {
    return {c->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay ? 1 : 0, c->SortingLayer(),
            c->SortingOrder(), registration};
}

void Dispatch(PointerHandler* h, uint32_t kind, PointerEventData& e) {
    switch (kind) {
        case kPointerDown:
            h->OnPointerDown(e);
            break;
        case kPointerUp:
            h->OnPointerUp(e);
            break;
        case kPointerClick:
            h->OnPointerClick(e);
            break;
        case kPointerEnter:
            h->OnPointerEnter(e);
            break;
        case kPointerExit:
            h->OnPointerExit(e);
            break;
        case kPointerSelect:
            h->OnSelect(e);
            break;
        case kPointerDeselect:
            h->OnDeselect(e);
            break;
        case kPointerUpdateSelected:
            h->OnUpdateSelected(e);
            break;
        case kPointerInitializeDrag:
            h->OnInitializePotentialDrag(e);
            break;
        case kPointerBeginDrag:
            h->OnBeginDrag(e);
            break;
        case kPointerDrag:
            h->OnDrag(e);
            break;
        case kPointerEndDrag:
            h->OnEndDrag(e);
            break;
        default:
            break;
    }
}

// The cast filters out components that take no pointer events. A handler already marked for
// destruction is passed over, so FindHandler can go on to an ancestor.
bool Handles(const Component* c, uint32_t kind) {
    auto* h = dynamic_cast<const PointerHandler*>(c);
    return h && h->IsActiveAndEnabled() && !h->IsDestroyRequested() && (h->HandledEvents() & kind);
}

}  // namespace

// State carried down the layout traversal.
struct UiVisit {
    // The canvas that graphics from here down are sorted and numbered with; it changes at a nested
    // canvas that overrides sorting.
    Canvas* group;
    glm::mat4 screenFromLocal;
    bool clip;
    Rect2D clipRect;
};

// --- construction ---

UiSystem::UiSystem(Runtime& runtime) : m_runtime(runtime) {
    // The callback captures this, so the destructor has to remove the system before the object
    // goes away.
    m_systemId = runtime.AddSystem(FramePhase::Input, [this](float) { ProcessInput(); });
}

UiSystem::~UiSystem() {
    m_runtime.RemoveSystem(m_systemId);
}

UiSystem* UiSystem::Current() {
    Runtime* r = Runtime::Current();
    return r ? &r->Module<UiSystem>() : nullptr;
}

void UiSystem::RegisterCanvas(Canvas* c) {
    if (std::find(m_canvases.begin(), m_canvases.end(), c) != m_canvases.end()) return;
    // Numbers keep rising and break ties between canvases with equal sorting. Registering a listed
    // canvas again keeps its number, but one that was unregistered in between gets a higher number
    // and moves in front of its equals.
    c->m_registration = m_nextCanvasRegistration++;
    m_canvases.push_back(c);
}

void UiSystem::UnregisterCanvas(Canvas* c) {
    std::erase(m_canvases, c);
    // Both maps are keyed by the raw pointer, so the entries must go together with the canvas.
    m_drawOrder.erase(c);
    m_layoutDepth.erase(c);
}

// --- screen ---

void UiSystem::SetScreenSize(int w, int h) {
    m_runtime.SetScreenSize(w, h);
}
int UiSystem::ScreenWidth() const {
    return m_runtime.ScreenWidth();
}
int UiSystem::ScreenHeight() const {
    return m_runtime.ScreenHeight();
}

// Each axis scales on its own: with a reference width of 1920 and a screen width of 960, x = 100
// becomes 100 * 960 / 1920 = 50.
glm::vec2 UiSystem::ReferenceToScreen(glm::vec2 ref) const {
    return {ref.x * float(ScreenWidth()) / m_referenceResolution.x,
            ref.y * float(ScreenHeight()) / m_referenceResolution.y};
}

glm::vec2 UiSystem::ScreenToReference(glm::vec2 s) const {
    // A screen without a size would divide by zero, so each side counts as at least one pixel.
    float w = float(std::max(1, ScreenWidth())), h = float(std::max(1, ScreenHeight()));
    return {s.x * m_referenceResolution.x / w, s.y * m_referenceResolution.y / h};
}

// --- layout ---

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    SortCanvases(out);
    return out;
}

void UiSystem::SortCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (Canvas* c : m_canvases)
        if (c->IsActiveAndEnabled() && c->IsSortGroup()) out.push_back(c);
    // Registrations are unique, so the order is total and a plain sort (which needs no buffer)
    // is stable.
    std::sort(out.begin(), out.end(),
              [](Canvas* a, Canvas* b) { return KeyOf(a, a->m_registration) < KeyOf(b, b->m_registration); });
}

// The layout traversal of one frame: anchors, layout groups, depths, clipping, screen rects.
struct UiLayoutPass {
    // The next free depth for each canvas; the post-increment below hands out 0, 1, 2 and so on in
    // visiting order.
    std::map<Canvas*, int>& depth;
    std::map<Canvas*, std::vector<Graphic*>>& order;

    // Visits an object before its children, so a parent's graphics get lower depths than those
    // below it. Each call works on its own copy of the parent's state, which keeps a canvas or
    // clip set here from leaking to siblings. An inactive object ends the walk for its whole
    // subtree.
    void Node(GameObject* go, const UiVisit& parent, bool isRoot) {
        if (!go->ActiveSelf()) return;
        UiVisit v = parent;
        RectTransform* rt = RectTransform::Of(go);
        if (!isRoot) {
            if (auto* c = go->GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->OverrideSorting())
                v.group = c;
            // Sync has to come before LocalTrs, which reads the transform. The root skips both,
            // because UpdateLayout has already supplied its matrix.
            if (rt) rt->Sync();
            v.screenFromLocal = parent.screenFromLocal * LocalTrs(go->GetTransform());
        }
        // Applied before the recursion at the end, so the children are synced and their matrices
        // built after the group has done its work.
        if (auto* lg = go->GetComponent<LayoutGroup>(); lg && lg->IsActiveAndEnabled()) lg->Apply();

        UiRect rect = rt ? rt->Rect() : UiRect{};
        glm::vec2 corners[4];
        {
            glm::vec2 mn = rect.min, mx = rect.Max();
            // Bottom left, top left, top right, bottom right, with y pointing up in local space.
            // The top and side vectors below rely on this order.
            const glm::vec2 lc[4] = {{mn.x, mn.y}, {mn.x, mx.y}, {mx.x, mx.y}, {mx.x, mn.y}};
            for (int i = 0; i < 4; ++i)
                corners[i] = glm::vec2(v.screenFromLocal * glm::vec4(lc[i], 0.0f, 1.0f));
        }
        bool hideOwnGraphic = false;
        Rect2D ownClip;
        bool masks = false;
        // A pass of its own, because a mask may come after the graphic in the component list and
        // must still be able to hide it.
        for (auto& comp : go->Components()) {
            if (auto* m = dynamic_cast<Mask*>(comp.get()); m && m->IsEnabled()) {
                masks = true;
                hideOwnGraphic = !m->ShowMaskGraphic();
            } else if (auto* m2 = dynamic_cast<RectMask2D*>(comp.get()); m2 && m2->IsEnabled()) {
                masks = true;
            }
        }
        if (masks) ownClip = Aabb(corners);

        for (auto& comp : go->Components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (!g || !g->IsActiveAndEnabled()) continue;
            if (g->m_canvas != v.group) v.group->AddGraphic(g);
            // Culled and hidden graphics take a number too, so depths do not shift when something
            // scrolls out of view.
            g->m_depth = depth[v.group]++;
            g->m_screenFromLocal = v.screenFromLocal;
            g->m_localRect = rect;
            g->m_clipped = v.clip;
            g->m_clipRect = v.clipRect;
            Rect2D box = Aabb(corners);
            g->m_culled = v.clip && !Overlaps(box, v.clipRect);
            GraphicDrawContext& ctx = g->m_ctx;
            glm::vec2 top = corners[2] - corners[1], side = corners[0] - corners[1];
            float w = glm::length(top), h = glm::length(side);
            glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
            // A rotated quad is passed on as an unrotated rect around the same centre plus an
            // angle. If the top edge runs from (0, 0) to (0, 100) on screen, w is 100 and the
            // angle is atan2(100, 0) = 90 degrees.
            ctx.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
            ctx.rotationDeg = (w > 0) ? glm::degrees(std::atan2(top.y, top.x)) : 0.0f;
            // Rounding in the matrix products can leave a tiny angle on an upright rect; it is
            // snapped to exactly zero.
            if (std::abs(ctx.rotationDeg) < 1e-3f) ctx.rotationDeg = 0;
            // The length of the y column is the number of screen pixels per local unit: a column
            // of (0, -2) gives 2.
            ctx.pixelScale = glm::length(glm::vec2(v.screenFromLocal[1]));
            ctx.clip = v.clip;
            ctx.clipRect = v.clipRect;
            g->m_drawn = !g->m_culled && !hideOwnGraphic;
            order[v.group].push_back(g);
        }
        // Changed after the object's own graphics are done, so a mask clips its descendants and
        // not itself. Nested masks narrow the area further. The clip is the axis-aligned box
        // around the corners, so a rotated mask clips to its bounds rather than to its shape.
        if (masks) {
            v.clipRect = v.clip ? Intersect(v.clipRect, ownClip) : ownClip;
            v.clip = true;
        }
        for (size_t i = 0; i < go->Children().size(); ++i) Node(go->Children()[i].get(), v, false);
    }
};

void UiSystem::UpdateLayout() {
    // Graphics that this walk does not reach, such as those on inactive objects, stay at depth -1
    // and undrawn instead of keeping last frame's values.
    for (Canvas* c : m_canvases)
        for (Graphic* g : c->m_graphics) {
            g->m_depth = -1;
            g->m_drawn = false;
        }
    // The maps keep their entries (and the vectors their storage) from frame to frame.
    for (auto& [canvas, graphics] : m_drawOrder) graphics.clear();
    for (auto& [canvas, next] : m_layoutDepth) next = 0;
    UiLayoutPass pass{m_layoutDepth, m_drawOrder};
    std::vector<Canvas*>& roots = m_layoutRoots;
    roots.clear();
    for (Canvas* c : m_canvases)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    for (Canvas* c : roots) {
        GameObject* go = c->Owner();
        if (!go || !go->ActiveInHierarchy()) continue;
        glm::vec2 screen = c->ScreenSize();
        float s = c->ScaleFactor();
        UiVisit v{c, glm::mat4(1.0f), false, {}};
        // Puts the origin at the centre of the screen and flips y, which points up in local space
        // and down on screen. On an 800 x 600 screen with scale 2, local (10, 20) lands at x = 400
        // + 20 = 420 and y = 300 - 40 = 260.
        v.screenFromLocal[0][0] = s;
        v.screenFromLocal[1][1] = -s;
        v.screenFromLocal[3][0] = screen.x * 0.5f;
        v.screenFromLocal[3][1] = screen.y * 0.5f;
        pass.Node(go, v, true);
    }
}

void UiSystem::BuildDrawList(DrawList2D& out) {
    BuildDrawList(out, nullptr);
}

void UiSystem::BuildDrawList(DrawList2D& out, std::vector<const Graphic*>& sources) {
    sources.clear();
    BuildDrawList(out, &sources);
}

// Layout comes first, since it fills m_drawOrder and the m_drawn flags read below. Canvases go
// back to front and the graphics in each by depth, so later commands cover earlier ones.
void UiSystem::BuildDrawList(DrawList2D& out, std::vector<const Graphic*>* sources) {
    UpdateLayout();
    out.Clear();
    out.width = ScreenWidth();
    out.height = ScreenHeight();
    SortCanvases(m_drawCanvases);
    for (Canvas* c : m_drawCanvases) {
        auto it = m_drawOrder.find(c);
        if (it == m_drawOrder.end()) continue;
        for (Graphic* g : it->second) {
            if (!g->m_drawn) continue;
            g->Populate(g->m_ctx, out);
            // Keeps one source per command, however many Populate added: going from 3 commands to
            // 5 fills entries 3 and 4 with g, and a graphic that adds none leaves the list as it
            // is.
            if (sources) sources->resize(out.commands.size(), g);
        }
    }
}

// Runs a full layout on each call that finds a rect transform and a canvas, so it is costly in a
// loop. On false, out is left untouched.
bool UiSystem::ScreenRectOf(const GameObject* go, Rect2D& out) {
    auto* rt = RectTransform::Of(go);
    if (!rt) return false;
    Canvas* canvas = go->GetComponentInParent<Canvas>();
    if (!canvas) return false;
    UpdateLayout();
    glm::vec2 c[4];
    canvas->ScreenCorners(*rt, c);
    out = Aabb(c);
    return true;
}

Rect2D UiSystem::ScreenRectOf(const GameObject* go) {
    Rect2D r;
    ScreenRectOf(go, r);
    return r;
}

// --- raycasting ---

std::vector<RaycastResult> UiSystem::RaycastAll(glm::vec2 screenPos) {
    UpdateLayout();
    PointerEventData e;
    e.position = screenPos;
    std::vector<RaycastResult> results;
    // The right and bottom borders are outside: on a screen 800 wide, x = 799.5 can hit and x =
    // 800 cannot.
    if (screenPos.x < 0 || screenPos.y < 0 || screenPos.x >= float(ScreenWidth()) ||
        screenPos.y >= float(ScreenHeight()))
        return results;
    auto canvases = SortedCanvases();
    std::reverse(canvases.begin(), canvases.end());
    for (Canvas* c : canvases) {
        bool any = false;
        for (Raycaster* r : c->GetGameObject().GetComponents<Raycaster>()) {
            if (!r->IsActiveAndEnabled()) continue;
            any = true;
            r->Raycast(e, results);
        }
        // A canvas with no active raycaster is still tested in the default way, so removing or
        // disabling the raycaster does not make it ignore pointers.
        if (!any) GraphicRaycaster::RaycastCanvas(*c, nullptr, e, results);
    }
    // Across canvases: overlay above camera canvases, then sorting layer and order, then depth.
    auto prio = [](const RaycastResult& r) {
        Canvas* c = r.canvas;
        return std::tuple(c && c->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay ? 1 : 0,
                          r.sortingLayer, r.sortingOrder, r.depth);
    };
    // Highest priority first. The sort is stable, so results that tie keep the front-to-back
    // canvas order in which they were gathered.
    std::stable_sort(results.begin(), results.end(),
                     [&](const RaycastResult& a, const RaycastResult& b) { return prio(a) > prio(b); });
    for (size_t i = 0; i < results.size(); ++i) results[i].index = int(i);
    return results;
}

void UiSystem::Raycast(PointerEventData& e) {
    auto results = RaycastAll(e.position);
    // With no hit, an empty result replaces the previous one, so the handlers below see a null
    // object instead of the last one hit.
    e.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
    e.pointerCurrentRaycast.screenPosition = e.position;
}

// --- delivery ---

GameObject* UiSystem::FindHandler(GameObject* go, uint32_t kind) {
    // Starts at the object itself and climbs, so the nearest handler wins: a press on a label
    // inside a button reaches the button. A null start gives null.
    for (GameObject* o = go; o; o = o->Parent())
        for (auto& c : o->Components())
            if (Handles(c.get(), kind)) return o;
    return nullptr;
}

bool UiSystem::Execute(GameObject* go, uint32_t kind, PointerEventData& e) {
    if (!go) return false;
    // Targets are gathered before the first call, since a handler may add, remove or destroy
    // components. Each is checked again just before its turn. The result says whether there were
    // handlers to begin with, not whether they all ran.
    std::vector<Ref<PointerHandler>> targets;
    for (auto& c : go->Components())
        if (Handles(c.get(), kind)) targets.emplace_back(static_cast<PointerHandler*>(c.get()));
    for (auto& t : targets)
        if (PointerHandler* h = t.Get(); h && h->IsActiveAndEnabled()) Dispatch(h, kind, e);
    return !targets.empty();
}

GameObject* UiSystem::ExecuteHierarchy(GameObject* go, uint32_t kind, PointerEventData& e) {
    GameObject* h = FindHandler(go, kind);
    if (h) Execute(h, kind, e);
    return h;
}

void UiSystem::SetSelected(GameObject* go) {
    GameObject* old = m_selected.Get();
    if (old == go) return;
    PointerEventData e;
    // Stored before the events go out, so a deselect handler sees the new selection. If that
    // handler selects something else, the check below drops the select event for go.
    m_selected = go;
    if (old) Execute(old, kPointerDeselect, e);
    if (go && m_selected.Get() == go) Execute(go, kPointerSelect, e);
}

std::shared_ptr<PointerEventData> UiSystem::Pointer(int fingerId) const {
    auto it = m_pointers.find(fingerId);
    return it == m_pointers.end() ? nullptr : it->second;
}

PointerEventData& UiSystem::PointerFor(int finger) {
    auto& p = m_pointers[finger];
    if (!p) {
        p = std::make_shared<PointerEventData>();
        p->pointerId = finger;
    }
    return *p;
}

void UiSystem::UpdateHover(PointerEventData& e, GameObject* newEnter) {
    GameObject* old = e.pointerEnter.Get();
    // Two nulls do not return here: when the entered object was destroyed, pointerEnter reads as
    // null while its ancestors may still be in the hovered list and are owed an exit.
    if (old == newEnter && old) return;
    std::erase_if(e.hovered, [](const Ref<GameObject>& r) { return !r; });
    if (!newEnter) {
        // The state is cleared first and the exits run over a copy, so a handler that changes the
        // list does not disturb the loop.
        auto hovered = e.hovered;
        e.hovered.clear();
        e.pointerEnter = nullptr;
        for (auto& h : hovered)
            if (GameObject* o = h.Get()) Execute(o, kPointerExit, e);
        return;
    }
    // Exit up to the common ancestor, enter down from the new object to it.
    GameObject* common = nullptr;
    // Moving from Item in Panel/List/Item to Button in Panel/Button finds Panel as the common
    // ancestor: Item and List get an exit, Button gets an enter, and Panel hears nothing.
    for (GameObject* o = old; o && !common; o = o->Parent())
        if (newEnter == o || newEnter->IsChildOf(o)) common = o;
    for (GameObject* o = old; o && o != common; o = o->Parent()) {
        std::erase_if(e.hovered, [o](const Ref<GameObject>& r) { return r.Get() == o; });
        Execute(o, kPointerExit, e);
    }
    e.pointerEnter = newEnter;
    // Collected before the calls, because an enter handler may move objects to another parent.
    std::vector<GameObject*> entering;
    for (GameObject* o = newEnter; o && o != common; o = o->Parent()) entering.push_back(o);
    for (GameObject* o : entering) {
        e.hovered.emplace_back(o);
        Execute(o, kPointerEnter, e);
    }
}

void UiSystem::HandleDown(PointerEventData& e) {
    e.pressed = true;
    e.eligibleForClick = true;
    e.delta = glm::vec2(0.0f);
    e.dragging = false;
    e.useDragThreshold = true;
    e.used = false;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    GameObject* hit = e.pointerCurrentRaycast.gameObject.Get();
    Canvas* canvas = e.pointerCurrentRaycast.canvas;
    e.pressEventCamera = canvas && canvas->RenderMode() == CanvasRenderMode::ScreenSpaceCamera
                             ? canvas->WorldCamera()
                             : nullptr;
    UpdateHover(e, hit);

    // A press where nothing can be selected gives null here and so clears the current selection.
    GameObject* selectable = FindHandler(hit, kPointerSelect);
    if (selectable != m_selected.Get()) SetSelected(selectable);

    GameObject* pressed = ExecuteHierarchy(hit, kPointerDown, e);
    // Without a handler for the press itself, the click handler counts as pressed, so repeated
    // clicks on it are still counted.
    if (!pressed) pressed = FindHandler(hit, kPointerClick);
    double now = m_runtime.GetTime().realTime;
    if (pressed && pressed == e.lastPress.Get() && now - e.clickTime < kDoubleClickSeconds)
        ++e.clickCount;
    else
        e.clickCount = 1;
    e.clickTime = now;
    e.pointerPress = pressed;
    // Kept apart from pointerPress, since the press may be taken by a child while the click
    // belongs to an ancestor.
    e.pointerClick = FindHandler(hit, kPointerClick);
    e.rawPointerPress = hit;
    e.pointerDrag = FindHandler(hit, kPointerDrag);
    // Sent at the press, before any movement, so the handler can clear useDragThreshold and have
    // the drag start with the first move.
    if (GameObject* d = e.pointerDrag.Get()) Execute(d, kPointerInitializeDrag, e);
}

void UiSystem::HandleMove(PointerEventData& e) {
    GameObject* hit = e.pointerCurrentRaycast.gameObject.Get();
    UpdateHover(e, hit);
    if (!e.pressed) return;
    GameObject* drag = e.pointerDrag.Get();
    if (!drag) return;
    if (!e.dragging) {
        glm::vec2 d = e.position - e.pressPosition;
        // The distance is measured from the press position, not from the last move: with a
        // threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
        if (!e.useDragThreshold || glm::length(d) >= m_dragThreshold) {
            e.dragging = true;
            e.eligibleForClick = false;  // a drag is not a tap
            Execute(drag, kPointerBeginDrag, e);
        }
    }
    if (!e.dragging) return;
    // Once a drag belongs to another object, the pressed one gets its release now and is
    // forgotten, so HandleUp does not send it a second one. A pressed object that is also the drag
    // target stays pressed until the real release.
    if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
        Execute(press, kPointerUp, e);
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    // Read again, because the handlers above may have destroyed the target or changed pointerDrag.
    if (GameObject* d = e.pointerDrag.Get()) Execute(d, kPointerDrag, e);
}

void UiSystem::HandleUp(PointerEventData& e) {
    GameObject* hit = e.pointerCurrentRaycast.gameObject.Get();
    GameObject* press = e.pointerPress.Get();
    if (press) Execute(press, kPointerUp, e);
    GameObject* clickHandler = FindHandler(hit, kPointerClick);
    // The release must find the same click handler as the press did, so sliding off a button
    // before letting go cancels the click.
    if (GameObject* c = e.pointerClick.Get(); c && c == clickHandler && e.eligibleForClick)
        Execute(c, kPointerClick, e);
    if (GameObject* d = e.pointerDrag.Get(); d && e.dragging) Execute(d, kPointerEndDrag, e);
    // Null after a drag that took the press away, so the next press starts a new click count.
    e.lastPress = press;
    e.pressed = false;
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.pointerClick = nullptr;
    e.rawPointerPress = nullptr;
    e.dragging = false;
    e.pointerDrag = nullptr;
    // Looks the object up anew: if one of the handlers destroyed it, this sends the exits to what
    // was hovered.
    UpdateHover(e, e.pointerCurrentRaycast.gameObject.Get());
}

// --- input ---

void UiSystem::PointerDown(int f, glm::vec2 p) {
    m_queue.push_back({Input::Kind::Down, f, p, {}});
    // Edge listeners hear of the press at once, while the queued input waits for ProcessInput, so
    // no handler has seen this press yet.
    NotifyEdge(f, true);
}
void UiSystem::PointerMove(int f, glm::vec2 p) {
    m_queue.push_back({Input::Kind::Move, f, p, {}});
}
void UiSystem::PointerUp(int f, glm::vec2 p) {
    m_queue.push_back({Input::Kind::Up, f, p, {}});
    NotifyEdge(f, false);
}

int UiSystem::AddPointerEdgeListener(std::function<void(int, bool)> listener) {
    int id = m_nextEdgeListener++;
    // A listener added by a listener is called from the next edge on.
    (m_notifyingEdge ? m_edgeListenersAdded : m_edgeListeners).emplace_back(id, std::move(listener));
    return id;
}

void UiSystem::RemovePointerEdgeListener(int id) {
    std::erase_if(m_edgeListenersAdded, [id](const auto& l) { return l.first == id; });
    if (m_notifyingEdge) {
        // The listener being called may be this one: it goes once the call is over.
        for (auto& l : m_edgeListeners)
            if (l.first == id) l.first = 0;
        return;
    }
    std::erase_if(m_edgeListeners, [id](const auto& l) { return l.first == id; });
}

void UiSystem::NotifyEdge(int f, bool down) {
    // Called in place (a copy of the list took an allocation on every press and release); a
    // listener removed meanwhile is skipped and erased after the call.
    if (m_notifyingEdge) return;
    m_notifyingEdge = true;
    for (auto& l : m_edgeListeners)
        if (l.first != 0 && l.second) l.second(f, down);
    m_notifyingEdge = false;
    std::erase_if(m_edgeListeners, [](const auto& l) { return l.first == 0; });
    // Joined after the loop, since growing the list during it could move the listener that is
    // being called.
    for (auto& l : m_edgeListenersAdded) m_edgeListeners.push_back(std::move(l));
    m_edgeListenersAdded.clear();
}
void UiSystem::PointerLeave(int f) {
    m_queue.push_back({Input::Kind::Leave, f, {}, {}});
}
void UiSystem::TypeText(const std::string& utf8) {
    m_queue.push_back({Input::Kind::Text, 0, {}, utf8});
}
void UiSystem::KeyBackspace() {
    m_queue.push_back({Input::Kind::Backspace, 0, {}, {}});
}
void UiSystem::KeySubmit() {
    m_queue.push_back({Input::Kind::Submit, 0, {}, {}});
}

bool UiSystem::InputEnabled() const {
    // Without event systems input is on; once there are some, at least one must be active. None
    // registered gives true, one registered but inactive gives false.
    return m_eventSystems <= 0 || m_activeEventSystems > 0;
}

// Forgets the state silently: no release, exit or deselect events are sent.
void UiSystem::ResetPointers() {
    m_pointers.clear();
    m_selected = nullptr;
}

void UiSystem::ProcessInput() {
    if (!InputEnabled()) {
        if (m_wasEnabled) ResetPointers();
        m_wasEnabled = false;
        m_queue.clear();
        return;
    }
    m_wasEnabled = true;
    while (!m_queue.empty()) {
        // Taken off the queue before it is handled, so handlers can queue more input, which this
        // same loop then processes.
        Input in = std::move(m_queue.front());
        m_queue.pop_front();
        Handle(in);
        if (!InputEnabled()) {  // a handler turned input off
            // m_wasEnabled stays true here, so the next call resets the pointers if input is still
            // off.
            m_queue.clear();
            break;
        }
    }
}

void UiSystem::Handle(const Input& in) {
    // Text, backspace and submit go to the input field on the selected object, and are dropped
    // when there is none or it is not focused.
    auto focused = [this]() -> InputField* {
        GameObject* s = m_selected.Get();
        auto* f = s ? s->GetComponent<InputField>() : nullptr;
        return f && f->IsFocused() ? f : nullptr;
    };
    switch (in.kind) {
        case Input::Kind::Down: {
            // A new press gets a fresh event object; hover state carries over.
            auto old = Pointer(in.finger);
            auto fresh = std::make_shared<PointerEventData>();
            fresh->pointerId = in.finger;
            if (old) {
                // Finished first, so that the lastPress and hover state copied below are those
                // after the release.
                if (old->pressed) HandleUp(*old);  // a press without its release
                fresh->pointerEnter = old->pointerEnter;
                fresh->hovered = old->hovered;
                fresh->lastPress = old->lastPress;
                fresh->clickCount = old->clickCount;
                fresh->clickTime = old->clickTime;
            }
            m_pointers[in.finger] = fresh;
            PointerEventData& e = *fresh;
            e.delta = in.pos - e.position;
            e.position = in.pos;
            Raycast(e);
            HandleDown(e);
            break;
        }
        case Input::Kind::Move: {
            PointerEventData& e = PointerFor(in.finger);
            e.delta = in.pos - e.position;
            e.position = in.pos;
            Raycast(e);
            HandleMove(e);
            break;
        }
        case Input::Kind::Up: {
            PointerEventData& e = PointerFor(in.finger);
            e.delta = in.pos - e.position;
            e.position = in.pos;
            Raycast(e);
            if (e.pressed) {
                // A release at a new position counts as a move first, so the drag target gets the
                // final position before the drag ends.
                if (e.delta != glm::vec2(0.0f)) HandleMove(e);
                HandleUp(e);
            }
            break;
        }
        case Input::Kind::Leave: {
            // Ignored while pressed, so a drag can leave the screen and go on; HandleUp brings the
            // hover state up to date at the release.
            if (auto p = Pointer(in.finger); p && !p->pressed) UpdateHover(*p, nullptr);
            break;
        }
        case Input::Kind::Text:
            if (InputField* f = focused()) f->AppendText(in.text);
            break;
        case Input::Kind::Backspace:
            if (InputField* f = focused()) f->Backspace();
            break;
        case Input::Kind::Submit:
            if (InputField* f = focused()) f->Submit();
            break;
    }
}

}  // namespace eng
