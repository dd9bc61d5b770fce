// UITimeItem: the time warp page (layout "UIPrefab/UITimeItem", Fixed layer, scale pop,
// background fade): a list of offers that each sell, for diamonds, the coins the garage earns in
// a number of hours (TimeWarpItem rows of the list UITimeItemListView). Opened from the side
// menu; it shows the banner while open.
#pragma once

#include "ui/UIPage.h"

namespace eng {
class Button;
}  // namespace eng
class UITimeItemListView;

class UITimeItem : public UIPage {
public:
    static constexpr const char* kPageName = "UITimeItem";

    UITimeItem();
    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Hide() override;

    eng::Ref<eng::Button> m_CloseBtn;
    eng::Ref<UITimeItemListView> m_List;
};
