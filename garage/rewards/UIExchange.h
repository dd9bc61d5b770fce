// UIExchange: a token exchange page (template "UIPrefab/UIExchange", PopUp layer, scale pop,
// fading background) that no feature opens. The amount is typed or changed by the plus and minus
// buttons (held: one step at once and one every 0.1 s) and the min and max buttons; the exchange
// button takes taps while the coins cover the cost. The rules are CoinExchange's.
#pragma once

#include "garage/rewards/CoinExchange.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class InputField;
class Text;
}  // namespace eng

class UIExchange : public UIPage {
public:
    static constexpr const char* kPageName = "UIExchange";
    static constexpr const char* kAddKey = "ExchangeAddKey";
    static constexpr const char* kMinusKey = "ExchangeMinusKey";
    static constexpr float kHoldPeriod = 0.1f;

    UIExchange();
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Hide() override;

    // A press and a release of the plus (or minus) button.
    void OnHoldStart(bool add);
    void OnHoldEnd(bool add);
    void OnClickExchange();
    void ShowAmount();

    eng::Ref<eng::InputField> m_ValueText;
    eng::Ref<eng::Text> m_ConsumeText;
    eng::Ref<eng::Button> m_ExchangeBtn;
    CoinExchange exchange;

private:
    void Step(bool add);
};
