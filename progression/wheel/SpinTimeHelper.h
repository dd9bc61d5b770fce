// SpinTimeHelper: how long until the free-spin stock is full again, for the local notification
// that announces it. No state: it reads the player state and the "conf" settings.
#pragma once

class SpinTimeHelper {
public:
    // Seconds until the stock reaches "SPIN_MaxTimes" at the live recovery's pace; -1 when it is
    // full (or nothing recovers: an interval of 0).
    static float GetAllSpinRecoverTime();
};
