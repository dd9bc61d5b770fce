/*
 * Builds the time warp rows once, one per boost price row, and afterwards only refreshes them.
 */
#include "garage/rewards/UITimeItemListView.h"

#include "data/ConfigMgr.h"
#include "engine/core/GameObject.h"
#include "garage/rewards/TimeWarpItem.h"
#include "ui/VerticalScrollMove.h"

void UITimeItemListView::Init() {
    if (m_ready) return;
    eng::GameObject* view = Owner() ? Owner()->Find("ScrollView") : nullptr;
    UiList = view ? view->GetComponent<VerticalScrollMove>() : nullptr;
    // m_ready is still false here, so a later Init searches again, and OnEnabled does nothing
    // until then.
    if (!UiList) return;
    m_ready = true;
    UiList->InitListData<TimeWarpItem>(int(ConfigMgr::GetInstance().GetBoostPriceList().size()));
}

void UITimeItemListView::OnEnabled() {
    if (m_ready && UiList) UiList->Refresh();
}
