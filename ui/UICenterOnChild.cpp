// The snapping pager.
#include "ui/UICenterOnChild.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

// Eases a scroll view towards the page chosen by index, by a step left or right, or by the end of
// a drag. Start-up turns the active grid children into evenly spaced scroll positions; choosing a
// page only sets the target, and the per-frame update does the moving.
void UICenterOnChild::OnCreated() {
    scrollRect = GetComponent<eng::ScrollRect>();
}

void UICenterOnChild::OnStart() {
    // Pages come first, because the callback may select one and every index is refused while the
    // position list is empty.
    CollectPages();
    if (startCallback) startCallback();
}

void UICenterOnChild::Serialize(eng::Archive& ar) {
    eng::PointerHandler::Serialize(ar);
    ar("scrollSpeed", scrollSpeed);
    ar("UIGrid", UIGrid);
}

void UICenterOnChild::CollectPages() {
    if (!UIGrid) return;
    for (int i = 0; i < UIGrid->ChildCount(); ++i) {
        eng::GameObject* c = UIGrid->Child(i);
        if (!c->ActiveSelf()) continue;
        // Children already listed are skipped, so collecting again adds no duplicates.
        if (std::find(items.begin(), items.end(), eng::Ref<eng::GameObject>(c)) == items.end())
            items.emplace_back(c);
    }
    const int n = int(items.size());
    // From four items on, two are not counted as pages: five items give three pages, while three
    // items also give three.
    pageCount = n < 4 ? n : n - 2;
    // Positions run from 0 to 1, so three pages sit at 0, 0.5 and 1. A single page gets 0, which
    // avoids dividing by zero.
    pageArray.assign(size_t(std::max(pageCount, 0)), 0.0f);
    for (int i = 0; i < pageCount; ++i)
        pageArray[size_t(i)] = pageCount > 1 ? float(i) / float(pageCount - 1) : 0.0f;
}

float UICenterOnChild::CurrentPosition() const {
    if (!scrollRect) return 0;
    return scrollRect->Horizontal() ? scrollRect->HorizontalNormalizedPosition()
                                    : scrollRect->VerticalNormalizedPosition();
}

void UICenterOnChild::Update() {
    if (isDrag || !scrollRect) return;
    const float t = scrollSpeed * eng::Time::DeltaTime();
    if (scrollRect->Horizontal()) {
        const float p = scrollRect->HorizontalNormalizedPosition();
        // Each frame covers a share of the remaining distance: with t at 0.1, going from 0 to 0.5
        // moves 0.05 first, then less.
        scrollRect->SetHorizontalNormalizedPosition(p + (targetPagePosition - p) * t);
    } else if (scrollRect->Vertical()) {
        const float p = scrollRect->VerticalNormalizedPosition();
        scrollRect->SetVerticalNormalizedPosition(p + (targetPagePosition - p) * t);
    }
}

void UICenterOnChild::OnEndDrag(eng::PointerEventData&) {
    isDrag = false;
    const float pos = CurrentPosition();
    int best = 0;
    // The nearest page wins, and a tie keeps the lower index: 0.25 between 0 and 0.5 selects page
    // 0.
    for (int i = 1; i < int(pageArray.size()); ++i)
        if (std::fabs(pageArray[size_t(i)] - pos) < std::fabs(pageArray[size_t(best)] - pos)) best = i;
    if (!pageArray.empty()) {
        currentPage = best;
        targetPagePosition = pageArray[size_t(best)];
    }
    // Called last, so the callback already sees the new page.
    if (dragEndCallback) dragEndCallback();
}

void UICenterOnChild::SetCurrentPageIndex(int index) {
    // An index out of range is ignored and the current target stays.
    if (index < 0 || index >= int(pageArray.size())) return;
    currentPage = index;
    targetPagePosition = pageArray[size_t(index)];
}

void UICenterOnChild::ToLeft() {
    if (currentPage > 0) SetCurrentPageIndex(currentPage - 1);
}

void UICenterOnChild::ToRight() {
    if (currentPage < pageCount - 1) SetCurrentPageIndex(currentPage + 1);
}

eng::GameObject* UICenterOnChild::GetCenterChild() const {
    if (items.empty()) return nullptr;
    // From four items on, pages start at the second item: with five items, page 0 is item 1.
    const size_t i = size_t(items.size() >= 4 ? currentPage + 1 : currentPage);
    return i < items.size() ? items[i].Get() : nullptr;
}
