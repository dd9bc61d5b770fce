// UIFeedback: the token recycle page (template "UIPrefab/UIFeedback", PopUp layer, scale pop,
// fading background, its own currency bar). It shows the tokens and the coins they are worth; the
// recycle button pays them (TokenRecycle), flies coins to the page's money counter and tells the
// side menu ("GetFeedBackReward"), whose button opens this page while tokens remain.
#pragma once

#include "garage/model/LateSubscription.h"
#include "garage/rewards/TokenRecycle.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class UIFeedback : public UIPage {
public:
    static constexpr const char* kPageName = "UIFeedback";

    UIFeedback();
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;

    void OnClickYes();

    eng::Ref<eng::Button> m_CloseBtn, m_YesBtn;
    eng::Ref<eng::Text> m_MoneyNum, m_DaibiNum, m_Desc2;
    TokenRecycle recycle;
    LateSubscription m_moneyEffectDone;

private:
    void SetButtons(bool on);
};
