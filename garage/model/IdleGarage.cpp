// The idle garage's rules (see IdleGarage.h).
#include "garage/model/IdleGarage.h"

#include <algorithm>

#include "data/ConfKey.h"
#include "data/GameConst.h"
#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "foundation/GameTool.h"
#include "foundation/TextFormat.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/GunItem.h"
#include "garage/model/MergeCarMgr.h"
#include "garage/model/ShopMgr.h"
#include "services/ServerMgr.h"
#include "services/WebActivityMgr.h"

namespace {

constexpr std::int64_t kTicks = eng::DateTime::kTicksPerSecond;
constexpr float kTrashCheckPeriod = 2.0f;

std::int64_t NowTicks() {
    return GameTool::Now().Ticks();
}

}  // namespace

// The touch clock starts at construction. Left at 0, it would look like a very old touch, and the
// quiet time in TickTrashHint would already be over.
IdleGarage::IdleGarage() : m_ScreenDownTime(NowTicks()) {}

void IdleGarage::Start() {
    m_CurDropCarTime = float(ConfKey::GetInt(ConfKey::freeCarsTime));
    if (m_grid) {
        m_grid->LoadCacheCount();
        if (m_grid->CacheCarDataLength > 0) IsCanRefreshCacheData = true;
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

void IdleGarage::Tick(float dt) {
    if (m_grid)
        for (const auto& ref : m_grid->_arrayItem)
            if (GunItem* slot = ref.Get(); slot && slot->HasCar()) slot->Tick(dt);
    const PlayerData& p = PlayerDataHolder::Get();
    // The countdown stands still until the tutorial is complete. A timer at 0 is never restarted
    // here, so a freeCarsTime of 0 switches timed drops off.
    if (int(p.iGuideId) >= int(GuideId::Complete) && m_CurDropCarTime > 0) {
        m_CurDropCarTime -= dt;
        if (m_CurDropCarTime <= 0) {
            m_CurDropCarTime = float(ConfKey::GetInt(ConfKey::freeCarsTime));
            EarningsMgr::DropFreeCars(1, false);
        }
    }
    if (IsCanRefreshCacheData) {
        m_CurCacheDataCarTime += dt;
        // With the default period of 1, placement is tried about once a second. The timer returns
        // to 0 rather than keeping the excess, so a long frame causes one attempt, not several.
        if (m_CurCacheDataCarTime >= m_MaxCacheDataCarTime) {
            m_CurCacheDataCarTime = 0;
            if (m_grid) m_grid->PlaceCachedCars();
        }
    }
}

GunItem* IdleGarage::TickTrashHint(float dt, bool hintRunning) {
    const PlayerData& p = PlayerDataHolder::Get();
    // Returning before the timers are touched freezes both of them while the offline page is up.
    if (p.IsCompleteTrashGuide || isShowOffLineMoney) return nullptr;
    m_IntervalTime += dt;
    m_CheckTrashGuideTime = std::max(0.0f, m_CheckTrashGuideTime - dt);
    if (m_IntervalTime < kTrashCheckPeriod) return nullptr;
    // Reset before the remaining tests, so a check that fails also waits a full two seconds for
    // the next one. The hold-back above still counts down on every frame.
    m_IntervalTime = 0;
    if (p.iPlayerLv() < ConfKey::GetInt(ConfKey::TrashGuideOpenLevel)) return nullptr;
    if (hintRunning || m_CheckTrashGuideTime > 0) return nullptr;
    // The setting is in seconds while the clock is in ticks: a value of 5 demands 5 * kTicks since
    // the last touch.
    const std::int64_t quiet = std::int64_t(ConfKey::GetInt(ConfKey::TrashGuideShowTime)) * kTicks;
    if (NowTicks() - m_ScreenDownTime < quiet) return nullptr;
    return m_grid ? m_grid->FindTrashCandidate() : nullptr;
}

void IdleGarage::Touched() {
    m_ScreenDownTime = NowTicks();
}

bool IdleGarage::EndTrashHint() {
    const PlayerData& p = PlayerDataHolder::Get();
    if (p.IsCompleteTrashGuide || p.iGuideId != GuideId::Complete) return false;
    m_CheckTrashGuideTime = float(ConfKey::GetInt(ConfKey::TrashGuideCheckTime));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Absence

std::optional<IdleGarage::Settlement> IdleGarage::SettleAbsence() {
    PlayerData& p = PlayerDataHolder::Get();
    if (int(p.iGuideId) < int(GuideId::Complete)) return std::nullopt;
    Settlement out;
    out.seconds = EarningsMgr::SettleSpan(p.LastOffLineTime().Ticks(), NowTicks());
    const int period = ConfKey::GetInt(ConfKey::freeCarsTime);
    // Whole periods count: 1000 seconds away with a period of 300 gives 3 drops, and the remaining
    // 100 seconds give none. The test on the period also prevents a division by zero. The count is
    // then capped by the constant and by the empty slots, so 3 drops with 2 free slots become 2.
    std::int64_t n = (period > 0 && out.seconds > 0) ? out.seconds / period : 0;
    n = std::min<std::int64_t>(n, GameConst::OfflineFreeDropCarNum);
    if (m_grid) n = std::min<std::int64_t>(n, m_grid->GetEmptySlotCount());
    if (n > 0) EarningsMgr::DropFreeCars(int(n), false);
    out.drops = int(std::max<std::int64_t>(n, 0));
    const int airDrop = ConfKey::GetInt(ConfKey::open_airDrop_level);
    // Strictly above the opening level; at exactly that level no cooldown starts here, because
    // AirDropShown has its own case for it.
    if (airDrop < p.iPlayerLv()) {
        AirDropCooldown();
        out.airDropCooldown = true;
    }
    out.freeCarReady = CountDownFreeGetCar(out.seconds);
    eng::Log::Info(TextFormat::Format("离线时间 seconds={0}", {TextValue(out.seconds)}));
    // Below two minutes Offer is not called, so isShowOffLineMoney and m_OffLineMoney keep their
    // values. The amount is based on moneySpeed as RefreshEarnings last left it, so that has to
    // run before this for the current cars to count.
    if (out.seconds >= 120) out.offer = Offer(out.seconds);
    return out;
}

IdleGarage::Resume IdleGarage::OnResume(bool racePlaying) {
    PlayerData& p = PlayerDataHolder::Get();
    const std::int64_t now = NowTicks();
    // Whole seconds by plain subtraction, used just for the threshold; the time that is credited
    // comes from SettleSpan.
    const std::int64_t raw = (now - p.LastOffLineTime().Ticks()) / kTicks;
    const int threshold = ConfKey::GetInt(ConfKey::offline_time);
    if (racePlaying) {
        eng::Log::Info("正在比赛中，先记录时间，等回到主界面在弹出离线奖励");
        // A shorter pause keeps what an earlier one left pending; a long one adds its own time.
        if (raw >= threshold) {
            const std::int64_t s = EarningsMgr::SettleSpan(p.LastOffLineTime().Ticks(), now);
            // The -1 that means "none" is lifted to 0 before adding, or the first absence would
            // lose a second. From -1, 300 seconds store 300, and a further 200 make 500.
            if (s > 0) m_OffLineTime = std::max<std::int64_t>(m_OffLineTime, 0) + s;
        }
        return Resume::Stored;
    }
    return raw >= threshold ? Resume::Settle : Resume::Nothing;
}

std::int64_t IdleGarage::TakePendingOffline() {
    const std::int64_t s = m_OffLineTime;
    // Back to "none" before returning, so a second call yields 0 and the same absence is not paid
    // twice.
    m_OffLineTime = -1;
    return s > 0 ? s : 0;
}

Decimal IdleGarage::Offer(std::int64_t seconds) {
    const Decimal amount = EarningsMgr::GetOfflineEarnings(seconds, moneySpeed);
    // The flag follows each offer and is also cleared by an amount of 0, in which case
    // m_OffLineMoney keeps the previous offer. While set, it holds back the trash hint.
    isShowOffLineMoney = amount > Decimal(0);
    if (!isShowOffLineMoney) return Decimal(0);
    m_OffLineMoney = amount;
    return amount;
}

bool IdleGarage::CountDownFreeGetCar(std::int64_t seconds) {
    float& t = PlayerDataHolder::Get().fFreeGetCarTime;
    if (t <= 0) return false;  // no cooldown running: nothing to shorten or lengthen
    // With 100 seconds left, 150 away ends the cooldown and returns true, while 40 away leaves 60
    // and returns false. Once at 0, later calls stop at the test above, so the end of a cooldown
    // is reported once.
    if (seconds > 0 && t <= float(seconds)) {
        t = 0;
        return true;
    }
    t = std::max(0.0f, t - float(seconds));
    return false;
}

// ---------------------------------------------------------------------------------------------
// Buying and earnings

Decimal IdleGarage::CarPrice(int carId) {
    return EarningsMgr::GetDiscountedCarPrice(carId);
}

IdleGarage::Suggestion IdleGarage::Suggest(int carId) {
    _curGunId = carId;
    Suggestion out;
    out.carId = carId;
    out.icon = EarningsMgr::Car(carId).icon;
    out.price = CarPrice(carId);
    out.affordable = PlayerDataHolder::Get().HasMoney(out.price);
    return out;
}

bool IdleGarage::AcceptMoneyUpdate() {
    const std::int64_t now = NowTicks();
    // A stored 0 means no update yet, so the first one passes. A refused call leaves the stored
    // time alone; otherwise a steady stream of coin changes would postpone the animation forever.
    if (lastRefreshMoneyTime != 0 && now - lastRefreshMoneyTime < kMoneyAnimationSeconds * kTicks)
        return false;
    lastRefreshMoneyTime = now;
    return true;
}

bool IdleGarage::PayForCar(int carId, const Decimal& price) {
    PlayerData& p = PlayerDataHolder::Get();
    _buyCarCount += 1;
    p.ConsumeMoney(price);
    // Car ids start at 1 and the vector at 0, so car 3 is counted in entry 2. An id outside the
    // vector is paid for but not counted.
    if (carId >= 1 && carId <= int(p.buyCarsNum.size())) p.buyCarsNum[size_t(carId - 1)] += 1;
    // True on purchases 50, 100, 150 and so on from level 10. The counter also runs at lower
    // levels, so a 50th purchase made at level 9 passes without one.
    return p.iPlayerLv() > 9 && _buyCarCount % 50 == 0;
}

IdleGarage::Earnings IdleGarage::RefreshEarnings() {
    const PlayerData& p = PlayerDataHolder::Get();
    const float base = p.Money5Time > 0 ? 5.0f : 1.0f;
    Earnings out;
    // The bonuses are added to the base, not multiplied with it: 5 with bonuses of 0.5 and 0.2
    // gives 5.7.
    out.multiplier = Decimal::FromFloat(base + ShopMgr::Instance().GetShopBuff(ShopBuffType::Add) +
                                        GarageLinks::GetAttBonus(2));
    out.speedUp = p.SpeedUpTime() > 0;
    std::vector<GunItem*> slots;
    if (m_grid) slots = m_grid->GetItems();
    // Stored before the multiplier and the doubling below, so Offer works from the plain sum. A
    // sum of 100 with multiplier 5.7 during a speed-up shows a rate of 1140, while moneySpeed
    // stays 100.
    moneySpeed = EarningsMgr::SumCarEarnings(slots);
    out.rate = moneySpeed * out.multiplier * Decimal(out.speedUp ? 2 : 1);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Cars and boxes

bool IdleGarage::ChangeShownCar(int carId) {
    PlayerData& p = PlayerDataHolder::Get();
    if (carId == p.iCurUsedCarId) return false;
    p.iCurUsedCarId = carId;
    return true;
}

IdleGarage::TopCar IdleGarage::TopCarReached() {
    const int top = PlayerDataHolder::Get().iMaxLockedCarId();
    TopCar out;
    out.newCarPage = top > GameConst::ShowUpLevelPanelNeedLv;
    out.effect = top >= GameConst::ShowNewCarEffectLevel;
    return out;
}

CacheCarData IdleGarage::FreeCarBox(int carId) {
    CacheCarData box;
    box.Set(std::clamp(carId, 1, EarningsMgr::MaxCarLevel()), CarBoxType::Type01, false);
    return box;
}

void IdleGarage::KeepWaiting(const CacheCarData& box) {
    if (m_grid) m_grid->AddCacheCar(box);
    // Tick skips the waiting list until this is set, so a box added without it would stay there.
    IsCanRefreshCacheData = true;
}

void IdleGarage::OpenClosedBoxes() {
    if (!m_grid) return;
    for (GunItem* slot : m_grid->GetItems())
        if (slot->HasCar() && !slot->IsBoxOpen() && slot->m_CurCacheCarData &&
            slot->m_CurCacheCarData->BoxType != CarBoxType::Type04)
            slot->OpenBox();
}

// ---------------------------------------------------------------------------------------------
// Rules of the player state shown on the page

bool IdleGarage::AirDropShown() {
    PlayerData& p = PlayerDataHolder::Get();
    const int l = ConfKey::GetInt(ConfKey::open_airDrop_level);
    // At exactly the opening level a FreeBonusTime below 0 also shows the image, and isShowAirDrop
    // is set. At other levels the value must be exactly 0, so a negative one shows nothing.
    if (p.iPlayerLv() == l && p.FreeBonusTime <= 0) {
        p.ShowFreeBonusTime = float(ConfKey::GetInt(ConfKey::ShowFreeFounsTime));
        p.isShowAirDrop = true;
        return true;
    }
    if (p.FreeBonusTime == 0) {
        p.ShowFreeBonusTime = float(ConfKey::GetInt(ConfKey::ShowFreeFounsTime));
        return true;
    }
    return false;
}

void IdleGarage::AirDropOffered() {
    PlayerDataHolder::Get().ShowFreeBonusTime = float(ConfKey::GetInt(ConfKey::ShowFreeFounsTime));
}

void IdleGarage::AirDropCooldown() {
    PlayerDataHolder::Get().FreeBonusTime = float(ConfKey::GetInt(ConfKey::FreeBonusTime));
}

void IdleGarage::RecoverSpin() {
    PlayerData& p = PlayerDataHolder::Get();
    p.SpinRewardNum += 1;
    ServerMgr::GetInstance().SendSync("spin", p.SpinRewardNum);
    const int max = ConfKey::GetInt(ConfKey::SPIN_MaxTimes);
    // With a maximum of 3, going from 1 to 2 starts a new interval, while going from 2 to 3 sets
    // the time to 0 because nothing is left to recover.
    if (p.SpinRewardNum >= max) {
        p.SpinRewardNum = max;
        p.SpinFreeTime = 0;
    } else {
        const int interval = ConfKey::GetInt(ConfKey::SPIN_MaxIntervalTimes);
        p.SpinFreeTime = float(std::max(0, interval));
        if (interval <= 0)
            eng::Log::Warn("\"SPIN_MaxIntervalTimes\" is " + std::to_string(interval) +
                           ": no further free spin recovers");
    }
}

void IdleGarage::DailyReset(const eng::DateTime& now) {
    PlayerData& p = PlayerDataHolder::Get();
    if (p.LastOffLineTime().Day() != now.Day()) {
        // Moving the recorded time to now keeps later calls that day from refilling again.
        // SettleAbsence measures from this same time, so it must run first on a new day or the
        // absence shrinks to almost nothing.
        p.SetLastOffLineTime(now);
        p.iCurEndlessNum = ConfKey::GetInt(ConfKey::endlessNums);
    }
}

bool IdleGarage::ShopRedPoint() {
    const PlayerData& p = PlayerDataHolder::Get();
    // The exact comparison with 0 works because CountDownFreeGetCar ends a cooldown by writing 0
    // itself and never leaves a small remainder below it.
    return EarningsMgr::Car(p.iMaxLockedCarId()).bonusCar_level != -1 && p.fFreeGetCarTime == 0;
}

bool IdleGarage::DiscountDot(bool shopRedPoint) {
    // The red point takes precedence, so the two marks are not shown together. Without login data
    // the dot stays off and the shop items are not examined.
    return !shopRedPoint && ServerMgr::GetInstance().LoginData.has_value() &&
           ShopMgr::Instance().HasAffordableNewItem();
}

bool IdleGarage::ContestRedPoint() {
    // A filled list is kept for later calls. An empty one is read again each time, and the flag
    // limits the warning to once per object.
    if (DailyCardNumArr.empty()) {
        DailyCardNumArr = ConfKey::GetIntList(ConfKey::DailyCardNum);
        // Nothing to index (it would be entry -1): the red point stays off.
        if (DailyCardNumArr.empty()) {
            if (!m_loggedNoDailyCards)
                eng::Log::Warn("\"DailyCardNum\" is empty: the contest red point stays off");
            m_loggedNoDailyCards = true;
            return false;
        }
    }
    const PlayerData& p = PlayerDataHolder::Get();
    // Joins beyond the list use its last entry: with three entries, a join_count of 5 gives index
    // 2. A negative count gives index 0.
    const int idx = std::clamp(p.join_count, 0, int(DailyCardNumArr.size()) - 1);
    return WebActivityMgr::GetInstance().join_state != 1 && p.iAdCoin >= DailyCardNumArr[size_t(idx)];
}
