/*
 * Reads a level's row and the row before it, so a max_plane going from 10 to 12 gives 2 slots.
 */
#include "progression/levelup/LevelRewards.h"

#include "data/ConfigMgr.h"

LevelReward LevelRewards::For(int level) {
    ConfigMgr& cfg = ConfigMgr::GetInstance();
    const UserLevelCfg prev = cfg.GetUserLevel(level - 1);
    const UserLevelCfg cur = cfg.GetUserLevel(level);
    LevelReward r;
    r.level = level;
    r.slots = cur.max_plane - prev.max_plane;
    r.money = cur.level_up_reward;
    r.diamond = cur.reward_diamond;
    return r;
}
