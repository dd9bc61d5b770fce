// RacePageLinks: the race pages the race flow opens and closes (the countdown, the race page and
// the two race hints). The pages fill these slots when the game is wired; an empty slot is
// logged and skipped, so the flow runs without pages (tests, tools). Held by the game context.
#pragma once

#include <functional>
#include <string>

#include "foundation/Context.h"

struct RacePageLinks {
    using VoidHook = std::function<void()>;

    VoidHook showCountDown;        // the countdown that starts the cars
    VoidHook closeFight;           // the race page
    VoidHook showGuideFight;       // the stage hint of the tutorial race
    VoidHook showGuideMatchFight;  // the first match race's hint
    // Whether the tutorial is at its race steps (the stage hint shows instead of the countdown).
    std::function<bool()> isGuideRace;

    static RacePageLinks& Get() { return Context::Of<RacePageLinks>(); }
    // Calls the hook, or logs `what` when it is empty.
    static void Call(const VoidHook& hook, const std::string& what);
};
