// SpinRecovery: adds the free wheel spins earned while the game was closed. Only the entry the
// game scene calls at start exists so far; the rule arrives with the prize wheel.
#pragma once

class SpinRecovery {
public:
    static constexpr int maxLuckDrawNum = 3;
    static void RecoverOffline() {}
};
