// StartupFlags: what the start-up decided that the layers below it read: its switches (tables
// from the package, the debug switch, the test switch) and where routines that must outlive the
// pages run. The start-up fills it when it starts; until then the defaults hold and no routine
// host is known.
#pragma once

#include <functional>

#include "foundation/Context.h"

namespace eng {
class Component;
}

struct StartupFlags {
    bool isUsedData = true;
    bool isDebug = false;
    bool isTest = false;
    // Whether the start-up has set the switches (a tool or test without it reads other sources).
    bool started = false;
    // The long-lived routine host, or null.
    std::function<eng::Component*()> routineHost;

    static StartupFlags& Get() { return Context::Of<StartupFlags>(); }
    static eng::Component* RoutineHost() {
        StartupFlags* f = Context::FindOf<StartupFlags>();
        return f && f->routineHost ? f->routineHost() : nullptr;
    }
};
