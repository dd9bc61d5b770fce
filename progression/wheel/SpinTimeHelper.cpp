// Time until the free-spin stock is full (see SpinTimeHelper.h).
#include "progression/wheel/SpinTimeHelper.h"

#include "data/ConfKey.h"
#include "data/PlayerDataHolder.h"

float SpinTimeHelper::GetAllSpinRecoverTime() {
    const PlayerData& p = PlayerDataHolder::Get();
    const int missing = ConfKey::GetInt(ConfKey::SPIN_MaxTimes) - p.SpinRewardNum;
    if (missing <= 0) return -1;
    const int interval = ConfKey::GetInt(ConfKey::SPIN_MaxIntervalTimes);
    if (interval <= 0) return -1;
    // With one spin missing, the countdown already running is the whole wait.
    if (missing == 1) return p.SpinFreeTime;
    // The running countdown covers the next spin and each further one takes a full interval: 3
    // missing, 120 s left and an interval of 600 give 120 + 600 x 2 = 1320 s.
    return p.SpinFreeTime + float(double(interval) * double(missing - 1));
}
