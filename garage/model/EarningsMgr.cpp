// The economy rules.
#include "garage/model/EarningsMgr.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/ConfKey.h"
#include "data/ConfigMgr.h"
#include "data/GameConst.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/DateTime.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/Context.h"
#include "foundation/GameTool.h"
#include "foundation/TextFormat.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/GarageMainPage.h"
#include "garage/model/GunItem.h"
#include "garage/model/MergeCarMgr.h"
#include "garage/model/ShopMgr.h"
#include "services/AdsManager.h"

namespace {

// The upper bound is exclusive, so RandomInt(0, 10000) gives 0 to 9999. Without a running engine
// the lower bound comes back, which makes the draws predictable.
int RandomInt(int minInclusive, int maxExclusive) {
    if (eng::Runtime* rt = eng::Runtime::Current()) return rt->Random().Range(minInclusive, maxExclusive);
    return minInclusive;
}

// Null both when no main page is loaded and when the page has not made its grid yet, so callers
// must test the result.
MergeCarMgr* MainGrid() {
    GarageMainPage* main = GarageMainPage::Current();
    return main ? main->MainGrid() : nullptr;
}

}  // namespace

CarCfg EarningsMgr::Car(int id) {
    return ConfigMgr::GetInstance().GetCar(id);
}

int EarningsMgr::MaxCarLevel() {
    return std::max(1, ConfKey::GetInt(ConfKey::MaxCarLevel));
}

// An exact match wins. A level past the last row gets the last row, and any other level without a
// row gets the first. Reading back() as the highest level relies on the list being in ascending
// order.
UserLevelCfg EarningsMgr::GetUserLevelRow(int level) {
    const auto& rows = ConfigMgr::GetInstance().GetUserLevelList();
    if (rows.empty()) return ConfigMgr::GetInstance().GetUserLevel(level);
    for (const UserLevelCfg& row : rows)
        if (row.user_level == level) return row;
    if (level > rows.back().user_level) return rows.back();
    return rows.front();
}

// Purchases are counted per car at index id - 1, and an id outside the saved list counts as never
// bought. With buy_gold 100, add_gold 1.1 and two purchases the price is 100 * 1.1^2 = 121.
Decimal EarningsMgr::GetCarPrice(int id) {
    const CarCfg car = Car(id);
    const PlayerData& p = PlayerDataHolder::Get();
    int n = 0;
    if (id >= 1 && id <= int(p.buyCarsNum.size())) n = std::max(0, p.buyCarsNum[size_t(id - 1)]);
    if (n == 0) return car.buy_gold;
    const float factor = std::pow(car.add_gold, float(n));
    return Money::MultiplyByFloat(car.buy_gold, factor);
}

// The buff is a fraction, not a percentage: 0.2 turns a price of 500 into 400.
Decimal EarningsMgr::GetDiscountedCarPrice(int id) {
    const float discount = ShopMgr::Instance().GetShopBuff(ShopBuffType::Discount);
    return Money::MultiplyByFloat(GetCarPrice(id), 1.0f - discount);
}

int EarningsMgr::GetMaxGoldBuyCarId() {
    const int top = PlayerDataHolder::Get().iMaxLockedCarId();
    // MaxCarLevel() is never below 1, which keeps the clamp's bounds in order; std::clamp is
    // undefined when the lower bound exceeds the upper.
    return std::clamp(Car(top).unlock_buy_gold_level, 1, MaxCarLevel());
}

// Compares price per coin of output over a window of at most five ids that ends at the highest
// buyable car: for 7 it looks at 3 to 7, for 3 at 1 to 3. When no car beats the starting ratio,
// the first id of the window is the answer.
int EarningsMgr::GetBestBuyCarId() {
    const int t = GetMaxGoldBuyCarId();
    const int first = std::max(t - 4, 1);
    int best = first;
    Decimal bestRatio(9999999);
    for (int id = first; id <= t; ++id) {
        const Decimal perSecond = Car(id).output_gold_second;
        // A car without output would make the division below divide by zero, so it is left out of
        // the comparison.
        if (perSecond <= Decimal(0)) {
            eng::Log::Warn("car " + std::to_string(id) +
                           " has no output per second; skipped for the best buy");
            continue;
        }
        const Decimal ratio = GetCarPrice(id) / perSecond;
        // The strict comparison keeps the earlier, lower id when two ratios are equal.
        if (ratio < bestRatio) {
            bestRatio = ratio;
            best = id;
        }
    }
    return best;
}

Decimal EarningsMgr::GetCarEarningsPerSecond(int id) {
    return Car(id).output_gold_second;
}

// The shop buff is added to the base, not multiplied with it: a buff of 0.5 gives 1.5 normally and
// 5.5 while Money5Time runs.
Decimal EarningsMgr::GetSlotEarningsFactor() {
    const PlayerData& p = PlayerDataHolder::Get();
    const float base = p.Money5Time > 0 ? 5.0f : 1.0f;
    return Decimal::FromFloat(base + ShopMgr::Instance().GetShopBuff(ShopBuffType::Add));
}

// Empty slots and unopened boxes add nothing. A slot in the middle of a merge counts as the next
// car already, because GetCarId reports it that way. The stored sum is what AddEarningsForTime
// pays from, so it must be refreshed here after the garage changes.
Decimal EarningsMgr::SumCarEarnings(const std::vector<GunItem*>& slots) {
    Decimal sum;
    for (const GunItem* slot : slots) {
        if (!slot) continue;
        const int id = slot->GetCarId();
        if (id > 0 && slot->IsBoxOpen()) sum = Money::Add(sum, GetCarEarningsPerSecond(id));
    }
    S().m_CarAllEarnings = sum;
    return sum;
}

// Each band pays for the minutes that fall inside it at its own multiple, and seconds short of a
// full minute are dropped. With bands 0-60 at 1.0 and 60-120 at 0.5, 90 minutes at 2 per second
// (120 a minute) give 60 * 120 + 30 * 120 * 0.5 = 9000.
Decimal EarningsMgr::GetOfflineEarnings(std::int64_t seconds, const Decimal& perSecond) {
    if (seconds <= 0) return Decimal(0);
    const std::int64_t minutes = seconds / 60;
    const Decimal perMinute = perSecond * Decimal(60);
    Decimal total;
    for (const OfflineRewardCfg& band : ConfigMgr::GetInstance().GetOfflineRewardList()) {
        // Stopping here relies on the bands being sorted by min_time; a later band that starts
        // lower would be missed.
        if (band.min_time >= minutes) break;
        const std::int64_t upTo = std::min<std::int64_t>(minutes, band.max_time);
        const std::int64_t span = upTo - band.min_time;
        if (span <= 0) continue;
        total = Money::Add(total, Money::MultiplyByFloat(perMinute * Decimal(span), band.revenue_multiple));
    }
    return total;
}

// Has a side effect: SumCarEarnings overwrites the stored garage sum. Without a main grid the list
// is empty, the sum becomes 0 and no text is returned.
std::optional<std::string> EarningsMgr::GetOfflineEarningsText(std::int64_t seconds) {
    std::vector<GunItem*> slots;
    if (MergeCarMgr* grid = MainGrid()) slots = grid->GetItems();
    const Decimal perSecond = SumCarEarnings(slots);
    const Decimal total = GetOfflineEarnings(seconds, perSecond);
    eng::Log::Info(TextFormat::Format("GetAllCarOfflineEarningsBySecond  second={0},earningsTotal={1}",
                                      {TextValue(seconds), TextValue(total)}));
    if (total <= Decimal(0)) return std::nullopt;
    return GameTool::FormatMoney(total, 2);
}

// Walks the settled spans with a cursor and adds up the gaps between them. If 10-20 s is settled,
// a call for 5-30 s finds 5 s before and 10 s after it and returns 15; the list then holds the
// single span 5-30.
std::int64_t EarningsMgr::SettleSpan(std::int64_t t0, std::int64_t t1) {
    if (t1 < t0) return (t1 - t0) / eng::DateTime::kTicksPerSecond;
    std::int64_t uncovered = 0;
    std::int64_t cursor = t0;
    for (const auto& [a, b] : S().m_Settled) {
        if (b <= cursor) continue;
        // The early exits depend on m_Settled being sorted and free of overlaps, which the merge
        // below restores after each insertion.
        if (a >= t1) break;
        if (a > cursor) uncovered += a - cursor;
        cursor = std::max(cursor, b);
        if (cursor >= t1) break;
    }
    if (cursor < t1) uncovered += t1 - cursor;
    // Insert and merge.
    S().m_Settled.emplace_back(t0, t1);
    // Pairs sort by start time first, so a span can only overlap or touch the last merged one.
    std::sort(S().m_Settled.begin(), S().m_Settled.end());
    std::vector<std::pair<std::int64_t, std::int64_t>> merged;
    for (const auto& span : S().m_Settled) {
        // Touching spans are joined too: 10-20 and 20-30 become 10-30, which keeps the list short.
        if (!merged.empty() && span.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    S().m_Settled = std::move(merged);
    // The gaps are summed in ticks before the division, so two gaps of 0.6 s count as 1 s and not
    // as 0.
    return uncovered / eng::DateTime::kTicksPerSecond;
}

// Money uses the garage sum stored by the last SumCarEarnings, not a fresh one. Unlike money and
// drops, the main page's countdown is also told of zero or negative seconds.
void EarningsMgr::AddEarningsForTime(std::int64_t t0, std::int64_t t1) {
    const std::int64_t s = SettleSpan(t0, t1);
    PlayerData& p = PlayerDataHolder::Get();
    if (s > 0) {
        p.nOwnMoney = Money::Add(p.nOwnMoney, S().m_CarAllEarnings * Decimal(s));
        const int period = ConfKey::GetInt(ConfKey::freeCarsTime);
        if (period > 0) {
            // One drop for each full period: 125 s with a period of 30 gives 4. The cap keeps the
            // conversion to int from overflowing.
            const std::int64_t drops = s / period;
            if (drops > 0) DropFreeCars(int(std::min<std::int64_t>(drops, INT_MAX)), false);
        }
    }
    if (GarageMainPage* main = GarageMainPage::Current()) main->CountDownFreeGetCar(s);
}

// Negative weights count as 0 and surplus entries of the longer list are ignored. With weights 10,
// 30 and 60, a draw of 10 takes the first id, 11 takes the second and 41 the third.
int EarningsMgr::PickWeighted(const std::vector<int>& ids, const std::vector<int>& weights,
                              std::int64_t draw) {
    const size_t n = std::min(ids.size(), weights.size());
    std::int64_t running = 0;
    for (size_t i = 0; i < n; ++i) {
        running += std::max(0, weights[i]);
        if (running >= draw) return ids[i];
    }
    return -1;
}

int EarningsMgr::RollDropCarId(bool video) {
    const int top = PlayerDataHolder::Get().iMaxLockedCarId();
    std::vector<int> ids, weights;
    if (video) {
        AdCarsCfg row = ConfigMgr::GetInstance().GetAdCars(top);
        ids = row.random_levelList;
        weights = row.random_weightList;
    } else {
        FreeCarsCfg row = ConfigMgr::GetInstance().GetFreeCars(top);
        ids = row.random_levelList;
        weights = row.random_weightList;
    }
    std::int64_t sum = 0;
    for (size_t i = 0; i < std::min(ids.size(), weights.size()); ++i) sum += std::max(0, weights[i]);
    const std::string table = video ? "ADCars" : "FreeCars";
    if (ids.empty() || weights.empty()) {
        eng::Log::Warn(table + " row of car " + std::to_string(top) + " has no candidates; no drop");
        return -1;
    }
    // Weights that sum to 0 leave only the draw 0, which takes the first candidate.
    if (sum <= 0)
        eng::Log::Warn(table + " row of car " + std::to_string(top) +
                       " has weights that sum to 0; its first candidate drops");
    const int draw = sum > 0 ? RandomInt(0, int(std::min<std::int64_t>(sum, INT_MAX))) : 0;
    int id = PickWeighted(ids, weights, draw);
    // The tables may name a car above the configured top level, so the result is capped before it
    // can reach a slot. The -1 of a failed pick passes through unchanged.
    if (id > MaxCarLevel()) {
        eng::Log::Warn("drop car " + std::to_string(id) +
                       " is past MaxCarLevel; the top level drops instead");
        id = MaxCarLevel();
    }
    return id;
}

// Video cars join the waiting list, while timed ones go straight into the grid and are lost when
// it is full. The cadence moves once per call that delivered something, not once per box. With a
// frequency of 3, the third such call raises the big-box flag, and the fourth queues the big box
// and restarts the count at 0.
void EarningsMgr::DropFreeCars(int n, bool video) {
    MergeCarMgr* grid = MainGrid();
    bool delivered = false;
    for (int i = 0; i < n; ++i) {
        const int id = RollDropCarId(video);
        if (id <= 0) continue;
        CacheCarData box;
        if (video) {
            box.Set(id, CarBoxType::Type02, false);
            MergeCarMgr::AppendWaiting(box);
            continue;
        }
        // While the flag is up the big box takes the place of the ordinary drops, so none is
        // placed, yet the call counts as delivered.
        if (S().m_IsCreateBigFreeBox) {
            delivered = true;
            continue;
        }
        if (grid && grid->GetEmptySlotCount() > 0) {
            box.Set(id, CarBoxType::Type03, false);
            grid->PlaceBoxCar(box, nullptr);
            delivered = true;
        }
    }
    if (video || !delivered) return;
    // -1 means not read yet; both settings are read once and kept until the state is dropped.
    if (S().m_MaxDropFreeCarNum == -1)
        S().m_MaxDropFreeCarNum = ConfKey::GetInt(ConfKey::typeBox_4_frequency);
    if (S().m_UnlockMaxCarLevel == -1)
        S().m_UnlockMaxCarLevel = ConfKey::GetInt(ConfKey::typeBox_4_unlock_car_level);
    if (PlayerDataHolder::Get().iMaxLockedCarId() >= S().m_UnlockMaxCarLevel) {
        S().m_CurDropFreeCarNum += 1;
        if (S().m_IsCreateBigFreeBox) {
            S().m_IsCreateBigFreeBox = false;
            S().m_CurDropFreeCarNum = 0;
            CacheCarData big;
            // The big box carries no car of its own, hence the id -1; a click on it opens a page
            // instead of a car.
            big.Set(-1, CarBoxType::Type04, false);
            MergeCarMgr::AppendWaiting(big);
        } else if (S().m_MaxDropFreeCarNum > 0 && S().m_CurDropFreeCarNum >= S().m_MaxDropFreeCarNum) {
            S().m_IsCreateBigFreeBox = true;
        }
    }
    eng::Log::Info(TextFormat::Format("m_CurDropFreeCarNum={0}", {TextValue(S().m_CurDropFreeCarNum)}));
}

// Several gates must pass in turn: a top car of at least 7, the cooldown, a gap of at most 5
// levels below the best buyable car, and the random draw. A stamp of 0 skips the cooldown.
void EarningsMgr::TryOfferFreeUpgrade(GunItem* slot) {
    if (!slot) return;
    PlayerData& p = PlayerDataHolder::Get();
    if (p.iMaxLockedCarId() < 7) return;
    if (p.NewLastFreeUpgrade > 0) {
        const std::int64_t now = GameTool::Now().Ticks();
        const std::int64_t since = (now - p.NewLastFreeUpgrade) / eng::DateTime::kTicksPerSecond;
        if (since < ConfKey::GetInt(ConfKey::FreeUpGradeGunTime)) return;
    }
    const int gap = GetMaxGoldBuyCarId() - slot->curgunid;
    if (gap > 5) return;
    const FreeCarsLevelUpCfg row = ConfigMgr::GetInstance().GetFreeCarsLevelUp(gap);
    // The chance is in ten-thousandths: 2500 succeeds for the draws 0 to 2499, a quarter of them.
    if (RandomInt(0, 10000) >= row.freelevelup_chance) return;
    GarageLinks::OpenPage("UIFreeUp", std::vector<std::any>{row.plus_level, slot});
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

// All n boxes hold the same car, capped at the top level, and go through the waiting list, so a
// full grid does not lose them here. A row without a positive level gives nothing.
void EarningsMgr::AddRewardBoxCars(int n) {
    const StageFreeCarCfg row =
        ConfigMgr::GetInstance().GetStageFreeCar(PlayerDataHolder::Get().iMaxLockedCarId());
    if (row.random_level_01 <= 0) return;
    const int id = std::min(row.random_level_01, MaxCarLevel());
    for (int i = 0; i < n; ++i) {
        CacheCarData box;
        box.Set(id, CarBoxType::Type05, false);
        MergeCarMgr::AppendWaiting(box);
    }
}

// GetShopBuffFactor returns this stored value, so a changed Add buff shows there after the next
// call here.
void EarningsMgr::RefreshShopBuff() {
    S().m_ShopBuff = Decimal::FromFloat(1.0f + ShopMgr::Instance().GetShopBuff(ShopBuffType::Add));
}

void EarningsMgr::ResetForTests() {
    if (Context* c = Context::Current()) c->Drop<State>();
}

EarningsMgr::State& EarningsMgr::S() {
    return Context::Of<State>();
}
