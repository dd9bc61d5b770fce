/*
 * Finds or adds the listener on an object and derives its handled event kinds from the callbacks
 * set at that moment.
 */
#include "engine/ui/PointerListener.h"

#include "engine/core/GameObject.h"

namespace eng {

PointerListener* PointerListener::Get(GameObject* go) {
    if (!go) return nullptr;
    return go->GetOrAddComponent<PointerListener>();
}

uint32_t PointerListener::HandledEvents() const {
    uint32_t k = 0;
    if (onClick) k |= kPointerClick;
    if (onDown) k |= kPointerDown;
    if (onUp) k |= kPointerUp;
    if (onEnter) k |= kPointerEnter;
    if (onExit) k |= kPointerExit;
    if (onSelect) k |= kPointerSelect;
    if (onUpdateSelected) k |= kPointerUpdateSelected;
    // One drag callback claims all four drag kinds; the unset ones do nothing.
    if (onBeginDrag || onDrag || onEndDrag) k |= kPointerDragAll;
    return k;
}

}  // namespace eng
