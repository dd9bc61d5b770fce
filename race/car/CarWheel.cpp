#include "race/car/CarWheel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

float CarWheel::TurnSpeedFor(float speed, WheelSide side) {
    return speed * kSpinFactor * (side == WheelSide::Right ? 1.0f : -1.0f);
}

void CarWheel::Init(float speed, WheelSide side) {
    eType = side;
    m_spin = 0;
    m_steer = 0;
    UpdateSpeed(speed);
    ApplyPose();
}

void CarWheel::SetSteer(float degrees) {
    if (degrees == m_steer) return;
    m_steer = degrees;
    ApplyPose();
}

void CarWheel::Update() {
    if (!isTuring) return;
    m_spin = std::fmod(m_spin + m_fTurnSpeed * eng::Time::DeltaTime(), 360.0f);
    ApplyPose();
}

// The resting pose (x 90 on the right, (-90, 180, 0) on the left) turned by the steer about the
// car's up axis, spun about the wheel's own x axis.
void CarWheel::ApplyPose() {
    const glm::vec3 rest = eType == WheelSide::Right ? glm::vec3(90, 0, 0) : glm::vec3(-90, 180, 0);
    const glm::quat q =
        eng::QuatFromEuler({0, m_steer, 0}) * eng::QuatFromEuler(rest) * eng::QuatFromEuler({m_spin, 0, 0});
    GetGameObject().GetTransform().SetLocalRotation(q);
}
