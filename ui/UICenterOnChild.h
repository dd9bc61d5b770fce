// UICenterOnChild: a pager on a scroll view. It collects the pages under `UIGrid` (with four or
// more children the first and last are fillers that let the end pages sit in the centre), eases
// the view towards the current page every frame while not dragged, and on release snaps to the
// nearest page (the earlier one on a tie).
#pragma once
#include <functional>
#include <vector>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollRect.h"

class UICenterOnChild : public eng::PointerHandler {
public:
    float scrollSpeed = 8.0f;
    eng::Ref<eng::GameObject> UIGrid;
    eng::Ref<eng::ScrollRect> scrollRect;
    std::vector<float> pageArray;
    float targetPagePosition = 0;
    bool isDrag = false;
    int pageCount = 0;
    int currentPage = 0;
    std::vector<eng::Ref<eng::GameObject>> items;
    std::function<void()> startCallback;
    std::function<void()> dragEndCallback;

    void ToLeft();
    void ToRight();
    int GetCurrentPageIndex() const { return currentPage; }
    void SetCurrentPageIndex(int index);
    int GetTotalPages() const { return pageCount; }
    eng::GameObject* GetCenterChild() const;
    void CollectPages();

    uint32_t HandledEvents() const override { return eng::kPointerBeginDrag | eng::kPointerEndDrag; }
    void OnBeginDrag(eng::PointerEventData&) override { isDrag = true; }
    void OnEndDrag(eng::PointerEventData&) override;

    void OnCreated() override;
    void OnStart() override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    float CurrentPosition() const;
};
