// AIState: what an AI car of a match race is doing, with the values it is stored as.
#pragma once

enum class AIState : int {
    Invail = 0,       // not in a race: object inactive, free for reuse
    Wait = 1,         // placed, waiting for the start
    Normal = 2,       // driving, no turn planned
    CalcDrift = 3,    // a turn is planned
    SwingsState = 4,  // alternating press and release (no game operation enters it)
};
