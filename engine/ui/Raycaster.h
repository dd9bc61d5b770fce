// Per-canvas hit testing. A canvas asks every enabled Raycaster component on its own object;
// a canvas with none uses the built-in graphic raycast (the same as GraphicRaycaster). Games
// replace the behaviour by adding their own subclass and overriding Raycast.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace eng {

class Canvas;
class Graphic;

class Raycaster : public Component {
public:
    // Appends hits for the pointer to `results` (each with its index set to its place there).
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // The canvas on this object (null when none).
    Canvas* GetCanvas() const;
    // The camera object of the canvas (null for overlay canvases or without a camera).
    GameObject* EventCamera() const;
};

// Every raycast-target graphic of the canvas under the pointer, top-most (greatest depth) first.
class GraphicRaycaster : public Raycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    bool IgnoreReversedGraphics() const { return m_ignoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool v) { m_ignoreReversedGraphics = v; }
    void Serialize(Archive& ar) override;

    // The default raycast of a canvas; `module` is recorded in the results.
    static void RaycastCanvas(Canvas& canvas, Raycaster* module, const PointerEventData& eventData,
                              std::vector<RaycastResult>& results, bool ignoreReversed = true);
    // Whether the graphic can be hit at the screen position: raycast target, drawn (depth not
    // -1), inside its rect and inside every mask above it.
    static bool IsHitCandidate(const Graphic& g, glm::vec2 screenPos);
    // A result for `g` hit at `screenPos`, as the default raycast records it.
    static RaycastResult MakeResult(const Graphic& g, Raycaster* module, glm::vec2 screenPos, int index);

private:
    bool m_ignoreReversedGraphics = true;
};

}  // namespace eng
