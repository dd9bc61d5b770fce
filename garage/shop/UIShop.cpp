// The shop page (see UIShop.h).
#include "garage/shop/UIShop.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Decimal.h"
#include "foundation/GameTool.h"
#include "garage/model/ShopMgr.h"
#include "garage/shop/UIShopCarListView.h"
#include "garage/shop/UIShopOtherListView.h"
#include "services/AdsManager.h"
#include "services/ServerMgr.h"
#include "ui/UIPageMgr.h"
#include "ui/VerticalScrollMove.h"

// Runs the shop page: OnLoaded finds the widgets and attaches the two list views, ShowTab switches
// between them, and the red point is worked out from ShopMgr and the login state. A tab click
// passes through OnClickCarTab or OnClickOtherTab, which may refuse it, before it reaches ShowTab.
// OnLoaded has to come first, since it fills the references that the other methods test before
// use. Active and Hide form a pair: the message subscriptions and the banner last from one to the
// other.
UIShop::UIShop() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UIShop";
    alphaBackground = UIAlphaMode::DoAlpha;
}

UIShop::~UIShop() {
    InstanceOf<UIShop>::Clear(this);
}

void UIShop::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    InstanceOf<UIShop>::Set(this);
    m_CloseBtn = BindButton("Content/CloseBtn", [](const std::string&) { UIPageMgr::ClosePage<UIShop>(); });
    m_ShopTabBtn =
        BindButton("Content/Toggles/Toggle/Background", [this](const std::string&) { OnClickCarTab(); });
    m_ShopTabMark = FindChild("Content/Toggles/Toggle/Background/Checkmark", true);
    m_OtherTabBtn =
        BindButton("Content/Toggles/Toggle1/Background", [this](const std::string&) { OnClickOtherTab(); });
    m_OtherTabMark = FindChild("Content/Toggles/Toggle1/Background/Checkmark", true);
    m_DiscountRedPoint = FindChild("Content/Toggles/Toggle1/toggleRedPoint", true);
    m_TitleText = FindWidget<eng::Text>("Content/TitleLabel");
    m_GarageText = FindWidget<eng::Text>("Content/Toggles/Toggle/Label");
    m_OtherText = FindWidget<eng::Text>("Content/Toggles/Toggle1/Label");
    GameTool::SetLocalText(m_TitleText.Get(), "Shop");
    GameTool::SetLocalText(m_GarageText.Get(), "Garage");
    GameTool::SetLocalText(m_OtherText.Get(), "Other");
    m_CarShopObj = FindChild("Content/Car", true);
    m_OtherShopObj = FindChild("Content/Other", true);
    // The lists build their rows as they are made, so both objects are on while that happens.
    if (m_CarShopObj) {
        m_CarShopObj->SetActive(true);
        m_ShopScrollMove = GameTool::GetOrAddComponent<UIShopCarListView>(m_CarShopObj.Get());
    }
    if (m_OtherShopObj) {
        m_OtherShopObj->SetActive(true);
        m_OtherScrollMove = GameTool::GetOrAddComponent<UIShopOtherListView>(m_OtherShopObj.Get());
    }
    // Ends the state in which both lists are on: the card list goes off and the page starts on the
    // car tab.
    ShowTab(true);
}

// Both marks and both lists follow the one flag, so a tab's mark and its list change together.
// Switching a list's object also enables or disables its view, which is what makes the list redraw
// when its tab is opened.
void UIShop::ShowTab(bool car) {
    if (m_ShopTabMark) m_ShopTabMark->SetActive(car);
    if (m_CarShopObj) m_CarShopObj->SetActive(car);
    if (m_OtherTabMark) m_OtherTabMark->SetActive(!car);
    if (m_OtherShopObj) m_OtherShopObj->SetActive(!car);
}

bool UIShop::CarTabShown() const {
    return m_CarShopObj && m_CarShopObj->ActiveSelf();
}

void UIShop::OnClickCarTab() {
    // The list being left is the one asked: a switch in the middle of a drag would turn off the
    // list under the player's finger, so the click is dropped.
    VerticalScrollMove* other = m_OtherScrollMove ? m_OtherScrollMove->UiList() : nullptr;
    if (other && other->IsDraging()) return;
    // A click on the tab already open changes nothing, so its list is not switched on again.
    if (m_ShopTabMark && m_ShopTabMark->ActiveSelf()) return;
    ShowTab(true);
}

void UIShop::OnClickOtherTab() {
    VerticalScrollMove* cars = m_ShopScrollMove ? m_ShopScrollMove->UiList() : nullptr;
    if (cars && cars->IsDraging()) return;
    if (m_OtherTabMark && m_OtherTabMark->ActiveSelf()) return;
    ShowTab(false);
}

void UIShop::Refresh() {
    UIPage::Refresh();
    RefreshRedPoint();
}

void UIShop::Active() {
    UIPage::Active();
    // Clearing first keeps one subscription per message even if Active runs twice without a Hide
    // between.
    m_subscriptions.Clear();
    m_subscriptions.Listen(MessageKeys::RefreshShopOtherList, [this] { RefreshRedPoint(); });
    m_subscriptions.Listen(MessageKeys::RefreshOwnMoneyText, [this](Decimal, Decimal) { RefreshRedPoint(); });
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void UIShop::Hide() {
    UIPage::Hide();
    m_subscriptions.Clear();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

bool UIShop::RedPointOn() {
    // The login test stands first, so ShopMgr is not asked before the server has answered.
    return ServerMgr::GetInstance().LoginData.has_value() && ShopMgr::Instance().HasAffordableNewItem();
}

void UIShop::RefreshRedPoint() {
    if (m_DiscountRedPoint) m_DiscountRedPoint->SetActive(RedPointOn());
}
