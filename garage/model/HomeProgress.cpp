// The player's progress shown on the main page (see HomeProgress.h).
#include "garage/model/HomeProgress.h"

#include "data/ConfKey.h"
#include "data/PlayerDataHolder.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GarageLinks.h"

int HomeProgress::EndlessOpenStage() {
    return ConfKey::GetInt(ConfKey::endlessOpen);
}

int HomeProgress::MatchOpenStage() {
    return ConfKey::GetInt(ConfKey::matchOpen);
}

bool HomeProgress::EndlessLocked() {
    // With endlessOpen at 5, map levels up to 5 are locked and level 6 is the first open one;
    // MatchLocked counts the same way.
    return PlayerDataHolder::Get().IMapLevel() < EndlessOpenStage() + 1;
}

bool HomeProgress::MatchLocked() {
    return PlayerDataHolder::Get().IMapLevel() < MatchOpenStage() + 1;
}

HomeProgress::EndlessEntry HomeProgress::Endless() {
    // The lock is tested before the tickets, so a locked mode reports Locked even when no ticket
    // is left.
    if (EndlessLocked()) return EndlessEntry::Locked;
    if (PlayerDataHolder::Get().iCurEndlessNum <= 0) return EndlessEntry::NoTicket;
    return EndlessEntry::Open;
}

HomeProgress::LevelBar HomeProgress::Level() {
    const PlayerData& p = PlayerDataHolder::Get();
    LevelBar out;
    out.level = p.iPlayerLv();
    out.atMax = out.level >= ConfKey::GetInt(ConfKey::RoleLevelMax);
    if (out.atMax) {
        // At the maximum level the bar is simply full, and no level row is looked up for a next
        // target.
        out.fill = 1.0f;
    } else {
        const int target = EarningsMgr::GetUserLevelRow(out.level).level_up_exp;
        // The casts keep the fraction: 50 of 200 experience gives 0.25, where integer division
        // would give 0. A target of 0 or less shows a full bar instead of dividing by it.
        out.fill = target > 0 ? float(p.iPlayerExp) / float(target) : 1.0f;
    }
    return out;
}

bool HomeProgress::CarModelButtonShown() {
    return PlayerDataHolder::Get().iPlayerLv() >= ConfKey::GetInt(ConfKey::open_carModel_level) ||
           GarageLinks::HasAnyModel();
}

bool HomeProgress::SpinButtonShown() {
    return PlayerDataHolder::Get().iPlayerLv() >= ConfKey::GetInt(ConfKey::open_spin_level);
}

bool HomeProgress::ReportsPlayerLevel(int level) {
    return level == 15 || level == 18 || level >= 21;
}

bool HomeProgress::ReportsCarLevel(int carId) {
    return carId == 12 || carId == 18 || carId == 24 || carId == 30;
}
