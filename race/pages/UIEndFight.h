// UIEndFight: the stage end page, opened by the player car with true (won) or
// false (lost). A win shows the level's diamond reward (raised by the car
// models' stage bonus), advances the stage level at once, and offers the reward
// button and a video that pays a multiple of the reward; a loss offers only the
// way back to the main page. Payouts fly diamonds to the page's own currency
// bar, and the flight's end returns to the main page. The reward and the
// buttons' guard are StageEndReward's, the buttons' switching and the video
// road EndPageButtons'; the page binds the widgets.
#pragma once

#include "foundation/Decimal.h"
#include "foundation/MessageMgr.h"
#include "race/modes/StageEndReward.h"
#include "race/pages/EndPageButtons.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class UIEndFight : public UIPage {
public:
    static constexpr const char* kPageName = "UIEndFight";
    static constexpr const char* kBackKey = "UIEndFightBack";
    static constexpr float kCloseDelay = 0.2f;
    static constexpr int kStageBonusType = 4;

    UIEndFight();
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;

    void OnRewardClick();
    void OnVideoClick();
    void OnVideoResult(bool success);
    void OnVideoEnded();
    void BackToMain();

    eng::Ref<eng::Text> m_TitleText, m_LevelText, m_MoneyText, m_RewardText, m_DoubleText;
    eng::Ref<eng::GameObject> m_RewardImg, m_AssistantImageObj;
    eng::Ref<eng::Button> m_BackBtn, m_VideoBtn;
    Decimal curMoney;
    StageEndReward reward;
    EndPageButtons buttons;

private:
    bool Won() const;
    void SetButtons();
    void PayDiamonds(std::int32_t amount, const char* method);

    Subscription m_moneyEffectDone;
};
