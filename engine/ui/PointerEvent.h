// What the event system knows about one pointer: the raycast results it works with and the
// per-finger event object that lives for the whole press (position, press position and the
// current raycast, refreshed on every move and at release).
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

class Raycaster;
class Canvas;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Raycaster* module = nullptr;  // null for a canvas using the built-in graphic raycast
    Canvas* canvas = nullptr;
    float distance = 0;
    glm::vec2 screenPosition{0.0f};
    int index = 0;  // place in the list it was appended to
    int depth = 0;  // draw order of the graphic within its canvas
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool IsValid() const { return gameObject.Get() != nullptr; }
};

class PointerEventData : public std::enable_shared_from_this<PointerEventData> {
public:
    int pointerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, y down
    glm::vec2 delta{0.0f};          // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};  // where the press started
    bool pressed = false;           // between down and up
    bool dragging = false;          // begin-drag has been sent
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;

    RaycastResult pointerCurrentRaycast;  // refreshed on every move and at release
    RaycastResult pointerPressRaycast;    // the raycast at the press

    Ref<GameObject> pointerEnter;      // object the pointer is over (deepest hit)
    Ref<GameObject> pointerPress;      // handler of the press (gets the up)
    Ref<GameObject> pointerClick;      // click handler above the object pressed
    Ref<GameObject> rawPointerPress;   // object hit at the press
    Ref<GameObject> lastPress;         // previous press handler
    Ref<GameObject> pointerDrag;       // handler of the drag
    Ref<GameObject> pressEventCamera;  // the camera object of the canvas pressed (may be null)
    Ref<GameObject> enterEventCamera;
    std::vector<Ref<GameObject>> hovered;  // pointerEnter and its ancestors that got enter
    bool used = false;                     // a handler may mark the event as used

    // Set when the event is the press of a pointer whose pointerDrag handles drags.
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace eng
