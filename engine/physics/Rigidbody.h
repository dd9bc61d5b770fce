// A physics body on a scene object: the object's box colliders move with it. A dynamic body
// falls under its gravity, integrates its velocity on the world's fixed step, is pushed out of
// what it runs into and reports contacts; game code may also move it by its transform (the
// race cars are driven that way). A kinematic body moves only by its transform and pushes
// dynamic bodies. Rotation comes only from the angular velocity the game sets; frozen axes
// keep it from turning about them.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/BoxShape.h"

namespace eng {

class BoxCollider;
class PhysicsWorld;

// Flags of Rigidbody::Constraints.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezeRotationX = 1,
    kFreezeRotationY = 2,
    kFreezeRotationZ = 4,
    kFreezeRotation = 7,
};

class Rigidbody : public Component {
public:
    static constexpr float kDefaultGravity = 9.81f;

    Rigidbody() = default;
    ~Rigidbody() override;

    float Mass() const { return m_mass; }
    // Must be above 0; other values are refused (and logged).
    void SetMass(float mass);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use) { m_useGravity = use; }
    // Acceleration while UseGravity: 9.81 down unless set.
    const glm::vec3& Gravity() const { return m_gravity; }
    void SetGravity(const glm::vec3& g) { m_gravity = g; }
    bool IsKinematic() const { return m_isKinematic; }
    void SetKinematic(bool kinematic);
    // Linear and angular damping per second (0: none).
    float Drag() const { return m_drag; }
    void SetDrag(float drag) { m_drag = drag < 0 ? 0 : drag; }
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag) { m_angularDrag = drag < 0 ? 0 : drag; }
    int Constraints() const { return m_constraints; }
    void SetConstraints(int flags) { m_constraints = flags & kFreezeRotation; }
    // Splits each step's motion into pieces no longer than half the body's thinnest box
    // extent, so a fast body does not pass through thin boxes.
    bool ContinuousDetection() const { return m_continuous; }
    void SetContinuousDetection(bool on) { m_continuous = on; }

    // World units per second; setting a non-zero value wakes the body.
    const glm::vec3& Velocity() const { return m_velocity; }
    void SetVelocity(const glm::vec3& v);
    // World-space radians per second.
    const glm::vec3& AngularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(const glm::vec3& w);

    // A sleeping body is not integrated (its contacts are still tracked). It falls asleep by
    // itself after resting for kSleepSteps steps and wakes when moved, pushed, given a
    // velocity, or when the static world around it changes.
    bool IsSleeping() const { return m_sleeping; }
    void Sleep();
    void WakeUp();

    void OnEnabled() override;
    void OnDisabled() override;
    void Serialize(Archive& ar) override;

private:
    friend class PhysicsWorld;

    float m_mass = 1.0f;
    bool m_useGravity = true;
    glm::vec3 m_gravity{0.0f, -kDefaultGravity, 0.0f};
    bool m_isKinematic = false;
    float m_drag = 0.0f;
    float m_angularDrag = 0.0f;
    int m_constraints = kFreezeNone;
    bool m_continuous = false;
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angularVelocity{0.0f};
    bool m_sleeping = false;

    // Kept by the world while registered.
    PhysicsWorld* m_world = nullptr;
    uint64_t m_serial = 0;
    int m_stillSteps = 0;
    bool m_supported = false;     // held up from below during its last integration
    bool m_wasSupported = false;  // ... and the one before
    bool m_hasPose = false;
    glm::vec3 m_pos{0.0f};  // world pose as of the last step
    glm::quat m_rot{1, 0, 0, 0};
    std::vector<BoxCollider*> m_colliders;
    std::vector<BoxShape> m_shapes;  // one per collider, at the current pose
};

}  // namespace eng
