// The last car's sell confirmation (see UIRecycle.h).
#include "garage/main/UIRecycle.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GunItem.h"
#include "ui/UIPageMgr.h"

UIRecycle::UIRecycle() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UIRecycle";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UIRecycle::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "AffirmRecycle");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/DescLabel"), "RecycleHint");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/EntryButton/Text"), "Confirm");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/CancelButton/Text"), "Cancel");
    m_Icon = FindWidget<eng::Image>("Content/Icon");
    m_NameText = FindWidget<eng::Text>("Content/Icon/NameLabel");
    m_LevelText = FindWidget<eng::Text>("Content/Icon/level");
    auto close = [](const std::string&) { UIPageMgr::ClosePage<UIRecycle>(); };
    BindButton("Content/CloseBtn", close);
    BindButton("Content/CancelButton", close);
    BindButton("Content/EntryButton", [this](const std::string&) { OnClickConfirm(); });
}

// Each refresh reads the slot anew from the page data, so an opening with another car replaces the
// picture, name and level shown before.
void UIRecycle::Refresh() {
    UIPage::Refresh();
    GunItem* slot = nullptr;
    // The pointer form of any_cast gives null instead of throwing when the page data is empty or
    // holds another type; slot then stays null.
    if (GunItem* const* p = std::any_cast<GunItem*>(&m_data)) slot = *p;
    item = slot;
    // The sale must take the slot first, because the car shown below is read back through
    // sale.CarId().
    sale.Show(slot);
    // With no car in the sale the page falls back to car 1, so the widgets still get a valid table
    // row.
    const CarCfg car = EarningsMgr::Car(sale.CarId() > 0 ? sale.CarId() : 1);
    GameTool::SetLocalText(m_NameText.Get(), car.name);
    if (m_LevelText) m_LevelText->SetText("Lv." + std::to_string(car.ID));
    if (m_Icon) m_Icon->SetSprite("UIAtlas/Cars/" + std::to_string(car.icon));
}

void UIRecycle::OnClickConfirm() {
    // The sale runs before the page closes and works on the slot that Refresh handed to it.
    sale.Confirm();
    UIPageMgr::ClosePage<UIRecycle>();
}
