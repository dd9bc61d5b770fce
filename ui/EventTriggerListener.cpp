// Pointer callbacks on any widget.
#include "ui/EventTriggerListener.h"

#include "engine/core/GameObject.h"

// Attaches one listener per object on request and derives the event kinds it accepts from the
// callbacks set at that moment, so setting or clearing one needs no further call.
EventTriggerListener* EventTriggerListener::Get(eng::GameObject* go) {
    if (!go) return nullptr;
    return go->GetOrAddComponent<EventTriggerListener>();
}

uint32_t EventTriggerListener::HandledEvents() const {
    uint32_t k = 0;
    if (onClick) k |= eng::kPointerClick;
    if (onDown) k |= eng::kPointerDown;
    if (onEnter) k |= eng::kPointerEnter;
    if (onExit) k |= eng::kPointerExit;
    if (onUp) k |= eng::kPointerUp;
    if (onSelect) k |= eng::kPointerSelect;
    if (onUpdateSelect) k |= eng::kPointerUpdateSelected;
    // A begin-drag or drag callback also claims the initialize-drag event; an end-drag callback
    // alone does not.
    if (onBeginDrag) k |= eng::kPointerBeginDrag | eng::kPointerInitializeDrag;
    if (onDrag) k |= eng::kPointerDrag | eng::kPointerInitializeDrag;
    if (onEndDrag) k |= eng::kPointerEndDrag;
    return k;
}
