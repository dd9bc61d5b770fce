// UIRecycle: the confirmation before the garage's last car is sold (template "UIPrefab/UIRecycle",
// Fixed layer, scale pop, fading background). The bin opens it with the dragged slot as page data
// when that car is the only one; confirm sells it (SellConfirm), cancel and close keep it.
#pragma once

#include "garage/main/SellConfirm.h"
#include "ui/UIPage.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class GunItem;

class UIRecycle : public UIPage {
public:
    static constexpr const char* kPageName = "UIRecycle";

    UIRecycle();
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;

    void OnClickConfirm();

    eng::Ref<eng::Image> m_Icon;
    eng::Ref<eng::Text> m_NameText, m_LevelText;
    eng::Ref<GunItem> item;
    SellConfirm sale;
};
