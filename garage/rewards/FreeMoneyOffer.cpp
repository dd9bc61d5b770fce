/*
 * Works out a free-coins offer from the player's counter and a car price; ResetOnNewDay has to run
 * before the counter is read, and Taken after the payout.
 */
#include "garage/rewards/FreeMoneyOffer.h"

#include <algorithm>

#include "data/PlayerData.h"
#include "garage/model/EarningsMgr.h"

namespace {
constexpr float kFactors[2] = {0.5f, 0.3f};
}

void FreeMoneyOffer::ResetOnNewDay(PlayerData& p, int today) {
    if (p.FreeGetCoinTime != today) p.FreeGetCoinNum = 0;
}

Decimal FreeMoneyOffer::Base() {
    return EarningsMgr::GetCarPrice(EarningsMgr::GetMaxGoldBuyCarId());
}

Decimal FreeMoneyOffer::Amount(const Decimal& base, std::int32_t taken) {
    // Halving groups offers in pairs: taken 1 gives k 0 (full), 3 gives 1 (0.5), 6 gives 3, capped
    // to the last factor.
    const int k = int(std::max<std::int32_t>(taken, 0) * 0.5);
    if (k < 1) return base;
    return Money::MultiplyByFloat(base, kFactors[std::min(k - 1, 1)]);
}

void FreeMoneyOffer::Taken(PlayerData& p, int today) {
    p.FreeGetCoinNum += 1;
    p.FreeGetCoinTime = today;
}
