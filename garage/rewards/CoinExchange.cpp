// The token exchange's rules (see CoinExchange.h).
#include "garage/rewards/CoinExchange.h"

#include "data/PlayerDataHolder.h"
#include "services/StatEvent.h"

// Holds a token amount and trades coins for it. The editing methods check it against Max(), which
// follows the player's current coins, and Exchange tests the cost again before it changes the
// player's state.
Decimal CoinExchange::Max() {
    return (PlayerDataHolder::Get().nOwnMoney / Decimal(kCoinsPerToken)).Truncate();
}

// Everything but digits is dropped, so "1,250" reads as 1250 and a minus sign has no effect.
void CoinExchange::SetTyped(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    // Beyond 27 digits no amount of coins reaches it: read it as the maximum.
    Decimal typed = digits.empty()       ? Decimal(0)
                    : digits.size() > 27 ? Decimal::Max()
                                         : Decimal::Parse(digits);
    if (typed <= Decimal(0)) typed = Decimal(1);
    const Decimal max = Max();
    // With coins for less than one token Max() is 0, so the amount becomes 0 here and Exchange
    // refuses it.
    if (typed >= max) typed = max;
    amount = typed;
}

bool CoinExchange::Add() {
    if (amount + Decimal(1) > Max()) return false;
    amount += Decimal(1);
    return true;
}

bool CoinExchange::Minus() {
    if (amount - Decimal(1) < Decimal(1)) return false;
    amount -= Decimal(1);
    return true;
}

void CoinExchange::SetMax() {
    const Decimal max = Max();
    amount = max < Decimal(1) ? Decimal(1) : max;
}

bool CoinExchange::Affordable() const {
    return PlayerDataHolder::Get().HasMoney(Cost());
}

bool CoinExchange::Exchange() {
    if (amount <= Decimal(0) || !Affordable()) return false;
    PlayerData& p = PlayerDataHolder::Get();
    p.AddDaiBi(amount);
    p.ConsumeMoney(Cost());
    StatEvent::SendStat(StatEventType::exchange_num);
    return true;
}
