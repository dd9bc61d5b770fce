// Registers the physics components under their type names ("BoxCollider", "Rigidbody") so
// that templates can carry them. Call once at start-up (the app and tests do).
#pragma once

namespace eng {

void RegisterPhysicsComponents();

}  // namespace eng
