// A box collider: a box of `size` around `center` in its object's own space (scaled with the
// object). With no Rigidbody on its object or an ancestor it is static, and the physics treats
// it as the axis-aligned box around it. Otherwise the nearest such body carries it: it moves
// with the body and turns with its object's yaw (pitch and roll leave it upright). Which body
// carries a collider is settled when either is enabled. A trigger collider blocks nothing
// and reports OnTriggerEnter once per entry.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/BoxShape.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;

class BoxCollider : public Component {
public:
    BoxCollider() = default;
    ~BoxCollider() override;

    const glm::vec3& Center() const { return m_center; }
    void SetCenter(const glm::vec3& c) { m_center = c; }
    // Full edge lengths; negative values count as their size.
    const glm::vec3& Size() const { return m_size; }
    void SetSize(const glm::vec3& s) { m_size = s; }
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger) { m_isTrigger = trigger; }

    // The body it moves with, or null for a static collider (valid after the next step).
    Rigidbody* AttachedBody() const { return m_body; }

    void OnEnabled() override;
    void OnDisabled() override;
    void Serialize(Archive& ar) override;

private:
    friend class PhysicsWorld;

    glm::vec3 m_center{0.0f};
    glm::vec3 m_size{1.0f};
    bool m_isTrigger = false;

    // Kept by the world while registered.
    PhysicsWorld* m_world = nullptr;
    uint64_t m_serial = 0;
    Rigidbody* m_body = nullptr;
    BoxShape m_shape;
    // The world pose and box the static shape was last made from.
    bool m_shapeKnown = false;
    glm::vec3 m_keyPos{0.0f}, m_keyScale{0.0f}, m_keyCenter{0.0f}, m_keySize{0.0f};
    glm::quat m_keyRot{1, 0, 0, 0};
};

}  // namespace eng
