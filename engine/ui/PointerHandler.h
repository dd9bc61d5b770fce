// Base of components that take pointer events. A component says which kinds it handles; the
// event system delivers each event to the object hit or its nearest ancestor that has a
// component handling that kind (all such components on that object get it).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace eng {

enum PointerEventKind : uint32_t {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerEnter = 1u << 3,
    kPointerExit = 1u << 4,
    kPointerSelect = 1u << 5,
    kPointerDeselect = 1u << 6,
    kPointerUpdateSelected = 1u << 7,
    kPointerInitializeDrag = 1u << 8,
    kPointerBeginDrag = 1u << 9,
    kPointerDrag = 1u << 10,
    kPointerEndDrag = 1u << 11,
    kPointerDragAll = kPointerInitializeDrag | kPointerBeginDrag | kPointerDrag | kPointerEndDrag,
};

class PointerHandler : public Component {
public:
    // Bit set of PointerEventKind this component handles now.
    virtual uint32_t HandledEvents() const = 0;

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnSelect(PointerEventData&) {}
    virtual void OnDeselect(PointerEventData&) {}
    virtual void OnUpdateSelected(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace eng
