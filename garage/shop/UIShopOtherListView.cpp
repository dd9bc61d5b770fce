// The shop's card list (see UIShopOtherListView.h).
#include "garage/shop/UIShopOtherListView.h"

#include "garage/shop/ShopItemMgr.h"
#include "garage/shop/ShopOtherItem.h"
#include "ui/VerticalScrollMove.h"

// Keeps the card list's rows in step with purchases: OnCreated sets one row per card, and
// OnEnabled redraws and listens until OnDisabled. All of them reach the list through UiList, which
// searches again while nothing has been found.
VerticalScrollMove* UIShopOtherListView::UiList() {
    if (!m_list)
        if (eng::GameObject* view = GetGameObject().Find("OtherScrollView"))
            m_list = view->GetComponent<VerticalScrollMove>();
    return m_list.Get();
}

void UIShopOtherListView::OnCreated() {
    if (VerticalScrollMove* list = UiList())
        list->InitListData<ShopOtherItem>(int(ShopItemMgr::Instance().GetItemList().size()));
}

void UIShopOtherListView::OnEnabled() {
    RefreshRows();
    m_subscriptions.Listen(MessageKeys::RefreshShopOtherList, [this] { RefreshRows(); });
}

void UIShopOtherListView::OnDisabled() {
    // OnEnabled adds its subscription without clearing, so this must empty the set.
    m_subscriptions.Clear();
}

void UIShopOtherListView::RefreshRows() {
    if (VerticalScrollMove* list = UiList()) list->Refresh();
}
