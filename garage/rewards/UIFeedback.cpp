// The token recycle page (see UIFeedback.h).
#include "garage/rewards/UIFeedback.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "foundation/MessageMgr.h"
#include "ui/MoneyFlyHelper.h"
#include "ui/UICurrency.h"
#include "ui/UIPageMgr.h"

// AddTop goes with the currency bar that OnClickYes asks for as the target of the coin flight.
UIFeedback::UIFeedback() : UIPage(UIPageType::PopUp, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UIFeedback";
    topmode = UITopMode::AddTop;
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UIFeedback::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    m_CloseBtn =
        BindButton("Content/CloseBtn", [](const std::string&) { UIPageMgr::ClosePage<UIFeedback>(); });
    m_YesBtn = BindButton("Content/yesBtn", [this](const std::string&) { OnClickYes(); });
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/yesBtn/Text"), "recycleBtn");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "recycleTitle");
    // Desc2 is left out because its text contains the token and coin figures, which Refresh fills
    // in.
    for (int i = 1; i <= 5; ++i)
        if (i != 2)
            GameTool::SetLocalText(FindWidget<eng::Text>("Content/Desc" + std::to_string(i)),
                                   "recycleDesc" + std::to_string(i));
    m_Desc2 = FindWidget<eng::Text>("Content/Desc2");
    m_MoneyNum = FindWidget<eng::Text>("Content/moneyNum");
    m_DaibiNum = FindWidget<eng::Text>("Content/daibiNum");
}

void UIFeedback::Refresh() {
    UIPage::Refresh();
    // Show has to come first: it reads the balance and clears the done flag, and the texts below
    // are built from its figures.
    recycle.Show();
    const std::string coins = GameTool::FormatMoney(recycle.coins, 0);
    const std::string tokens = GameTool::FormatMoney(recycle.tokens, 0);
    if (m_MoneyNum) m_MoneyNum->SetText(coins);
    if (m_DaibiNum) m_DaibiNum->SetText(tokens);
    // The tokens are the first argument and the coins the second; the localized text depends on
    // this order.
    GameTool::SetLocalText(m_Desc2.Get(), "recycleDesc2", {TextValue(tokens), TextValue(coins)});
}

void UIFeedback::Active() {
    UIPage::Active();
    // When the coin flight ends only the close button comes back. The recycle button stays off
    // until the next Active, as this show's recycle is used up.
    m_moneyEffectDone.Set(MessageMgr::Listen(MessageKeys::MoneyEffectPlayComplete, [this, life = Life()] {
        if (!life.expired() && m_CloseBtn) m_CloseBtn->SetInteractable(true);
    }));
    // Undoes the disabled state an earlier recycle left on the recycle button.
    SetButtons(true);
}

void UIFeedback::Hide() {
    UIPage::Hide();
    // Ends the subscription made in Active, which each showing sets up anew.
    m_moneyEffectDone.DropNextFrame();
}

void UIFeedback::SetButtons(bool on) {
    if (m_CloseBtn) m_CloseBtn->SetInteractable(on);
    if (m_YesBtn) m_YesBtn->SetInteractable(on);
}

void UIFeedback::OnClickYes() {
    if (recycle.Done()) return;  // one recycle per show
    // Both buttons go off before the payout, so the page cannot be closed by its button while the
    // coins fly.
    SetButtons(false);
    // Recycle clears the tokens even on this path, so the message is sent here too and its
    // listeners can react to the empty balance.
    if (recycle.Recycle() <= Decimal(0)) {
        // Nothing to pay: no flight will give the close button back.
        if (m_CloseBtn) m_CloseBtn->SetInteractable(true);
        MessageMgr::Send(MessageKeys::GetFeedBackReward);
        return;
    }
    // The position stays at zero when the page has no currency bar or the bar has no money icon;
    // the flight still plays, and its completion message is what enables the close button.
    glm::vec3 at{0.0f};
    if (UICurrency* bar = GetCurrency())
        if (bar->MoneyTrans) at = bar->MoneyTrans->GetGameObject().GetTransform().Position();
    MoneyFlyHelper::Instance().Play(at.x, at.y, CurrencyType::Money);
    MessageMgr::Send(MessageKeys::GetFeedBackReward);
}
