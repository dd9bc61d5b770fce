// UIOfflineMoney: the offline earnings popup (layout "UIPrefab/UIOfflineMoney", PopUp layer,
// scale pop). The main page opens it with the amount it settled for an absence; the player
// collects it once: as it is, twice for a rewarded video, or three times for diamonds. Its
// hide tells the main page ("CloseUIOfflineMoney"). The rules are OfflineMoneyOffer's and the
// one-action guard's (RewardButtons); the page binds the widgets and pays.
#pragma once

#include <cstdint>

#include "garage/rewards/OfflineMoneyOffer.h"
#include "garage/rewards/RewardButtons.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class UIOfflineMoney : public UIPage {
public:
    static constexpr const char* kPageName = "UIOfflineMoney";

    UIOfflineMoney();
    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Refresh() override;
    void Hide() override;

    // The three ways to collect.
    void OnCollectClick();
    void OnVideoClick();
    void OnDiamondClick();
    void OnVideoResult(bool success);

    std::int32_t costDiamond = OfflineMoneyOffer::kDefaultCostDiamond;
    OfflineMoneyOffer offer;
    RewardButtons reward;
    eng::Ref<eng::Button> m_CloseBtn, m_VideoBtn, m_DiamondBtn;
    eng::Ref<eng::Text> m_NumText;
    eng::Ref<eng::GameObject> m_AssistantImage;

private:
    void Pay(int multiple);
};
