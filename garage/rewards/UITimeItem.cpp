// The time warp page (see UITimeItem.h).
#include "garage/rewards/UITimeItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "garage/rewards/UITimeItemListView.h"
#include "services/AdsManager.h"
#include "ui/UIPageMgr.h"

// The page sits on the Fixed layer, pops in by scale and fades its background.
UITimeItem::UITimeItem() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UITimeItem";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UITimeItem::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    m_CloseBtn =
        BindButton("Content/CloseBtn", [](const std::string&) { UIPageMgr::ClosePage<UITimeItem>(); });
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "Time_Warp");
    m_List = FindWidget<UITimeItemListView>("Content/List");
    // A layout without Content/List leaves m_List null; the page then opens with only its title
    // and close button.
    if (m_List) m_List->Init();
}

void UITimeItem::Active() {
    UIPage::Active();
    // The rows follow the garage's earnings of the moment.
    if (m_List) m_List->OnEnabled();
    // The banner is optional because the manager may be absent. Hide takes down what is shown
    // here, so the two calls must stay paired.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void UITimeItem::Hide() {
    UIPage::Hide();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}
