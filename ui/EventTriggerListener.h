// EventTriggerListener: pointer callbacks on any widget. Click, down, enter, exit, up, select and
// update-selected receive the listener's own scene object; the three drag callbacks receive the
// pointer event. A listener takes exactly the event kinds whose callback is set, so an unset one
// ignores the event (and a click-only listener leaves drags to the scroll view around it).
#pragma once
#include <functional>

#include "engine/ui/PointerHandler.h"

class EventTriggerListener : public eng::PointerHandler {
public:
    using VoidDelegate = std::function<void(eng::GameObject*)>;
    using DragDelegate = std::function<void(eng::PointerEventData&)>;

    // The listener on `go`, added when missing.
    static EventTriggerListener* Get(eng::GameObject* go);

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;
    DragDelegate onBeginDrag, onDrag, onEndDrag;

    uint32_t HandledEvents() const override;
    void OnPointerClick(eng::PointerEventData&) override { Call(onClick); }
    void OnPointerDown(eng::PointerEventData&) override { Call(onDown); }
    void OnPointerEnter(eng::PointerEventData&) override { Call(onEnter); }
    void OnPointerExit(eng::PointerEventData&) override { Call(onExit); }
    void OnPointerUp(eng::PointerEventData&) override { Call(onUp); }
    void OnSelect(eng::PointerEventData&) override { Call(onSelect); }
    void OnUpdateSelected(eng::PointerEventData&) override { Call(onUpdateSelect); }
    void OnBeginDrag(eng::PointerEventData& e) override { CallDrag(onBeginDrag, e); }
    void OnDrag(eng::PointerEventData& e) override { CallDrag(onDrag, e); }
    void OnEndDrag(eng::PointerEventData& e) override { CallDrag(onEndDrag, e); }

private:
    void Call(const VoidDelegate& cb) {
        if (cb) {
            VoidDelegate copy = cb;  // the callback may replace itself
            copy(Owner());
        }
    }
    static void CallDrag(const DragDelegate& cb, eng::PointerEventData& e) {
        if (cb) {
            DragDelegate copy = cb;
            copy(e);
        }
    }
};
