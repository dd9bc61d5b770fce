/*
 * Turns pointer drags and leftover velocity into the anchored position of a content rect, judging
 * it against the viewport in the viewport's local space. The drag handlers place the content from
 * a snapshot taken when the drag begins; after the drag, LateUpdate carries the motion on with the
 * velocity it measured meanwhile. CalculateOffset gives both paths the correction back to the
 * edge, and the movement type decides how it is applied. LateUpdate also compares position and
 * bounds with those kept by UpdatePrevData, so a change made elsewhere is reported too.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {

// Damps an overshoot, keeping its sign, so that the result approaches viewSize but stays below it:
// 100 past the edge of a 100 unit view gives (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x); it stays between 0 and 1 however long the frame, so a slow frame
    // cannot make the spring explode.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The step reached or passed the target: land exactly on it with zero velocity instead of
    // swinging to the other side.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0.0f;
    }
    return out;
}

float UnscaledDt() {
    Runtime* r = Runtime::Current();
    return r ? r->GetTime().unscaledDeltaTime : 0.0f;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    return RectTransform::Of(Owner());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Bounds b;
    if (RectTransform* v = Viewport()) {
        UiRect r = v->Rect();
        b.min = r.min;
        b.max = r.Max();
    }
    return b;
}

// Box around the content's four corners in viewport space, so scale and rotation of the content
// are accounted for. A missing rect gives a zero box.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    Bounds b;
    RectTransform* c = m_content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return b;
    glm::vec3 corners[4];
    c->WorldCorners(corners);
    glm::mat4 toView = v->GetTransform().WorldToLocal();
    b.min = glm::vec2(std::numeric_limits<float>::max());
    b.max = glm::vec2(std::numeric_limits<float>::lowest());
    for (auto& w : corners) {
        glm::vec2 p = glm::vec2(toView * glm::vec4(w, 1.0f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    // Content smaller than the view behaves as if it filled the view around its pivot.
    Bounds view = ViewBounds();
    glm::vec2 excess = view.Size() - b.Size();
    glm::vec2 pivot = c->Pivot();
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            // With a view 100 high, content 60 high and pivot y 1, the excess of 40 all goes below
            // and the top edge stays put.
            b.min[a] -= excess[a] * pivot[a];
            b.max[a] += excess[a] * (1 - pivot[a]);
        }
    return b;
}

// `delta` is a move not yet made. With the view at 0..100 and content at -50..150, a delta of 70
// puts the content's low edge at 20, so the offset is -20. Locked axes give 0.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (m_movementType == ScrollMovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), content = ContentBounds();
    const bool axes[2] = {m_horizontal, m_vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        float mn = content.min[a] + delta[a], mx = content.max[a] + delta[a];
        if (mn > view.min[a] + 0.001f)
            offset[a] = view.min[a] - mn;
        else if (mx < view.max[a] - 0.001f)
            offset[a] = view.max[a] - mx;
    }
    return offset;
}

// A locked axis keeps its current coordinate, whatever the caller computed for it.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 p) {
    RectTransform* c = m_content.Get();
    if (!c) return;
    glm::vec2 cur = c->AnchoredPosition();
    if (!m_horizontal) p.x = cur.x;
    if (!m_vertical) p.y = cur.y;
    if (p != cur) c->SetAnchoredPosition(p);
}

// Measures in the viewport, not the content: the content moves with the drag, which would feed
// back into the reading.
bool ScrollRect::PointerToViewportLocal(glm::vec2 screen, glm::vec2& local) const {
    RectTransform* v = Viewport();
    Canvas* canvas = Owner()->GetComponentInParent<Canvas>();
    if (!v || !canvas) return false;
    glm::vec3 world;
    if (!canvas->ScreenToWorldInRect(*v, screen, world)) return false;
    local = glm::vec2(v->GetTransform().InverseTransformPoint(world));
    return true;
}

glm::vec2 ScrollRect::NormalizedPosition() {
    Bounds view = ViewBounds(), content = ContentBounds();
    glm::vec2 n(0.0f);
    for (int a = 0; a < 2; ++a) {
        // Content 300 wide in a view of 100 hides 200; with its left edge 50 before the view's,
        // the result is 50 / 200 = 0.25. Nothing clamps this, so an elastic overshoot reads below
        // 0 or above 1.
        float hidden = content.Size()[a] - view.Size()[a];
        if (hidden <= 0.001f)
            n[a] = view.min[a] > content.min[a] + 0.001f ? 1.0f : 0.0f;
        else
            n[a] = (view.min[a] - content.min[a]) / hidden;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

// Inverse of NormalizedPosition: value 0.25 with 200 hidden puts the content's left edge 50 before
// the view's. The move is in viewport units but is added to the anchored position, so the
// content's parent must share the viewport's scale. Works on a locked axis too, since it bypasses
// SetContentAnchoredPosition.
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    RectTransform* c = m_content.Get();
    if (!c) return;
    Bounds view = ViewBounds(), content = ContentBounds();
    float hidden = content.Size().x - view.Size().x;
    float targetMin = view.min.x - value * hidden;
    float move = targetMin - content.min.x;
    if (std::abs(move) > 0.001f) {
        glm::vec2 pos = c->AnchoredPosition();
        pos.x += move;
        c->SetAnchoredPosition(pos);
        m_velocity.x = 0;
    }
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = m_content.Get();
    if (!c) return;
    Bounds view = ViewBounds(), content = ContentBounds();
    float hidden = content.Size().y - view.Size().y;
    float targetMin = view.min.y - value * hidden;
    float move = targetMin - content.min.y;
    if (std::abs(move) > 0.001f) {
        glm::vec2 pos = c->AnchoredPosition();
        pos.y += move;
        c->SetAnchoredPosition(pos);
        m_velocity.y = 0;
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    m_velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !m_content) return;
    // The content follows the finger from where it pressed, threshold included.
    if (!PointerToViewportLocal(e.pressPosition, m_pointerStartLocal)) return;
    // OnDrag works from this snapshot rather than adding up steps, so rubber-band damping does not
    // accumulate from one event to the next.
    m_contentStartPosition = m_content->AnchoredPosition();
    m_dragging = true;
    onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_dragging || !IsActiveAndEnabled() || !m_content) return;
    glm::vec2 local;
    if (!PointerToViewportLocal(e.position, local)) return;
    glm::vec2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    glm::vec2 cur = m_content->AnchoredPosition();
    glm::vec2 offset = CalculateOffset(position - cur);
    // Puts the content exactly on the edge; elastic movement then gives back a damped part of the
    // overshoot below.
    position += offset;
    if (m_movementType == ScrollMovementType::Elastic) {
        glm::vec2 view = ViewBounds().Size();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], view[a]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (!m_dragging) return;
    // The velocity is left alone, so LateUpdate goes on from it.
    m_dragging = false;
    onEndDrag.Invoke(e);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = m_content.Get();
    if (!c) return;
    // Unscaled time keeps the scrolling independent of the game's time scale.
    float dt = UnscaledDt();
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!m_dragging && (offset != glm::vec2(0.0f) || m_velocity != glm::vec2(0.0f)) && dt > 0) {
        glm::vec2 pos = c->AnchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (m_movementType == ScrollMovementType::Elastic && offset[a] != 0) {
                float speed = m_velocity[a];
                pos[a] = SmoothDamp(pos[a], pos[a] + offset[a], speed, m_elasticity, dt);
                // Ends the spring's endless slow tail once it is under one unit per second.
                if (std::abs(speed) < 1) speed = 0;
                m_velocity[a] = speed;
            } else if (m_inertia) {
                // The power makes the decay independent of frame rate: at 0.135, a speed of 1000
                // falls to 135 after one second.
                m_velocity[a] *= std::pow(m_decelerationRate, dt);
                if (std::abs(m_velocity[a]) < 1) m_velocity[a] = 0;
                pos[a] += m_velocity[a] * dt;
            } else {
                m_velocity[a] = 0;
            }
        }
        if (m_movementType == ScrollMovementType::Clamped) {
            glm::vec2 cur = c->AnchoredPosition();
            pos += CalculateOffset(pos - cur);
        }
        SetContentAnchoredPosition(pos);
    }
    if (m_dragging && m_inertia && dt > 0) {
        // m_prevPosition still holds the last recorded position, so this must run before
        // UpdatePrevData. The blend smooths jitter (a 0.02 s frame takes 20% of the new speed),
        // and a finger held still lets the speed fade before release.
        glm::vec2 v = (c->AnchoredPosition() - m_prevPosition) / dt;
        m_velocity = m_velocity + (v - m_velocity) * std::min(1.0f, dt * 10);
    }
    Bounds view = ViewBounds(), content = ContentBounds();
    glm::vec2 pos = c->AnchoredPosition();
    if (!m_hasPrev || pos != m_prevPosition || view.min != m_prevViewBounds.min ||
        view.max != m_prevViewBounds.max || content.min != m_prevContentBounds.min ||
        content.max != m_prevContentBounds.max) {
        bool first = !m_hasPrev;
        // Recorded before the listeners run, so content they move is seen as a new change next
        // frame.
        UpdatePrevData();
        if (!first) onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* c = m_content.Get()) m_prevPosition = c->AnchoredPosition();
    m_prevViewBounds = ViewBounds();
    m_prevContentBounds = ContentBounds();
    m_hasPrev = true;
}

void ScrollRect::OnEnabled() {
    // Makes the next LateUpdate record a baseline without invoking onValueChanged.
    m_hasPrev = false;
}

void ScrollRect::OnDisabled() {
    // An OnEndDrag arriving after this returns early, so onEndDrag is not invoked for the
    // interrupted drag.
    m_dragging = false;
    m_velocity = glm::vec2(0.0f);
}

void ScrollRect::Serialize(Archive& ar) {
    Component::Serialize(ar);
    ar("content", m_content);
    ar("viewport", m_viewport);
    ar("horizontal", m_horizontal);
    ar("vertical", m_vertical);
    ar("movementType", m_movementType);
    ar("elasticity", m_elasticity);
    ar("inertia", m_inertia);
    ar("decelerationRate", m_decelerationRate);
    ar("scrollSensitivity", m_scrollSensitivity);
}

}  // namespace eng
