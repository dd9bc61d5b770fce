// Places the active children of an object in a row, a column or a grid, with padding, spacing
// and child alignment; applied by the layout pass before drawing and hit testing. Children
// with a LayoutElement set to ignore layout are left alone.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {

struct UiPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutElement : public Component {
public:
    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool v) { m_ignoreLayout = v; }
    void Serialize(Archive& ar) override {
        Component::Serialize(ar);
        ar("ignoreLayout", m_ignoreLayout);
    }

private:
    bool m_ignoreLayout = false;
};

class LayoutGroup : public Component {
public:
    UiPadding& Padding() { return m_padding; }
    TextAlign ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAlign a) { m_childAlignment = a; }
    // Lays out the children now.
    virtual void Apply() = 0;
    void Serialize(Archive& ar) override;

protected:
    // The children laid out, in order. The vector is the group's own, kept from frame to frame,
    // so that laying out a page every frame allocates nothing.
    const std::vector<RectTransform*>& LayoutChildren();
    // 0, 0.5 or 1 along x and y (y = 1 for the top) for the alignment.
    glm::vec2 AlignmentFraction() const;
    // Places a child so that its rect's top left corner is at (x, y) measured from the
    // parent's top left (y down), with the given size.
    void Place(RectTransform& parent, RectTransform& child, glm::vec2 topLeft, glm::vec2 size) const;

    UiPadding m_padding;
    TextAlign m_childAlignment = TextAlign::UpperLeft;

private:
    std::vector<RectTransform*> m_children;
};

// Row (horizontal) or column (vertical) of children. Children keep their own size unless
// the group controls (and possibly expands) it along an axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_spacing; }
    void SetSpacing(float s) { m_spacing = s; }
    bool ChildControlWidth() const { return m_controlWidth; }
    void SetChildControlWidth(bool v) { m_controlWidth = v; }
    bool ChildControlHeight() const { return m_controlHeight; }
    void SetChildControlHeight(bool v) { m_controlHeight = v; }
    bool ChildForceExpandWidth() const { return m_expandWidth; }
    void SetChildForceExpandWidth(bool v) { m_expandWidth = v; }
    bool ChildForceExpandHeight() const { return m_expandHeight; }
    void SetChildForceExpandHeight(bool v) { m_expandHeight = v; }
    void Serialize(Archive& ar) override;

protected:
    void ApplyAxis(bool vertical);

    float m_spacing = 0;
    bool m_controlWidth = false;
    bool m_controlHeight = false;
    bool m_expandWidth = false;
    bool m_expandHeight = false;

private:
    std::vector<glm::vec2> m_sizes;  // scratch of ApplyAxis
    std::vector<float> m_slots;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void Apply() override { ApplyAxis(false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void Apply() override { ApplyAxis(true); }
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Cells of one size, filled row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 CellSize() const { return m_cellSize; }
    void SetCellSize(glm::vec2 s) { m_cellSize = s; }
    glm::vec2 Spacing() const { return m_spacing; }
    void SetSpacing(glm::vec2 s) { m_spacing = s; }
    GridConstraint Constraint() const { return m_constraint; }
    void SetConstraint(GridConstraint c) { m_constraint = c; }
    int ConstraintCount() const { return m_constraintCount; }
    void SetConstraintCount(int n) { m_constraintCount = n < 1 ? 1 : n; }
    void Apply() override;
    void Serialize(Archive& ar) override;

private:
    glm::vec2 m_cellSize{100.0f, 100.0f};
    glm::vec2 m_spacing{0.0f};
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace eng
