// The rectangle of a UI widget inside its parent's rectangle: anchors (fractions of the parent
// rect), pivot (fraction of its own rect), anchored position (pivot relative to the anchor
// reference point) and size delta (size beyond the anchored span). Local scale and rotation
// come from the object's Transform. UI units are canvas units, y up.
//
// The anchored position is the stored value, so a widget keeps its place relative to its
// anchors when the parent is resized; code that moves the object's Transform directly (a tween
// of the local or world position) is picked up as a new anchored position on the next read.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

class Canvas;

// An axis-aligned rectangle in some local space, y up.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

class RectTransform : public Component {
public:
    static RectTransform* Of(const GameObject* go);

    const glm::vec2& AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(glm::vec2 v);
    const glm::vec2& AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    const glm::vec2& Pivot() const { return m_pivot; }
    void SetPivot(glm::vec2 v);
    glm::vec2 AnchoredPosition();
    void SetAnchoredPosition(glm::vec2 v);
    const glm::vec2& SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(glm::vec2 v) { m_sizeDelta = v; }
    // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Stretches over the whole parent (anchors 0..1, zero insets).
    void Stretch();

    // Own rectangle in local space (pivot at the origin).
    UiRect Rect() const;
    glm::vec2 Size() const { return Rect().size; }
    // Corners in world space: bottom left, top left, top right, bottom right.
    void WorldCorners(glm::vec3 out[4]) const;
    // World position of the pivot, with the layout of this rect and its ancestors brought in line.
    glm::vec3 WorldPosition() const;
    // The parent's rect transform, or null.
    RectTransform* ParentRect() const;

    // Brings the object's local position in line with the anchored position (or takes the
    // anchored position from a local position someone else wrote).
    void Sync();

    void OnEnabled() override;
    void Serialize(Archive& ar) override;

private:
    friend class Canvas;
    glm::vec2 AnchorReference(const UiRect& parent) const;
    UiRect ParentRectOrScreen() const;

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_anchoredPosition{0.0f};
    glm::vec2 m_sizeDelta{100.0f, 100.0f};

    bool m_hasWritten = false;
    glm::vec2 m_written{0.0f};       // local xy last written by Sync
    Canvas* m_rootCanvas = nullptr;  // set while a root canvas drives this rect's size
};

}  // namespace eng
