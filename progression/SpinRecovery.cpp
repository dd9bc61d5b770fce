// The free-spin catch-up (see SpinRecovery.h).
#include "progression/SpinRecovery.h"

#include <algorithm>
#include <cmath>

#include "data/ConfKey.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/DateTime.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/MessageMgr.h"
#include "services/ServerMgr.h"

// Works out the new stock and countdown without touching the player state. With 0 spins, a
// countdown of 100, 500 seconds away and an interval of 300, the first spin falls due at 100 and
// 400 seconds remain; they hold one more whole interval, so the stock becomes 2 and the countdown
// 200.
SpinRecovery::Result SpinRecovery::CatchUp(int spins, float freeTime, std::int64_t elapsed,
                                           std::int64_t interval) {
    Result r{spins, freeTime, false};
    // This also keeps a zero interval away from the division and fmod below.
    if (spins >= maxLuckDrawNum || interval <= 0) return r;
    r.changed = true;
    const std::int64_t missing = maxLuckDrawNum - spins;
    // A countdown that is not a number counts as due.
    const double free = std::isfinite(freeTime) ? std::max(0.0, double(freeTime)) : 0.0;
    const double since = double(elapsed);
    if (free <= since) {
        const double past = since - free;  // below 2^40 s: exact in a double
        // The 1 is the spin the running countdown was for; whole intervals after it add the rest.
        const std::int64_t earned = 1 + std::int64_t(std::floor(past / double(interval)));
        // Compared in 64 bits before the cast to int, so a huge count takes the full-stock branch
        // and is not narrowed.
        if (earned < missing) {
            r.spins = spins + int(earned);
            r.freeTime = float(double(interval) - std::fmod(past, double(interval)));
        } else {
            r.spins = maxLuckDrawNum;
            r.freeTime = 0;
        }
    } else {
        // The cap matters when the clock went backwards: a countdown of 100 with -1000 seconds
        // elapsed would give 1100, and an interval of 300 holds it at 300.
        r.freeTime = float(std::min(double(interval), free - since));
    }
    return r;
}

void SpinRecovery::RecoverOffline(double countedSeconds) {
    PlayerData& p = PlayerDataHolder::Get();
    const std::int64_t interval = ConfKey::GetInt(ConfKey::SPIN_MaxIntervalTimes);
    if (p.SpinRewardNum < maxLuckDrawNum && interval <= 0) {
        eng::Log::Warn("\"SPIN_MaxIntervalTimes\" is " + std::to_string(interval) +
                       ": no free spin recovers");
    } else if (eng::Runtime* rt = eng::Runtime::Current()) {
        // Both parts drop their fractions, so the catch-up works in whole seconds. The result may
        // be negative, which CatchUp accepts.
        const std::int64_t elapsed =
            (rt->Clock().Now().Ticks() - p.LastOffLineTime().Ticks()) / eng::DateTime::kTicksPerSecond -
            std::int64_t(std::max(0.0, countedSeconds));
        const Result r = CatchUp(p.SpinRewardNum, p.SpinFreeTime, elapsed, interval);
        if (r.changed) {
            p.SpinRewardNum = r.spins;
            p.SpinFreeTime = r.freeTime;
            ServerMgr::GetInstance().SendSync("spin", p.SpinRewardNum);
        }
    }
    MessageMgr::Send(MessageKeys::RefreshSpinRedPoint);
}
