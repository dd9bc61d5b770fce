// Settable callbacks for pointer events on any widget. The listener handles exactly the kinds
// whose callback is set, so a listener with only a click callback does not take drags away from
// a scroll view around it. Subclasses (the game's own listener) may override HandledEvents and
// the On... calls.
#pragma once

#include <functional>

#include "engine/ui/PointerHandler.h"

namespace eng {

class PointerListener : public PointerHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;

    // The listener on `go`, added when missing.
    static PointerListener* Get(GameObject* go);

    Callback onClick, onDown, onUp, onEnter, onExit, onSelect, onUpdateSelected;
    Callback onBeginDrag, onDrag, onEndDrag;

    uint32_t HandledEvents() const override;
    void OnPointerDown(PointerEventData& e) override { Call(onDown, e); }
    void OnPointerUp(PointerEventData& e) override { Call(onUp, e); }
    void OnPointerClick(PointerEventData& e) override { Call(onClick, e); }
    void OnPointerEnter(PointerEventData& e) override { Call(onEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Call(onExit, e); }
    void OnSelect(PointerEventData& e) override { Call(onSelect, e); }
    void OnUpdateSelected(PointerEventData& e) override { Call(onUpdateSelected, e); }
    void OnBeginDrag(PointerEventData& e) override { Call(onBeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Call(onDrag, e); }
    void OnEndDrag(PointerEventData& e) override { Call(onEndDrag, e); }

private:
    static void Call(const Callback& cb, PointerEventData& e) {
        if (cb) {
            Callback copy = cb;  // the callback may replace itself
            copy(e);
        }
    }
};

}  // namespace eng
