// RacePageLinks: the race pages the race flow opens and closes (the countdown, the race page and
// the two race hints) and the tutorial's question whether its race steps are on. A filled slot
// replaces the page (tests, tools); an empty one opens or closes the page by its class name
// through RacePages. Held by the game context.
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

    static RacePageLinks& Get() { return Context::Of<RacePageLinks>(); }
    static constexpr const char* UICountDown = "UICountDown";
    static constexpr const char* UIFight = "UIFight";
    static constexpr const char* UIGuideFight = "UIGuideFight";
    static constexpr const char* UIGuideMatchFight = "UIGuideMatchFight";

    // Calls the hook, or shows the page `name` when it is empty.
    static void Show(const VoidHook& hook, const std::string& name);
    // Calls the hook, or closes the page `name` when it is empty.
    static void Close(const VoidHook& hook, const std::string& name);
};
