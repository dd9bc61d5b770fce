// The match end page's reward (see MatchEndReward.h).
#include "race/modes/MatchEndReward.h"

#include <cmath>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"

int MatchEndReward::CarCount(int num, float bonus) {
    if (bonus <= 0) return num;
    // With a count of 2, a bonus of 0.5 gives 2, 1.0 gives 4 and 2.7 gives 6.
    return num * (int(std::floor(bonus)) + 1);
}

MatchEndReward::Reward MatchEndReward::ForTopCar(float bonus) {
    ConfigMgr& cfg = ConfigMgr::GetInstance();
    const StageFreeCarCfg row = cfg.GetStageFreeCar(PlayerDataHolder::Get().iMaxLockedCarId());
    Reward r;
    r.count = CarCount(row.num, bonus);
    r.carId = row.random_level_01;
    // An id below 1 skips the lookup and leaves `car` at its defaults.
    if (r.carId >= 1) r.car = cfg.GetCar(r.carId);
    return r;
}
