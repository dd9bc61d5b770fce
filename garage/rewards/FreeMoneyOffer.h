// FreeMoneyOffer: the rules of the free-coins popup without its widgets. The sum is the coin
// price (no shop discount) of the highest car the top car lets the player buy with coins,
// reduced by the number of offers taken on the same day of the month: offers 1 and 2 pay it in
// full, 3 and 4 half of it, every later one 30 %. The day counter resets when the day of the
// month differs from the one of the last offer taken.
#pragma once

#include <cstdint>

#include "foundation/Decimal.h"

class PlayerData;

class FreeMoneyOffer {
public:
    // The counter starts again on a new day (`today`: day of the month).
    static void ResetOnNewDay(PlayerData& p, int today);
    // The full sum: the coin price of the top car's unlock_buy_gold_level.
    static Decimal Base();
    // The sum of the next offer after `taken` offers today.
    static Decimal Amount(const Decimal& base, std::int32_t taken);
    // An offer was taken today.
    static void Taken(PlayerData& p, int today);
};
