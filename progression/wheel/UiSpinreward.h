// UiSpinreward: the wheel's prize page (layout "UIPrefab/UiSpinreward", Fixed layer, scale pop,
// background fade). Its page data is the prize number (1-based, an int); each showing with one
// shows the prize of "hint" row number - 1 (its icon and its text) and pays it (SpinPrize). Both
// buttons close the page.
#pragma once

#include "ui/UIPage.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class UiSpinreward : public UIPage {
public:
    static constexpr const char* kPageName = "UiSpinreward";

    UiSpinreward();
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;

    int paidPrize = 0;  // the prize number paid last (0 before the first)
    eng::Ref<eng::Text> m_Num;
    eng::Ref<eng::Image> m_Icon;
};
