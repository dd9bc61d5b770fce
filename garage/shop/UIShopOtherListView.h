// UIShopOtherListView: the shop's card list, a recycled list ("OtherScrollView" below its object)
// with one ShopOtherItem row per card. While enabled it redraws its rows after a card purchase
// ("RefreshShopOtherList"); each time it is enabled it redraws.
#pragma once

#include "engine/core/Component.h"
#include "foundation/MessageMgr.h"

class VerticalScrollMove;

class UIShopOtherListView : public eng::Component {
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
