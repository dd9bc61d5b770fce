// UIFreeMoney: the free-coins popup (layout "UIPrefab/UIFreeMoney", PopUp layer, scale pop,
// background fade). It fixes its sum when it shows (FreeMoneyOffer) and pays exactly that sum
// for a rewarded video, once per showing (RewardButtons), then closes.
#pragma once

#include "foundation/Decimal.h"
#include "garage/rewards/RewardButtons.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class UIFreeMoney : public UIPage {
public:
    static constexpr const char* kPageName = "UIFreeMoney";

    UIFreeMoney();
    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Hide() override;

    void OnVideoClick();
    void OnVideoResult(bool success);

    Decimal amount;
    RewardButtons reward;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> num;
    eng::Ref<eng::Button> m_VideoBtn;
};
