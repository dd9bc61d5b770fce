// Base of the interactive widgets (button, toggle, slider, input field): the interactable flag
// and the graphic that shows the widget's state. A widget that is not interactable still takes
// its pointer events (so they do not fall through to what is behind it) but does nothing.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Selectable : public PointerHandler {
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g) { m_targetGraphic = g; }
    // Interactable and active.
    bool IsInteractable() const { return m_interactable && IsActiveAndEnabled(); }
    bool IsPressed() const { return m_pressed; }
    bool IsHovered() const { return m_hovered; }

    uint32_t HandledEvents() const override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void OnCreated() override;
    void OnDisabled() override;
    void Serialize(Archive& ar) override;

protected:
    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    bool m_pressed = false;
    bool m_hovered = false;
};

}  // namespace eng
