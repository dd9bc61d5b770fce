#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace eng {

uint32_t Selectable::HandledEvents() const {
    return kPointerDown | kPointerUp | kPointerEnter | kPointerExit | kPointerSelect | kPointerDeselect;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) m_pressed = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
    m_pressed = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    m_hovered = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    m_hovered = false;
}

void Selectable::OnCreated() {
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisabled() {
    m_pressed = false;
    m_hovered = false;
}

void Selectable::Serialize(Archive& ar) {
    Component::Serialize(ar);
    ar("interactable", m_interactable);
    ar("targetGraphic", m_targetGraphic);
}

}  // namespace eng
