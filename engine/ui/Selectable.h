// Base of the interactive widgets (button, toggle, slider, input field): the interactable flag
// and the graphic that shows the widget's state. A widget that is not interactable still takes
// its pointer events (so they do not fall through to what is behind it) but does nothing.
//
// The state shows as a colour tint of the target graphic (its state tint, apart from its own
// colour, which the game sets freely): the normal colour, the pressed colour while a pointer
// holds the widget down and is over it, the disabled colour while it is not interactable. The change is
// immediate. Transition None leaves the graphic untouched.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

enum class SelectableTransition { None = 0, ColorTint = 1 };

class Selectable : public PointerHandler {
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool v);
    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g);
    SelectableTransition Transition() const { return m_transition; }
    void SetTransition(SelectableTransition t);
    const glm::vec4& NormalColor() const { return m_normalColor; }
    const glm::vec4& PressedColor() const { return m_pressedColor; }
    const glm::vec4& DisabledColor() const { return m_disabledColor; }
    void SetColors(const glm::vec4& normal, const glm::vec4& pressed, const glm::vec4& disabled);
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
    void OnEnabled() override;
    void OnDisabled() override;
    void Serialize(Archive& ar) override;

protected:
    // Writes the tint of the current state into the target graphic.
    void ApplyTransition();

    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    bool m_pressed = false;
    bool m_hovered = false;
    SelectableTransition m_transition = SelectableTransition::ColorTint;
    glm::vec4 m_normalColor{1.0f};
    glm::vec4 m_pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 m_disabledColor{1.0f};  // the pages show their own covers on locked buttons
};

}  // namespace eng
