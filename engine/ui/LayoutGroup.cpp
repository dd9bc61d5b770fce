/*
 * Computes positions for the children of a row, column or grid. Each Apply collects the children
 * with LayoutChildren, works out top left corners with y running down, and hands them to Place,
 * which turns them into anchors, size and anchored position. AlignmentFraction decides how much of
 * the spare room goes before the content.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

// Returns the shared member vector, so the result holds only until the next call on this group.
const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() {
    std::vector<RectTransform*>& out = m_children;
    out.clear();
    for (auto& ch : GetGameObject().Children()) {
        if (!ch->ActiveSelf()) continue;
        auto* rt = RectTransform::Of(ch.get());
        if (!rt) continue;
        // A disabled LayoutElement does not exempt its child.
        if (auto* le = ch->GetComponent<LayoutElement>(); le && le->IsEnabled() && le->IgnoreLayout())
            continue;
        out.push_back(rt);
    }
    return out;
}

glm::vec2 LayoutGroup::AlignmentFraction() const {
    // Takes the alignment values as three rows of three: value 5 gives x = 1 and y = 0.5.
    int a = int(m_childAlignment);
    return {float(a % 3) * 0.5f, float(a / 3) * 0.5f};  // x: left 0 .. right 1; y: top 0 .. bottom 1
}

void LayoutGroup::Place(RectTransform& parent, RectTransform& child, glm::vec2 topLeft,
                        glm::vec2 size) const {
    UiRect pr = parent.Rect();
    (void)pr;
    // Both anchors sit on the parent's top left corner, so the size delta is the full size and the
    // parent's size drops out.
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta(size);
    glm::vec2 pivot = child.Pivot();
    // Moves from the corner to the pivot and flips y. A 100 by 40 child with a centred pivot at
    // top left (10, 20) gets (60, -40).
    child.SetAnchoredPosition({topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1.0f - pivot.y))});
}

void LayoutGroup::Serialize(Archive& ar) {
    Component::Serialize(ar);
    // The padding passes through a vector in the order left, right, top, bottom; copying it back
    // afterwards is what makes loading take effect.
    glm::vec4 pad{m_padding.left, m_padding.right, m_padding.top, m_padding.bottom};
    ar("padding", pad);
    m_padding = {pad.x, pad.y, pad.z, pad.w};
    ar("childAlignment", m_childAlignment);
}

void HorizontalOrVerticalLayoutGroup::ApplyAxis(bool vertical) {
    auto* self = RectTransform::Of(Owner());
    if (!self) return;
    const auto& children = LayoutChildren();
    if (children.empty()) return;
    UiRect r = self->Rect();
    glm::vec2 inner{r.size.x - m_padding.left - m_padding.right, r.size.y - m_padding.top - m_padding.bottom};
    int main = vertical ? 1 : 0, cross = vertical ? 0 : 1;
    bool controlMain = vertical ? m_controlHeight : m_controlWidth;
    bool controlCross = vertical ? m_controlWidth : m_controlHeight;
    bool expandMain = vertical ? m_expandHeight : m_expandWidth;
    bool expandCross = vertical ? m_expandWidth : m_expandHeight;
    const float n = float(children.size());
    // Equal part of the room after the gaps: 320 wide with three children and spacing 10 gives
    // 100. It never goes below zero.
    const float share = std::max(0.0f, (inner[main] - m_spacing * (n - 1)) / n);

    std::vector<glm::vec2>& sizes = m_sizes;
    std::vector<float>& slots = m_slots;
    sizes.clear();
    slots.clear();
    float total = 0;
    // Sizes and slots are gathered first because the starting position depends on their total.
    for (auto* c : children) {
        glm::vec2 s = c->Size();
        if (controlMain && expandMain) s[main] = share;
        if (controlCross && expandCross) s[cross] = inner[cross];
        // Expanding without control leaves the child's size alone and widens only its slot, to at
        // least the share.
        float slot = (expandMain && !controlMain) ? std::max(s[main], share) : s[main];
        sizes.push_back(s);
        slots.push_back(slot);
        total += slot;
    }
    total += m_spacing * (n - 1);
    glm::vec2 align = AlignmentFraction();
    // Spare room is split by the alignment. Content too long for the group starts at the padding
    // instead of running out before it.
    float pos =
        (vertical ? m_padding.top : m_padding.left) + std::max(0.0f, inner[main] - total) * align[main];
    for (size_t i = 0; i < children.size(); ++i) {
        glm::vec2 s = sizes[i];
        glm::vec2 topLeft;
        // Aligns the child inside a wider slot: size 60 in a slot of 100, centred, starts 20 in.
        float inSlot = (slots[i] - s[main]) * align[main];
        topLeft[main] = pos + inSlot;
        float crossStart = vertical ? m_padding.left : m_padding.top;
        // Not clamped, unlike the main axis, so an oversized centred child sticks out equally on
        // both sides.
        topLeft[cross] = crossStart + (inner[cross] - s[cross]) * align[cross];
        Place(*self, *children[i], topLeft, s);
        pos += slots[i] + m_spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Serialize(Archive& ar) {
    LayoutGroup::Serialize(ar);
    ar("spacing", m_spacing);
    ar("childControlWidth", m_controlWidth);
    ar("childControlHeight", m_controlHeight);
    ar("childForceExpandWidth", m_expandWidth);
    ar("childForceExpandHeight", m_expandHeight);
}

void GridLayoutGroup::Apply() {
    auto* self = RectTransform::Of(Owner());
    if (!self) return;
    const auto& children = LayoutChildren();
    if (children.empty()) return;
    UiRect r = self->Rect();
    glm::vec2 inner{r.size.x - m_padding.left - m_padding.right, r.size.y - m_padding.top - m_padding.bottom};
    int count = int(children.size());
    // A fixed row count rounds the columns up: 7 children in 3 rows take 3 columns. The flexible
    // case adds one spacing since the last column has none after it: width 320, cells of 100 and
    // spacing 10 give 330 / 110 = 3. The small addend keeps rounding error from losing a column
    // that just fits.
    int cols = 1;
    if (m_constraint == GridConstraint::FixedColumnCount)
        cols = m_constraintCount;
    else if (m_constraint == GridConstraint::FixedRowCount)
        cols = (count + m_constraintCount - 1) / m_constraintCount;
    else if (m_cellSize.x + m_spacing.x > 0)
        cols = int(std::floor((inner.x + m_spacing.x + 0.001f) / (m_cellSize.x + m_spacing.x)));
    // The early return for no children guarantees count is at least 1, which clamp needs for a
    // valid range.
    cols = std::clamp(cols, 1, count);
    int rows = (count + cols - 1) / cols;
    glm::vec2 block{cols * m_cellSize.x + (cols - 1) * m_spacing.x,
                    rows * m_cellSize.y + (rows - 1) * m_spacing.y};
    glm::vec2 align = AlignmentFraction();
    // The block is aligned as a whole, so a part-filled last row still begins at the first column.
    glm::vec2 start{m_padding.left + (inner.x - block.x) * align.x,
                    m_padding.top + (inner.y - block.y) * align.y};
    for (int i = 0; i < count; ++i) {
        int cx = i % cols, cy = i / cols;
        glm::vec2 topLeft =
            start + glm::vec2(cx * (m_cellSize.x + m_spacing.x), cy * (m_cellSize.y + m_spacing.y));
        Place(*self, *children[size_t(i)], topLeft, m_cellSize);
    }
}

void GridLayoutGroup::Serialize(Archive& ar) {
    LayoutGroup::Serialize(ar);
    ar("cellSize", m_cellSize);
    ar("spacing", m_spacing);
    ar("constraint", m_constraint);
    ar("constraintCount", m_constraintCount);
}

}  // namespace eng
