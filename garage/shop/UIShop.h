// UIShop: the shop page (template "UIPrefab/UIShop", Fixed layer, scale pop and fading
// background; opened by the main page's shop button). Two tabs: the car list (UIShopCarListView)
// and the card list (UIShopOtherListView), only one shown at a time; the card tab carries a red
// point while a card not bought yet is affordable and the game server has answered the login.
#pragma once

#include "foundation/Context.h"
#include "foundation/MessageMgr.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
class UIShopCarListView;
class UIShopOtherListView;

class UIShop : public UIPage {
public:
    static constexpr const char* kPageName = "UIShop";
    static UIShop* Inst() { return InstanceOf<UIShop>::Get(); }

    UIShop();
    ~UIShop() override;
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;

    void OnClickCarTab();
    void OnClickOtherTab();
    void RefreshRedPoint();
    // The red point's rule: an affordable new card, once the server login has been answered.
    static bool RedPointOn();
    bool CarTabShown() const;

    eng::Ref<eng::Button> m_CloseBtn, m_ShopTabBtn, m_OtherTabBtn;
    eng::Ref<eng::GameObject> m_ShopTabMark, m_OtherTabMark, m_CarShopObj, m_OtherShopObj, m_DiscountRedPoint;
    eng::Ref<eng::Text> m_TitleText, m_GarageText, m_OtherText;
    eng::Ref<UIShopCarListView> m_ShopScrollMove;
    eng::Ref<UIShopOtherListView> m_OtherScrollMove;

private:
    void ShowTab(bool car);
    SubscriptionSet m_subscriptions;
};
