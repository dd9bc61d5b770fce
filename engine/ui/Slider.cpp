/*
 * Maps pointer positions to a value and the value to the anchors of the fill and handle rects.
 * Value changes go through Set, which clamps, redraws and then notifies, while UpdateVisuals and
 * SetFromPointer apply the same axis and direction rules in opposite ways.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

float Slider::Clamp(float v) const {
    // The range may run backwards (minimum 10, maximum 0); std::clamp needs its bounds in
    // ascending order.
    float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
    v = std::clamp(v, lo, hi);
    if (m_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == m_value) {
        // The value is the same, but the range may have changed, which shifts its normalised
        // position.
        UpdateVisuals();
        return;
    }
    m_value = v;
    // Redrawn before the event, so listeners see rects that match the new value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}
void Slider::SetMinValue(float v) {
    m_minValue = v;
    // Clamps the value to the new range: raising the minimum to 5 with the value at 2 sets 5 and
    // notifies.
    Set(m_value, true);
}
void Slider::SetMaxValue(float v) {
    m_maxValue = v;
    Set(m_value, true);
}
void Slider::SetWholeNumbers(bool v) {
    m_wholeNumbers = v;
    Set(m_value, true);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A backwards range works: minimum 10, maximum 0 and
    // value 2 give -8 / -10 = 0.8.
    if (m_maxValue == m_minValue) return 0;
    return std::clamp((m_value - m_minValue) / (m_maxValue - m_minValue), 0.0f, 1.0f);
}

// Whole numbers snap afterwards: 0.6 of 0..4 is 2.4, which is stored as 2, so NormalizedValue then
// returns 0.5.
void Slider::SetNormalizedValue(float n) {
    SetValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    bool vertical =
        m_direction == SliderDirection::BottomToTop || m_direction == SliderDirection::TopToBottom;
    bool reverse = m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* fill = m_fillRect.Get()) {
        glm::vec2 mn = fill->AnchorMin(), mx = fill->AnchorMax();
        if (reverse) {
            // Reversed directions fill from the far edge: at 0.25 the fill spans 0.75 to 1.
            // Anchors on the other axis are kept.
            mn[axis] = 1 - n;
            mx[axis] = 1;
        } else {
            mn[axis] = 0;
            mx[axis] = n;
        }
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        glm::vec2 mn = handle->AnchorMin(), mx = handle->AnchorMax();
        mn[axis] = mx[axis] = reverse ? 1 - n : n;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    auto* rt = RectTransform::Of(Owner());
    Canvas* canvas = Owner()->GetComponentInParent<Canvas>();
    if (!rt || !canvas) return;
    // Measure along the fill's parent when there is one (the fill area), else the slider.
    RectTransform* area = rt;
    // The fill's own rect changes with the value, so its parent serves as the fixed track.
    if (RectTransform* fill = m_fillRect.Get())
        if (RectTransform* p = fill->ParentRect()) area = p;
    glm::vec3 world;
    if (!canvas->ScreenToWorldInRect(*area, e.position, world)) return;
    glm::vec2 local = glm::vec2(area->GetTransform().InverseTransformPoint(world));
    UiRect r = area->Rect();
    bool vertical =
        m_direction == SliderDirection::BottomToTop || m_direction == SliderDirection::TopToBottom;
    bool reverse = m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    // A track without length has no position to divide by; the value stays as it is.
    if (r.size[axis] <= 0) return;
    float n = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    SetNormalizedValue(reverse ? 1 - n : n);
}

uint32_t Slider::HandledEvents() const {
    return Selectable::HandledEvents() | kPointerInitializeDrag | kPointerBeginDrag | kPointerDrag |
           kPointerEndDrag;
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // The value follows the pointer from the first movement instead of waiting for the drag
    // threshold.
    e.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnCreated() {
    Selectable::OnCreated();
    // Assigned directly rather than through Set, so creation does not invoke onValueChanged.
    m_value = Clamp(m_value);
    UpdateVisuals();
}

void Slider::Serialize(Archive& ar) {
    Selectable::Serialize(ar);
    ar("minValue", m_minValue);
    ar("maxValue", m_maxValue);
    ar("value", m_value);
    ar("wholeNumbers", m_wholeNumbers);
    ar("direction", m_direction);
    ar("fillRect", m_fillRect);
    ar("handleRect", m_handleRect);
}

}  // namespace eng
