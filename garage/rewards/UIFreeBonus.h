// UIFreeBonus: the airdrop (layout "UIPrefab/UIFreeBonus", Fixed layer, scale pop, background
// fade), opened from the main page's airdrop image. Each opening draws one "FreeBonus" row
// (FreeBonusDraw) and gives it once (RewardButtons) for a rewarded video or for diamonds. While
// it is open the garage's waiting boxes stay in the list; closing it restarts the airdrop
// cooldown, lets the boxes in again and, when something was granted, shows the reward toast.
#pragma once

#include "data/GarageRecords.h"
#include "garage/rewards/RewardButtons.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class UIFreeBonus : public UIPage {
public:
    static constexpr const char* kPageName = "UIFreeBonus";

    UIFreeBonus();
    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Refresh() override;
    void Hide() override;

    void OnVideoClick();
    void OnDiamondClick();
    void OnVideoResult(bool success);

    int rewardID = 0;
    FreeBonusCfg row;
    bool isGetReward = false;
    RewardButtons reward;
    eng::Ref<eng::Image> m_Icon;
    eng::Ref<eng::Text> m_Num, m_Desc;
    eng::Ref<eng::Button> m_VideoBtn, m_DiamondBtn;

private:
    void Grant();
};
