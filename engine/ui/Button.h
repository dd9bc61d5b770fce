// A clickable widget: a click (down and up on it) invokes onClick while it is interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    uint32_t HandledEvents() const override { return Selectable::HandledEvents() | kPointerClick; }
    void OnPointerClick(PointerEventData& e) override;
    // Invokes the click as a tap would (nothing when not interactable).
    void Press();
};

}  // namespace eng
