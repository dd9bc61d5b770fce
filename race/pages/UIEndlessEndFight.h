// UIEndlessEndFight: the endless end page, opened by the player car when its run is over. It shows
// the run's distance (a new best is stored and marked), and what the races collected since the
// last payout: coins raised by the car models' endless bonus, diamonds and cards. The get button
// pays them, the video pays them twice over, and either clears the race gain; a run that collected
// nothing offers only the OK button. Every showing uses one endless ticket. Each button ends on
// the main page. The rules are EndlessEndReward's; the page binds the widgets.
#pragma once

#include "race/modes/EndlessEndReward.h"
#include "race/pages/EndPageButtons.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class UIEndlessEndFight : public UIPage {
public:
    static constexpr const char* kPageName = "UIEndlessEndFight";
    static constexpr int kEndlessBonusType = 3;
    // The car models' unlock condition of the best endless distance.
    static constexpr const char* kDistanceCondition = "EndlessDistance";

    UIEndlessEndFight();
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Active() override;

    void OnGetClick();
    void OnVideoClick();
    void OnVideoResult(bool success);
    void OnVideoEnded();
    void OnOkClick();

    eng::Ref<eng::Text> m_TitleText, m_LengthText, m_YouGetText, m_DiamondNumsText, m_GoldNumsText,
        m_RewardBtnText, m_DoubleBtnText, m_GetNewCarText, m_DBFNunsText, m_OkBtnText;
    eng::Ref<eng::GameObject> m_historyIconTrans, m_AssistantImageObj;
    eng::Ref<eng::Button> m_GetButton, m_VideoButton, m_OkButton;
    Decimal coin;
    int diamond = 0;
    int adCoin = 0;
    EndlessEndReward reward;
    EndPageButtons buttons;

private:
    void SetButtons();
    // Adds the amounts to the player (diamonds with the analytics `method`) and clears the gain.
    void Pay(const RaceGainCache& pay, const char* method);
};
