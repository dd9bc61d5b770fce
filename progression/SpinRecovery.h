// SpinRecovery: adds the free wheel spins earned while the game was away. The game scene calls
// RecoverOffline when it starts and again when the game comes back from the background: frames do
// not run meanwhile, so the live countdown (the game scene's `SpinFreeTime`) stood still. The
// catch-up fills the stock up to `maxLuckDrawNum` (whatever "SPIN_MaxTimes" says) and leaves the
// countdown where the time away ended. The arithmetic is 64-bit whole seconds, so a clock far in
// the future cannot overflow it; an interval of 0 recovers nothing (logged).
#pragma once

#include <cstdint>

class SpinRecovery {
public:
    static constexpr int maxLuckDrawNum = 3;

    // The stock and countdown after `elapsed` whole seconds away.
    struct Result {
        int spins = 0;
        float freeTime = 0;
        bool changed = false;  // the stock was below the cap (and the interval above 0)
    };
    static Result CatchUp(int spins, float freeTime, std::int64_t elapsed, std::int64_t interval);

    // Applies the catch-up to the player state for the time from `LastOffLineTime` to the local
    // clock's now, less `countedSeconds` that the live countdown already ran meanwhile (frames
    // that ran in the background, as a desktop window's do while minimised); then sends
    // "RefreshSpinRedPoint".
    static void RecoverOffline(double countedSeconds = 0);
};
