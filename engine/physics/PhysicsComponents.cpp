/*
 * Hands each physics component type and its name to the one ComponentRegistry that Instance()
 * returns.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

void RegisterPhysicsComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<Rigidbody>("Rigidbody");
}

}  // namespace eng
