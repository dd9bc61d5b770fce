/*
 * Keeps the pressed and hovered flags from pointer events and turns them, with the interactable
 * flag, into a tint on the target graphic. Setters and handlers change their state first and then
 * call ApplyTransition, which works the tint out afresh from the current fields.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace eng {

uint32_t Selectable::HandledEvents() const {
    return kPointerDown | kPointerUp | kPointerEnter | kPointerExit | kPointerSelect | kPointerDeselect;
}

void Selectable::SetInteractable(bool v) {
    m_interactable = v;
    // Otherwise a press held at this moment would show again when the widget becomes interactable.
    if (!v) m_pressed = false;
    ApplyTransition();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The graphic being let go gets a white tint, or it would keep the last state's colour with
    // nothing left to update it.
    if (Graphic* old = m_targetGraphic.Get();
        old && old != g && m_transition == SelectableTransition::ColorTint)
        old->SetStateTint(glm::vec4(1.0f));
    m_targetGraphic = g;
    ApplyTransition();
}

void Selectable::SetTransition(SelectableTransition t) {
    // Must happen here, because ApplyTransition returns early for None and would leave the old
    // tint on.
    if (Graphic* g = m_targetGraphic.Get(); g && t == SelectableTransition::None)
        g->SetStateTint(glm::vec4(1.0f));
    m_transition = t;
    ApplyTransition();
}

void Selectable::SetColors(const glm::vec4& normal, const glm::vec4& pressed, const glm::vec4& disabled) {
    m_normalColor = normal;
    m_pressedColor = pressed;
    m_disabledColor = disabled;
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    Graphic* g = m_targetGraphic.Get();
    if (!g || m_transition != SelectableTransition::ColorTint) return;
    // Pressed shows only while the pointer that holds it down is still over it: a finger slid off
    // lets it go back to normal (and lifting it there clicks nothing).
    const bool pressedIn = m_pressed && m_hovered;
    // Disabled wins over pressed, and pressed over normal.
    g->SetStateTint(!m_interactable ? m_disabledColor : pressedIn ? m_pressedColor : m_normalColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) m_pressed = true;
    ApplyTransition();
}
void Selectable::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    ApplyTransition();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    m_hovered = true;
    ApplyTransition();
}
void Selectable::OnPointerExit(PointerEventData&) {
    m_hovered = false;
    ApplyTransition();
}

void Selectable::OnCreated() {
    // A graphic that is already assigned is kept; only an empty reference falls back to one on the
    // same object.
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
    ApplyTransition();
}

void Selectable::OnEnabled() {
    ApplyTransition();
}

void Selectable::OnDisabled() {
    // Both flags are dropped so that the widget does not come back looking held down when it is
    // enabled again.
    m_pressed = false;
    m_hovered = false;
    ApplyTransition();
}

void Selectable::Serialize(Archive& ar) {
    Component::Serialize(ar);
    ar("interactable", m_interactable);
    ar("targetGraphic", m_targetGraphic);
    ar("transition", m_transition);
    ar("normalColor", m_normalColor);
    ar("pressedColor", m_pressedColor);
    ar("disabledColor", m_disabledColor);
}

}  // namespace eng
