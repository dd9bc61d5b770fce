// CarWheel: a race car's wheel. It spins about its own x axis at a speed that follows the car's
// speed, and a front wheel steers into a drift. Visual only: nothing reads it back into the
// motion.
#pragma once

#include "engine/core/Component.h"

enum class WheelSide { Left = 0, Right = 1 };

class CarWheel : public eng::Component {
public:
    static constexpr float kSpinFactor = 180.0f * 0.3f;  // degrees per second per unit of speed

    WheelSide eType = WheelSide::Left;
    float m_fTurnSpeed = 0;  // degrees per second
    bool isTuring = false;   // spinning

    // The spin speed of a wheel on `side` at car speed `speed`.
    static float TurnSpeedFor(float speed, WheelSide side);

    // Sets the side and the wheel's resting pose, and the spin speed for `speed`.
    void Init(float speed, WheelSide side);
    void UpdateSpeed(float speed) { m_fTurnSpeed = TurnSpeedFor(speed, eType); }
    void StartTurn() { isTuring = true; }
    void StopTurn() { isTuring = false; }
    // Yaw of the wheel about the car's up axis, degrees (0 straight on).
    void SetSteer(float degrees);
    float Steer() const { return m_steer; }
    float SpinAngle() const { return m_spin; }

    void Update() override;

private:
    void ApplyPose();

    float m_spin = 0;
    float m_steer = 0;
};
