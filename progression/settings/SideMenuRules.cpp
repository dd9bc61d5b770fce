/*
 * Gathers one snapshot of the game's state for the side menu's rules, which read nothing else. The
 * snapshot does not follow later changes, so a caller takes a new one each time it decides what to
 * show.
 */
#include "progression/settings/SideMenuRules.h"

#include "data/ConfKey.h"
#include "data/GameConst.h"
#include "data/PlayerDataHolder.h"
#include "progression/tasks/TaskMgr.h"
#include "services/ServerMgr.h"
#include "services/SignInState.h"

SideMenuFacts SideMenuFacts::Current() {
    const PlayerData& p = PlayerDataHolder::Get();
    SideMenuFacts f;
    f.network = GameConst::IsNetworkReachable();
    f.loggedIn = ServerMgr::GetInstance().LoginData.has_value();
    f.signedToday = SignInState::Instance().IsSignIn;
    f.claimableTask = TaskMgr::Instance().HasClaimable(TaskType::All);
    f.tokens = p.iOwnDaiBi;
    f.stageLevel = p.IMapLevel();
    f.playerLevel = p.iPlayerLv();
    f.timeWarpLevel = ConfKey::GetInt(ConfKey::open_timeItem_level);
    return f;
}
