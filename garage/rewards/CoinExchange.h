// CoinExchange: the rules of the token exchange page that no feature opens, without its widgets.
// It keeps an amount of tokens to buy at 10000 coins each: at least 1 and at most what the coins
// buy (floor(coins / 10000)); typed text keeps its digits only. The exchange charges the coins
// (the token add adds nothing in this game).
#pragma once

#include <string>

#include "foundation/Decimal.h"

class CoinExchange {
public:
    static constexpr int kCoinsPerToken = 10000;

    // The most tokens the coins buy.
    static Decimal Max();
    // Typed text: its digits only; 0 or less becomes 1, at or above the maximum the maximum.
    void SetTyped(const std::string& text);
    // One more (not past the maximum) or one fewer (not below 1); false when it could not move.
    bool Add();
    bool Minus();
    void SetMin() { amount = Decimal(1); }
    // The maximum, at least 1.
    void SetMax();
    Decimal Cost() const { return amount * Decimal(kCoinsPerToken); }
    bool Affordable() const;
    // Charges the coins when the amount is above 0 and affordable; false otherwise.
    bool Exchange();

    Decimal amount = Decimal(1);
};
