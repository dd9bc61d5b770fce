// SideMenuRules: what the side menu shows, apart from its widgets. The sign-in red point needs
// the network, a game-server login reply and a day not signed yet; the total red point lights
// for that, a claimable task, or tokens to recycle. The cross-promotion button shows above
// stage 10, the time warp from the "conf" level "open_timeItem_level", the token recycle while
// tokens remain.
#pragma once

#include "foundation/Decimal.h"

struct SideMenuFacts {
    bool network = false;   // the internet is reachable
    bool loggedIn = false;  // the game server's login reply has arrived
    bool signedToday = false;
    bool claimableTask = false;
    Decimal tokens;
    int stageLevel = 1;
    int playerLevel = 1;
    int timeWarpLevel = 0;  // "open_timeItem_level"

    // The facts of the running game.
    static SideMenuFacts Current();
};

struct SideMenuRules {
    static bool LoginRedShow(const SideMenuFacts& f) { return !f.signedToday; }
    static bool SignInRedPoint(const SideMenuFacts& f) { return f.network && f.loggedIn && LoginRedShow(f); }
    static bool TaskRedPoint(const SideMenuFacts& f) { return f.claimableTask; }
    static bool TotalRedPoint(const SideMenuFacts& f) {
        return SignInRedPoint(f) || TaskRedPoint(f) || f.tokens > Decimal(0);
    }
    static bool ShowCrossPromotion(const SideMenuFacts& f) { return f.stageLevel > 10; }
    static bool ShowTimeWarp(const SideMenuFacts& f) { return f.playerLevel >= f.timeWarpLevel; }
    static bool ShowRecycle(const SideMenuFacts& f) { return f.tokens > Decimal(0); }
};
