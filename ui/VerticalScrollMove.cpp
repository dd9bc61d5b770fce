// The recycled vertical list.
#include "ui/VerticalScrollMove.h"

#include <cmath>

#include "engine/core/ObjectTree.h"

// Shows a long list through a small ring of reused rows. InitListData works out the row count,
// hooks the scroll event and builds the ring; after that each scroll event moves rows from one
// edge to the other through MoveRow and Place. upIndex and botomIndex are the data rows at the
// ring's two ends, and they must move together with rowRing.curIndex.
void VerticalScrollMove::InitListData(ItemFactory factory, int count) {
    isEditor = false;
    const int cols = colCount < 1 ? 1 : colCount;
    // Whole rows only: a count that is not a multiple of the columns leaves its last, partial row
    // out of the scroll range and the content height.
    itemYCount = count <= 0 ? 0 : count / cols;
    if (scrollRect) {
        // The viewport height has to be read before BuildRows, which derives the number of rows
        // from it.
        if (eng::RectTransform* vp = scrollRect->Viewport()) scrollRectHeight = vp->Size().y;
        // Replacing the event drops earlier listeners, so a second InitListData does not handle
        // each scroll twice.
        scrollRect->onValueChanged = eng::UiEvent<glm::vec2>();
        eng::Ref<VerticalScrollMove> self = this;
        scrollRect->onValueChanged.AddListener([self](glm::vec2 v) {
            if (self) self->OnScrollValueChanged(v);
        });
    }
    BuildRows(factory);
}

void VerticalScrollMove::OnStart() {
    // InitListData clears isEditor, so a list filled before OnStart keeps its data.
    if (!isEditor) return;
    // Preview of a layout without data: base entries for the default row count.
    const int rows = itemYCount;
    // Multiplied by the columns because InitListData divides by them again: 10 rows of 3 give 30
    // entries and 10 rows back.
    InitListData([] { return std::make_unique<UIListItem>(); }, rows * (colCount < 1 ? 1 : colCount));
}

void VerticalScrollMove::OnDestroyed() {
    if (tweenPos) tweenPos.Kill();
}

void VerticalScrollMove::Serialize(eng::Archive& ar) {
    eng::Component::Serialize(ar);
    ar("scrollRect", scrollRect);
    ar("gridRect", gridRect);
    ar("itemTemplate", itemTemplate);
    ar("spacing", spacing);
    ar("colCount", colCount);
    ar("itemYCount", itemYCount);
}

void VerticalScrollMove::BuildRows(const ItemFactory& factory) {
    if (!itemTemplate || !gridRect) return;
    // Rows built earlier (a second InitListData) are replaced.
    for (auto& row : rowRing.allItemList)
        for (UIListItem* e : row)
            if (e && e->GetSceneObject()) eng::GameObject::Destroy(e->GetSceneObject());
    // The ring holds raw pointers into m_items, so it is emptied before the entries are freed.
    rowRing = LoopRowList{};
    m_items.clear();

    const glm::vec2 size = itemTemplate->Size();
    itemHeight = size.y + spacing.y;
    itemWidth = size.x + spacing.x;
    // Later steps divide by itemHeight. Leaving here keeps the ring empty, which MoveRow, Refresh
    // and RowAt all accept.
    if (itemHeight <= 0) return;
    gridRect->SetSizeWithCurrentAnchors(1, itemHeight * float(itemYCount));

    const int cols = colCount < 1 ? 1 : colCount;
    // A 500 high view with 120 high rows gives ceil(4.17) + 1 = 6 rows. The data count plays no
    // part, so with a short list SetIndex also receives indices past the last entry.
    const int rows = int(std::ceil(scrollRectHeight / itemHeight)) + 1;
    eng::GameObject& tpl = itemTemplate->GetGameObject();
    // The template is active while it is copied, so the copies start active, and it is hidden
    // again after the loop.
    tpl.SetActive(true);
    for (int r = 0; r < rows; ++r) {
        std::vector<UIListItem*> row;
        for (int i = 0; i < cols; ++i) {
            eng::GameObject* go = eng::Instantiate(tpl, &gridRect->GetGameObject());
            auto entry = factory();
            entry->Init(go);
            if (auto* rect = eng::RectTransform::Of(go)) {
                const float x = cols > 1 ? itemWidth * float(i - 1) : 0.0f;
                // Positions are row centres measured down from the top: with a height of 120, row
                // 0 sits at -60 and row 1 at -180.
                rect->SetAnchoredPosition({x, -itemHeight / 2 - itemHeight * float(r)});
            }
            entry->SetIndex(r * cols + i);
            row.push_back(entry.get());
            m_items.push_back(std::move(entry));
        }
        rowRing.allItemList.push_back(std::move(row));
    }
    tpl.SetActive(false);
    rowRing.maxCount = rows;
    rowRing.curIndex = 0;
    upIndex = 0;
    botomIndex = rows - 1;
    const float y = gridRect->AnchoredPosition().y;
    postionY = y;
    oldMoveIndex = int(std::floor(std::fabs((y - itemHeight / 2) / itemHeight)));
}

void VerticalScrollMove::Place(std::vector<UIListItem*>& row, int dataRow) {
    const int n = int(row.size());
    for (int j = 0; j < n; ++j) {
        UIListItem* e = row[size_t(j)];
        if (auto* rect = e->GetRectTransform()) {
            const float x = n > 1 ? itemWidth * float(j - 1) : 0.0f;
            rect->SetAnchoredPosition({x, -itemHeight / 2 - itemHeight * float(dataRow)});
        }
        e->SetIndex(j + dataRow * (colCount < 1 ? 1 : colCount));
    }
}

void VerticalScrollMove::MoveRow(bool down) {
    if (rowRing.maxCount == 0) return;
    if (down) {
        // The top row is taken before Next turns the ring, which makes it the last one. In a ring
        // of 6 at the start, row 0 goes to data row 6 and curIndex becomes 1.
        auto& row = rowRing.Current();
        rowRing.Next();
        Place(row, botomIndex);
    } else {
        // The reverse order applies here: Prev first makes the bottom row the current one, which
        // is then placed at upIndex.
        rowRing.Prev();
        Place(rowRing.Current(), upIndex);
    }
}

void VerticalScrollMove::OnScrollValueChanged(glm::vec2 /*value*/) {
    if (!gridRect || itemHeight <= 0) return;
    const float y = gridRect->AnchoredPosition().y;
    const int n = int(std::floor(std::fabs(y / itemHeight)));
    // One event can cross several rows. With 120 high rows, going from y 130 to 370 takes n from 1
    // to 3, so two rows are moved.
    const int steps = std::abs(n - oldMoveIndex);
    for (int s = 0; s < steps; ++s) {
        // The first test keeps the ring from running past the last data row, and the comparison
        // with postionY gives the direction of the scroll.
        if (botomIndex < itemYCount - 1 && y > itemHeight && y > postionY) {
            ++upIndex;
            ++botomIndex;
            MoveRow(true);
        } else if (y > 0 && upIndex > 0 && y < postionY &&
                   y + scrollRectHeight < itemHeight * float(itemYCount - 1)) {
            --upIndex;
            --botomIndex;
            MoveRow(false);
        }
    }
    oldMoveIndex = n;
    postionY = y;
}

void VerticalScrollMove::Refresh() {
    for (int k = 0; k < rowRing.maxCount; ++k) {
        // Row k from the top shows data row upIndex + k. The modulo wraps around the ring: with
        // curIndex 2 of 6, k = 4 is slot 0. Positions stay as they are; only the indices are set
        // again.
        auto& row = rowRing.allItemList[size_t((rowRing.curIndex + k) % rowRing.maxCount)];
        for (int j = 0; j < int(row.size()); ++j)
            row[size_t(j)]->SetIndex((upIndex + k) * (colCount < 1 ? 1 : colCount) + j);
    }
}

std::vector<UIListItem*> VerticalScrollMove::RowAt(int ringOffset) const {
    if (rowRing.maxCount == 0) return {};
    return rowRing.allItemList[size_t((rowRing.curIndex + ringOffset) % rowRing.maxCount)];
}

void VerticalScrollMove::setPosition(int rows, bool animated) {
    if (!gridRect) return;
    if (scrollRect) scrollRect->SetVertical(false);
    eng::Ref<eng::RectTransform> grid = gridRect;
    eng::Ref<eng::ScrollRect> sr = scrollRect;
    const glm::vec2 from = gridRect->AnchoredPosition();
    // The jump without animation is also a tween, of 0.01 s, so both cases turn vertical scrolling
    // back on through the same completion. The target row is not clamped to the list.
    tweenPos = eng::Tween::Vector2(from, {from.x, itemHeight * float(rows)}, animated ? 0.3f : 0.01f,
                                   [grid](glm::vec2 p) {
                                       if (grid) grid->SetAnchoredPosition(p);
                                   })
                   .SetTarget(gridRect.Get())
                   .OnComplete([sr]() {
                       if (sr) sr->SetVertical(true);
                   });
}

bool VerticalScrollMove::IsDraging() const {
    return scrollRect && scrollRect->IsDragging();
}
