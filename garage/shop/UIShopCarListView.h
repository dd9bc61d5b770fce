// UIShopCarListView: the shop's car list, a recycled list ("ScrollView" below its object) with
// one ShopCarItem row per car of the car table. While enabled it redraws its rows on a coin car
// purchase ("RefreshShopCarList") and on every coin change ("RefreshOwnMoneyText"); each time it
// is enabled it redraws and scrolls to the row worth a look (ShopCarRow::FocusRow).
#pragma once

#include "engine/core/Component.h"
#include "foundation/MessageMgr.h"

class VerticalScrollMove;

class UIShopCarListView : public eng::Component {
public:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    VerticalScrollMove* UiList();
    void RefreshRows();

private:
    eng::Ref<VerticalScrollMove> m_list;
    SubscriptionSet m_subscriptions;
};
