// MoneyPanel: the main page's money group at the top left: the coin and diamond numbers (counted
// by a CurrencyCounter, diamonds as plain digits), the coins-per-second rate with the earnings
// multiplier and speed texts, and the two bars the money-fly effect aims at. It follows the bus
// keys of the diamond count, both numbers at once and the icon punches itself.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "foundation/Decimal.h"
#include "garage/model/IdleGarage.h"
#include "ui/CurrencyCounter.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng
class SubscriptionSet;

class MoneyPanel {
public:
    MoneyPanel() = default;
    MoneyPanel(const MoneyPanel&) = delete;
    MoneyPanel& operator=(const MoneyPanel&) = delete;

    void Bind(eng::GameObject* root);
    void Listen(SubscriptionSet& s);

    // The multiplier "BonusNums", the speed "speedNums" and the rate followed by "speedDesc".
    void ShowEarnings(const IdleGarage::Earnings& e);
    // Both numbers at once from the player state.
    void ShowBalances();
    // An accepted coin change: the balance at once, then the count from `old` by `change` that
    // ends on the balance.
    void CountMoney(const Decimal& old, const Decimal& change);
    CurrencyCounter& Counter() { return m_counter; }

    eng::RectTransform* MoneyBar() const;
    eng::RectTransform* DiamondBar() const;
    eng::Text* CoinText() const { return m_goldText.Get(); }
    eng::Text* DiamondText() const { return m_diamondText.Get(); }
    eng::Text* RateText() const { return m_earnSpeedText.Get(); }

private:
    eng::Ref<eng::Text> m_goldText, m_earnSpeedText, m_diamondText, m_buffText, m_speedBuffText;
    eng::Ref<eng::GameObject> m_goldBar, m_diamondBar;
    CurrencyCounter m_counter;
};
