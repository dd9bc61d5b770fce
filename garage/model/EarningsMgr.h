// EarningsMgr: the numbers of the idle economy. Car prices and the suggested car, the per-second
// sum of the garage, offline earnings by bands, the settlement of elapsed time (race stop,
// absence), the timed and video free drops with the big-box cadence, the free-upgrade gate, race
// reward boxes and the shop earnings buff. Static operations over a little static state that is
// never saved and starts afresh with every run (ResetForTests in tests).
//
// Elapsed time is paid once: every settlement of a span of local-clock time first removes the
// parts an earlier settlement already paid (the settled spans are kept as merged intervals), so
// a race that spans an absence and the offline offer for that absence never both pay it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/GarageRecords.h"
#include "foundation/Decimal.h"

class GunItem;

class EarningsMgr {
public:
    // Car prices. The coin price after the purchases so far (add_gold ^ n as a 7-digit decimal).
    static Decimal GetCarPrice(int id);
    // What a buyer pays: the price times (1 - the discount buff).
    static Decimal GetDiscountedCarPrice(int id);
    // unlock_buy_gold_level of the top car.
    static int GetMaxGoldBuyCarId();
    // The cheapest car per coin of output among the top five buyable (lower id on ties).
    static int GetBestBuyCarId();
    static Decimal GetCarEarningsPerSecond(int id);

    // The earnings multiplier of a slot: (5 during five-fold earnings, else 1) + the Add buff,
    // as a 7-digit decimal.
    static Decimal GetSlotEarningsFactor();
    // Sum of output_gold_second over the open cars of the slots (stored for GetAllCarEarnings).
    static Decimal SumCarEarnings(const std::vector<GunItem*>& slots);
    static Decimal GetAllCarEarnings() { return S().m_CarAllEarnings; }

    // Offline earnings of `seconds` at `perSecond` by the "offlinereward" bands (0 when none).
    static Decimal GetOfflineEarnings(std::int64_t seconds, const Decimal& perSecond);
    // The same for the main page's garage as money text with 2 decimals; none when zero.
    static std::optional<std::string> GetOfflineEarningsText(std::int64_t seconds);

    // Pays the garage's earnings for the span between two time stamps (100 ns ticks), its timed
    // free drops and the shop free-car cooldown, for the part of the span not settled before.
    static void AddEarningsForTime(std::int64_t t0, std::int64_t t1);
    // Whole seconds of [t0, t1) that no earlier settlement paid, and marks them as paid. A span
    // that runs backwards (a clock set back) is not marked and gives its negative length.
    static std::int64_t SettleSpan(std::int64_t t0, std::int64_t t1);

    static void DropFreeCars(int n, bool video);
    // One weighted car id from "ADCars" (video) or "FreeCars" of the top car (the first
    // candidate when the weights sum to 0); -1 for a row without candidates.
    static int RollDropCarId(bool video);
    // The weighted pick: the first entry whose running weight sum reaches `draw`; -1 for none.
    static int PickWeighted(const std::vector<int>& ids, const std::vector<int>& weights, std::int64_t draw);
    static void TryOfferFreeUpgrade(GunItem* slot);
    static void AddRewardBoxCars(int n);
    static void RefreshShopBuff();
    static Decimal GetShopBuffFactor() { return S().m_ShopBuff; }

    // The car table row of `id` (the first row for an id no row has) and "MaxCarLevel" (at
    // least 1).
    static CarCfg Car(int id);
    static int MaxCarLevel();
    // The player-level row of `level`; a level beyond the table reads the last row.
    static UserLevelCfg GetUserLevelRow(int level);

    // Big-box cadence state (tests read it).
    static int CurDropFreeCarNum() { return S().m_CurDropFreeCarNum; }
    static bool IsCreateBigFreeBox() { return S().m_IsCreateBigFreeBox; }

    static void ResetForTests();

private:
    // The economy's running state in the game context.
    struct State {
        Decimal m_CarAllEarnings;
        int m_CurDropFreeCarNum = 0;
        int m_MaxDropFreeCarNum = -1;
        bool m_IsCreateBigFreeBox = false;
        int m_UnlockMaxCarLevel = -1;
        Decimal m_ShopBuff = Decimal(1);
        std::vector<std::pair<std::int64_t, std::int64_t>> m_Settled;
    };
    static State& S();
};
