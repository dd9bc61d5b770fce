// RaceGainCache: what the races have collected and not yet paid out (coins, diamonds, cards).
// The pickup manager keeps one for the whole game; the endless end page pays it and resets it.
#pragma once

#include <cstdint>

#include "foundation/Decimal.h"

struct RaceGainCache {
    Decimal Coin;
    std::int32_t Diamond = 0;
    std::int32_t AdCoin = 0;  // cards

    void Reset() {
        Coin = Decimal(0);
        Diamond = 0;
        AdCoin = 0;
    }
};
