// DebugDataReset: the cheat panel's "clear all data". The save file is kept aside first (as
// "PlayerData.data.cleared-<local date-time>", the last few of them kept, the same way an
// unreadable save is kept), so nothing is destroyed without a copy; a fresh player state, fixed
// up after its load, becomes the live one and is saved; the game server is asked to forget the player; and
// the game quits once the server has answered or the request failed, or at the latest when the
// request's time-out has passed, logging which. The save on quit writes the fresh state again.
#pragma once

#include <string>

class DebugDataReset {
public:
    static constexpr const char* kKeptSuffix = ".cleared";
    // Seconds beyond the request's own time-out after which the quit goes ahead regardless.
    static constexpr float kQuitMargin = 1.0f;

    // Starts the reset; the quit follows later in the frame loop.
    static void ClearAllData();
};
