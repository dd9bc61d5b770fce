/*
 * Keeps the collider registered with the current runtime's PhysicsWorld from enabling until it is
 * disabled or destroyed. The world itself sets and clears m_world, so a non-null pointer means
 * registered, and repeated calls do nothing.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

BoxCollider::~BoxCollider() {
    if (m_world) m_world->Remove(this);
}

void BoxCollider::OnEnabled() {
    if (m_world) return;
    Runtime* rt = Runtime::Current();
    if (!rt) {
        Log::Error("BoxCollider: no runtime to register with");
        return;
    }
    rt->Module<PhysicsWorld>().Add(this);
}

void BoxCollider::OnDisabled() {
    if (m_world) m_world->Remove(this);
}

void BoxCollider::Serialize(Archive& ar) {
    Component::Serialize(ar);
    ar("center", m_center);
    ar("size", m_size);
    ar("isTrigger", m_isTrigger);
}

}  // namespace eng
