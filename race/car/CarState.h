// CarState: the states of a race car's small state machine, with the values they are stored as.
#pragma once

enum class CarState : int {
    Invalid = -1,    // parked, not racing
    Move = 0,        // straight on
    DriftLeft = 1,   // turning from -Z toward -X, button held
    DriftRight = 2,  // turning from -X back toward -Z, button released
    Fly = 3,         // no road contact
    Die = 4,         // dead, slowing down
    WaitDie = 5,     // hit an obstacle, short wait before death
    Finish = 6,      // crossed the finish line
};

// The states in which the car drives: its speed moves it and its race time runs.
inline bool IsRunningState(CarState s) {
    return s == CarState::Move || s == CarState::DriftLeft || s == CarState::DriftRight || s == CarState::Fly;
}
