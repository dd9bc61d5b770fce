// The side menu as a player uses it: a tap on its tab, the slide and the fade, then a tap on one
// of its entries ("LoginBtn", "SettingsBtn", "TaskBtn", ...).
#pragma once

#include <string>

#include "tests/common/GameHarness.h"

inline bool TapSideMenuEntry(GameHarness& game, const std::string& entry) {
    if (!game.Drive().Tap("*/UIbroadside/Content/ShowBtn")) return false;
    game.StepSeconds(0.4);
    return game.Drive().Tap("*/UIbroadside/Content/group_v/" + entry);
}
