// VerticalScrollMove: a recycled vertical list. It keeps a ring of row objects one row taller than
// the visible area and, as the content scrolls, moves the row that leaves at one edge to the other
// edge with a new data index, so hundreds of data rows need only a handful of widgets and no entry
// is created or destroyed while scrolling.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UIListItem.h"

// The ring of rows: `curIndex` is the ring position of the top row.
struct LoopRowList {
    int curIndex = 0;
    int maxCount = 0;
    std::vector<std::vector<UIListItem*>> allItemList;

    void Next() { curIndex = maxCount > 0 ? (curIndex + 1) % maxCount : 0; }
    void Prev() { curIndex = maxCount > 0 ? (curIndex + maxCount - 1) % maxCount : 0; }
    std::vector<UIListItem*>& Current() { return allItemList[size_t(curIndex)]; }
    std::vector<UIListItem*>& Last() { return allItemList[size_t((curIndex + maxCount - 1) % maxCount)]; }
};

class VerticalScrollMove : public eng::Component {
public:
    using ItemFactory = std::function<std::unique_ptr<UIListItem>()>;

    eng::Ref<eng::ScrollRect> scrollRect;
    eng::Ref<eng::RectTransform> gridRect;
    eng::Ref<eng::RectTransform> itemTemplate;
    glm::vec2 spacing{0.0f};
    int colCount = 1;
    int itemYCount = 10;
    float itemHeight = 0, itemWidth = 0;
    int upIndex = 0, botomIndex = 0;
    int oldMoveIndex = 0;
    float postionY = 0;
    float scrollRectHeight = 0;
    LoopRowList rowRing;
    bool isEditor = true;
    eng::Tween tweenPos;

    // The one call a list view makes: entries of class T for `count` data entries.
    template <class T>
    void InitListData(int count) {
        InitListData([] { return std::unique_ptr<UIListItem>(new T()); }, count);
    }
    void InitListData(ItemFactory factory, int count);
    void Refresh();
    void setPosition(int rows, bool animated);
    bool IsDraging() const;

    void OnScrollValueChanged(glm::vec2 value);

    // The entries in ring order from the top row.
    std::vector<UIListItem*> RowAt(int ringOffset) const;
    int RowCount() const { return rowRing.maxCount; }
    int CreatedEntries() const { return int(m_items.size()); }

    void OnStart() override;
    void OnDestroyed() override;
    void Serialize(eng::Archive& ar) override;

private:
    void BuildRows(const ItemFactory& factory);
    void MoveRow(bool down);
    void Place(std::vector<UIListItem*>& row, int dataRow);
    std::vector<std::unique_ptr<UIListItem>> m_items;
};
