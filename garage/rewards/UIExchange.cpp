// The token exchange page that no feature opens (see UIExchange.h).
#include "garage/rewards/UIExchange.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "foundation/SoundMgr.h"
#include "foundation/TimerMgr.h"
#include "ui/EventTriggerListener.h"
#include "ui/UIPageMgr.h"

// The constructor only sets the page's options; widgets exist from OnLoaded on.
UIExchange::UIExchange() : UIPage(UIPageType::PopUp, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UIExchange";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UIExchange::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/titleText"), "CoinExchange");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/centerNode/exchangeBtn/Text"), "Exchange");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/centerNode/minBtn/Text"), "min");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/centerNode/maxBtn/Text"), "max");
    // The step buttons show signs, not words.
    if (auto* t = FindWidget<eng::Text>("Content/centerNode/addBtn/Text")) t->SetText("+");
    if (auto* t = FindWidget<eng::Text>("Content/centerNode/minusBtn/Text")) t->SetText("-");
    // The widgets kept as members are the ones ShowAmount updates; the labels above are set once.
    m_ValueText = FindWidget<eng::InputField>("Content/centerNode/ValueText");
    m_ConsumeText = FindWidget<eng::Text>("Content/centerNode/consumeImage/consumeText");
    m_ExchangeBtn =
        BindButton("Content/centerNode/exchangeBtn", [this](const std::string&) { OnClickExchange(); });
    // Each handler changes the amount through CoinExchange and then calls ShowAmount, because the
    // model does not notify the page.
    BindButton("Content/centerNode/minBtn", [this](const std::string&) {
        exchange.SetMin();
        ShowAmount();
    });
    BindButton("Content/centerNode/maxBtn", [this](const std::string&) {
        exchange.SetMax();
        ShowAmount();
    });
    BindButton("Content/CloseBtn", [](const std::string&) { UIPageMgr::ClosePage<UIExchange>(); });
    // Typed text is applied when editing ends, not per key. The rules may change the number, so
    // ShowAmount writes the accepted amount back into the field.
    if (m_ValueText)
        m_ValueText->onEndEdit.AddListener([this, life = Life()](const std::string& text) {
            if (life.expired()) return;
            exchange.SetTyped(text);
            ShowAmount();
        });
    // Plus and minus use press and release events instead of clicks, since holding them repeats
    // the step. Both share one set of handlers, told apart by the captured add.
    for (const bool add : {true, false}) {
        eng::GameObject* b =
            FindChild(add ? "Content/centerNode/addBtn" : "Content/centerNode/minusBtn", true);
        if (!b) continue;
        EventTriggerListener* l = EventTriggerListener::Get(b);
        l->onDown = [this, add, life = Life()](eng::GameObject*) {
            if (!life.expired()) OnHoldStart(add);
        };
        l->onUp = [this, add, life = Life()](eng::GameObject*) {
            if (!life.expired()) OnHoldEnd(add);
        };
    }
}

void UIExchange::Refresh() {
    UIPage::Refresh();
    // Every refresh starts again from 1 token, dropping an amount entered earlier.
    exchange.amount = Decimal(1);
    ShowAmount();
}

void UIExchange::Hide() {
    UIPage::Hide();
    // A page hidden while a button is held may get no release event, so both repeat timers are
    // stopped here.
    if (TimerMgr* timers = TimerMgr::Instance()) {
        timers->Destroy(kAddKey);
        timers->Destroy(kMinusKey);
    }
}

void UIExchange::ShowAmount() {
    // Setting the text without notifying keeps this update from calling the field's listeners
    // again.
    if (m_ValueText) m_ValueText->SetTextWithoutNotify(exchange.amount.ToString());
    GameTool::SetMoneyText(m_ConsumeText.Get(), exchange.Cost(), 2);
    // The button follows the coins owned at this moment; it is only evaluated again on the next
    // ShowAmount.
    if (m_ExchangeBtn) m_ExchangeBtn->SetInteractable(exchange.Affordable());
}

void UIExchange::Step(bool add) {
    SoundMgr::Instance().Play(SoundType::umenucl01);
    const bool moved = add ? exchange.Add() : exchange.Minus();
    ShowAmount();
    // At a limit the repeat for this direction ends by itself, so a button held at the maximum
    // does not keep playing the click sound.
    if (!moved)
        if (TimerMgr* timers = TimerMgr::Instance()) timers->Destroy(add ? kAddKey : kMinusKey);
}

void UIExchange::OnHoldStart(bool add) {
    Step(add);
    // The first step has already run, so a quick tap moves by exactly one. Plus and minus have
    // separate keys, so stopping one leaves the other's timer alone.
    if (TimerMgr* timers = TimerMgr::Instance())
        timers->AddTimerRepeat(add ? kAddKey : kMinusKey, kHoldPeriod, [this, add, life = Life()] {
            if (!life.expired()) Step(add);
        });
}

void UIExchange::OnHoldEnd(bool add) {
    if (TimerMgr* timers = TimerMgr::Instance()) timers->Destroy(add ? kAddKey : kMinusKey);
}

void UIExchange::OnClickExchange() {
    // After a successful exchange the amount stays as it was, and ShowAmount turns the button off
    // if the remaining coins no longer cover it.
    if (exchange.Exchange()) ShowAmount();
}
