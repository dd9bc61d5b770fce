// CarEffects: what a race car shows besides its motion (wheel trails, exhaust, wheel spin, the
// drift effect, headlights). The car drives the effects through this component when its object
// carries one; the effect classes implement it. The effects never feed back into the motion.
#pragma once

#include "data/GarageRecords.h"
#include "engine/core/Component.h"

class CarEffects : public eng::Component {
public:
    // Builds the effects for the car record (trails, exhaust, wheels, drift effect, lights).
    virtual void InitEffects(const CarCfg& desc, bool isPlayer) = 0;
    virtual void ShowTrails(bool show) = 0;
    virtual void ShowTailGas(bool show) = 0;
    // Wheels spin (true) or stop; `speed` is the car's current speed.
    virtual void SetWheelsSpin(bool spin) = 0;
    virtual void UpdateWheels(float speed) = 0;
    virtual void ShowDriftEffect(bool show) = 0;
    virtual void EnableLight(bool on) = 0;
};
