/*
 * Converts between world space, canvas units and screen pixels, and keeps the list of graphics
 * that belong to a canvas. The conversions go through the outermost enabled canvas, so nested
 * canvases share its transform and scale factor. Enabling registers the canvas with the UiSystem,
 * and disabling takes it out again and detaches its graphics. The free functions at the end look
 * up the canvas above a widget and pass the call to it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// Screen point to the local xy of a 2D affine map (screen = A * local + t); false when singular.
bool InverseMap(const glm::mat4& screenFromLocal, glm::vec2 screen, glm::vec2& local) {
    // Only the xy parts of the first two columns and of the translation count, so the local point
    // is taken at z = 0. With a scale of 2 and a translation of (360, 640), screen (460, 640)
    // gives local (50, 0).
    glm::mat2 a{glm::vec2(screenFromLocal[0]), glm::vec2(screenFromLocal[1])};
    float det = glm::determinant(a);
    // A rect seen edge-on or scaled to zero on an axis has no inverse; `local` is then left
    // unwritten.
    if (std::abs(det) < 1e-12f) return false;
    local = glm::inverse(a) * (screen - glm::vec2(screenFromLocal[3]));
    return true;
}

// The walk goes on past the first match, so the last canvas assigned is the outermost enabled one.
// Without one above, it is `c` itself, enabled or not.
Canvas* TopCanvas(const Canvas* c) {
    Canvas* top = const_cast<Canvas*>(c);
    for (GameObject* o = c->Owner() ? c->Owner()->Parent() : nullptr; o; o = o->Parent())
        if (auto* p = o->GetComponent<Canvas>(); p && p->IsEnabled()) top = p;
    return top;
}

}  // namespace

// Disabled canvases above are ignored, so a nested canvas counts as a root while its ancestors'
// canvases are disabled. The answer is worked out on each call and can change with the hierarchy.
bool Canvas::IsRootCanvas() const {
    for (GameObject* o = Owner() ? Owner()->Parent() : nullptr; o; o = o->Parent())
        if (auto* p = o->GetComponent<Canvas>(); p && p->IsEnabled()) return false;
    return true;
}

bool Canvas::IsSortGroup() const {
    return m_overrideSorting || IsRootCanvas();
}

// The search starts at this canvas's own object and passes over nested canvases that do not
// override sorting. The fallback covers a disabled canvas with no enabled sort group above it.
Canvas* Canvas::SortGroupCanvas() {
    for (GameObject* o = Owner(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsEnabled() && c->IsSortGroup()) return c;
    return this;
}

glm::vec2 Canvas::ScreenSize() const {
    Runtime* r = Runtime::Current();
    // The size used without a runtime equals the scaler's default reference resolution, which
    // gives a scale of 1.
    return r ? glm::vec2(float(r->ScreenWidth()), float(r->ScreenHeight())) : glm::vec2(720.0f, 1280.0f);
}

float Canvas::ScaleFactor() const {
    // The scaler is looked up on the outermost canvas, so one on a nested canvas has no effect
    // here.
    const Canvas* top = TopCanvas(this);
    auto* scaler = top->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->IsEnabled()) return 1.0f;
    glm::vec2 s = ScreenSize();
    return scaler->ScaleFor(int(s.x), int(s.y));
}

glm::vec2 Canvas::Size() const {
    if (IsRootCanvas()) return ScreenSize() / ScaleFactor();
    auto* rt = RectTransform::Of(Owner());
    return rt ? rt->Rect().size : glm::vec2(0.0f);
}

// Undoes the outermost canvas's transform, then scales, flips y and moves the origin to the
// screen's centre. On a 1080x1920 screen at scale 1.5, canvas point (100, 200) lands at (540 +
// 150, 960 - 300) = (690, 660).
glm::mat4 Canvas::ScreenFromWorld() const {
    const Canvas* top = TopCanvas(this);
    glm::vec2 screen = ScreenSize();
    float s = ScaleFactor();
    glm::mat4 m(1.0f);
    m[0][0] = s;
    m[1][1] = -s;
    m[3][0] = screen.x * 0.5f;
    m[3][1] = screen.y * 0.5f;
    return m * glm::inverse(top->GetTransform().LocalToWorld());
}

glm::vec2 Canvas::WorldToScreen(const glm::vec3& world) const {
    return glm::vec2(ScreenFromWorld() * glm::vec4(world, 1.0f));
}

glm::vec3 Canvas::ScreenToWorld(glm::vec2 screen) const {
    const Canvas* top = TopCanvas(this);
    glm::vec2 size = ScreenSize();
    float s = ScaleFactor();
    // Inverts the steps of ScreenFromWorld by hand and must change together with it: (690, 660) in
    // the example there gives back (100, 200).
    glm::vec2 local((screen.x - size.x * 0.5f) / s, (size.y * 0.5f - screen.y) / s);
    return glm::vec3(top->GetTransform().LocalToWorld() * glm::vec4(local, 0.0f, 1.0f));
}

bool Canvas::ScreenToWorldInRect(const RectTransform& rect, glm::vec2 screen, glm::vec3& world) const {
    glm::vec3 corners[4];
    rect.WorldCorners(corners);  // also brings the layout in line
    glm::mat4 local = rect.GetTransform().LocalToWorld();
    glm::vec2 p;
    // Solving in the rect's own plane, not the canvas's, keeps the point right for rotated or
    // tilted rects.
    if (!InverseMap(ScreenFromWorld() * local, screen, p)) return false;
    world = glm::vec3(local * glm::vec4(p, 0.0f, 1.0f));
    return true;
}

void Canvas::ScreenCorners(const RectTransform& rect, glm::vec2 out[4]) const {
    glm::vec3 w[4];
    rect.WorldCorners(w);
    glm::mat4 m = ScreenFromWorld();
    for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec4(w[i], 1.0f));
}

bool Canvas::RectContainsScreenPoint(const RectTransform& rect, glm::vec2 screen) const {
    glm::vec3 corners[4];
    // The corners themselves are not used; the call brings the layout up to date before the
    // transform and rect are read.
    rect.WorldCorners(corners);
    glm::vec2 p;
    if (!InverseMap(ScreenFromWorld() * rect.GetTransform().LocalToWorld(), screen, p)) return false;
    return rect.Rect().Contains(p);
}

void Canvas::AddGraphic(Graphic* g) {
    // Adding a graphic twice keeps its place in the list and makes no duplicate.
    if (g->m_canvas == this) return;
    // A graphic is in one canvas's list at a time, so it leaves the old one before m_canvas is
    // overwritten.
    if (g->m_canvas) g->m_canvas->RemoveGraphic(g);
    g->m_canvas = this;
    m_graphics.push_back(g);
}

void Canvas::RemoveGraphic(Graphic* g) {
    std::erase(m_graphics, g);
    if (g->m_canvas == this) g->m_canvas = nullptr;
}

void Canvas::OnEnabled() {
    auto* rt = GetGameObject().GetOrAddComponent<RectTransform>();
    if (IsRootCanvas()) rt->m_rootCanvas = this;
    if (UiSystem* ui = UiSystem::Current()) ui->RegisterCanvas(this);
}

void Canvas::OnDisabled() {
    // Another canvas may have taken over the root pointer, so it is cleared only when it still
    // points here.
    if (auto* rt = RectTransform::Of(Owner()); rt && rt->m_rootCanvas == this) rt->m_rootCanvas = nullptr;
    // Graphics hold a raw pointer back to their canvas; clearing it keeps their own OnDisabled
    // from calling into this one later.
    for (Graphic* g : m_graphics) g->m_canvas = nullptr;
    m_graphics.clear();
    if (UiSystem* ui = UiSystem::Current()) ui->UnregisterCanvas(this);
}

void Canvas::OnDestroyed() {
    for (Graphic* g : m_graphics) g->m_canvas = nullptr;
    m_graphics.clear();
}

void Canvas::Serialize(Archive& ar) {
    Component::Serialize(ar);
    ar("renderMode", m_renderMode);
    ar("sortingOrder", m_sortingOrder);
    ar("sortingLayer", m_sortingLayer);
    ar("overrideSorting", m_overrideSorting);
    ar("pixelPerfect", m_pixelPerfect);
    ar("planeDistance", m_planeDistance);
    ar("worldCamera", m_camera);
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec3& world) {
    Canvas* c = rect.GetGameObject().GetComponentInParent<Canvas>();
    return c && c->ScreenToWorldInRect(rect, screen, world);
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, world)) return false;
    local = glm::vec2(rect.GetTransform().InverseTransformPoint(world));
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen) {
    Canvas* c = rect.GetGameObject().GetComponentInParent<Canvas>();
    return c && c->RectContainsScreenPoint(rect, screen);
}

glm::vec2 WorldToScreenPoint(const GameObject& widget, const glm::vec3& world) {
    Canvas* c = widget.GetComponentInParent<Canvas>();
    // (0, 0) is also the screen's top left corner, so the result alone does not tell that no
    // canvas was found.
    return c ? c->WorldToScreen(world) : glm::vec2(0.0f);
}

}  // namespace eng
