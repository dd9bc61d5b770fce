/*
 * Holds the setters, sleep state and saving of a physics body. Enabling adds it to the current
 * runtime's world, and disabling or destroying it takes it out again; m_world tells whether it is
 * registered.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Rigidbody::~Rigidbody() {
    if (m_world) m_world->Remove(this);
}

void Rigidbody::SetMass(float mass) {
    // The negated comparison refuses NaN along with zero and negatives; isfinite adds infinity.
    // The old mass stays.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody::SetMass: the mass must be above 0, not " + std::to_string(mass));
        return;
    }
    m_mass = mass;
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    WakeUp();
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    m_velocity = v;
    // Zero does not wake the body, so stopping a resting one leaves it asleep.
    if (v != glm::vec3(0.0f)) WakeUp();
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    m_angularVelocity = w;
    if (w != glm::vec3(0.0f)) WakeUp();
}

void Rigidbody::Sleep() {
    m_sleeping = true;
    m_velocity = glm::vec3(0.0f);
    m_angularVelocity = glm::vec3(0.0f);
    m_stillSteps = 0;
}

void Rigidbody::WakeUp() {
    m_sleeping = false;
    m_stillSteps = 0;
}

void Rigidbody::OnEnabled() {
    if (m_world) return;
    Runtime* rt = Runtime::Current();
    if (!rt) {
        Log::Error("Rigidbody: no runtime to register with");
        return;
    }
    rt->Module<PhysicsWorld>().Add(this);
}

void Rigidbody::OnDisabled() {
    if (m_world) m_world->Remove(this);
}

void Rigidbody::Serialize(Archive& ar) {
    Component::Serialize(ar);
    float mass = m_mass;
    ar("mass", mass);
    if (ar.Loading()) SetMass(mass);
    ar("useGravity", m_useGravity);
    ar("gravity", m_gravity);
    ar("isKinematic", m_isKinematic);
    ar("drag", m_drag);
    ar("angularDrag", m_angularDrag);
    ar("constraints", m_constraints);
    ar("continuous", m_continuous);
    // The archive wrote these fields directly, so the setters run again to bring them into range:
    // a drag of -1 becomes 0, constraints of 15 become 7.
    if (ar.Loading()) {
        SetDrag(m_drag);
        SetAngularDrag(m_angularDrag);
        SetConstraints(m_constraints);
    }
}

}  // namespace eng
