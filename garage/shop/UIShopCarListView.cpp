// The shop's car list (see UIShopCarListView.h).
#include "garage/shop/UIShopCarListView.h"

#include "data/ConfigMgr.h"
#include "foundation/Decimal.h"
#include "garage/shop/ShopCarItem.h"
#include "garage/shop/ShopCarRow.h"
#include "ui/VerticalScrollMove.h"

// Keeps the car list's rows in step with the game: OnCreated sizes the list from the car table,
// and OnEnabled redraws it and listens for purchases and coin changes until OnDisabled. UiList
// looks the scroll list up on first use and keeps it, trying again on the next call if it was not
// found.
VerticalScrollMove* UIShopCarListView::UiList() {
    if (!m_list)
        if (eng::GameObject* view = GetGameObject().Find("ScrollView"))
            m_list = view->GetComponent<VerticalScrollMove>();
    return m_list.Get();
}

void UIShopCarListView::OnCreated() {
    if (VerticalScrollMove* list = UiList())
        list->InitListData<ShopCarItem>(int(ConfigMgr::GetInstance().GetCarList().size()));
}

void UIShopCarListView::OnEnabled() {
    RefreshRows();
    // Without a row to focus on, the list stays where it was scrolled.
    if (const std::optional<int> row = ShopCarRow::FocusRow())
        if (VerticalScrollMove* list = UiList()) list->setPosition(*row, true);
    m_subscriptions.Listen(MessageKeys::RefreshShopCarList, [this] { RefreshRows(); });
    m_subscriptions.Listen(MessageKeys::RefreshOwnMoneyText, [this](Decimal, Decimal) { RefreshRows(); });
}

void UIShopCarListView::OnDisabled() {
    m_subscriptions.Clear();
}

void UIShopCarListView::RefreshRows() {
    if (VerticalScrollMove* list = UiList()) list->Refresh();
}
