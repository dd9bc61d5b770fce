// CarRaceTime: how long a car of a match race has been driving (in Move, a drift or Fly) and the
// state it was last seen in; the race car manager ranks the cars by it. The time stops growing
// when the car finishes or dies.
#pragma once

#include "race/car/CarState.h"

class CarRaceTime {
public:
    CarState CurCarState = CarState::Invalid;
    float m_FinishTime = 0;

    bool IsFinished() const { return CurCarState == CarState::Finish; }
    void Reset() {
        CurCarState = CarState::Invalid;
        m_FinishTime = 0;
    }
};
