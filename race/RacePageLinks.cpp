/*
 * Runs a page hook, or logs its name when empty.
 */
#include "race/RacePageLinks.h"

#include "engine/log/Log.h"

void RacePageLinks::Call(const VoidHook& hook, const std::string& what) {
    if (hook)
        hook();
    else
        eng::Log::LInfo("race page not wired: " + what);
}
