// What the physics reports to components in OnContactBegin / OnContactEnd / OnTriggerEnter:
// the other object of the pair, the collider of it that was touched, its layer, and where.
// The calls go to the components of each side's object: the object of the body that carries
// the collider, or the collider's own object when it is static (a trigger pad on a child
// object reports that child; its parent is one step up).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {

class BoxCollider;

struct Contact {
    Ref<GameObject> other;      // the other side's object (its body's object, if it has a body)
    Ref<BoxCollider> collider;  // its collider that was touched
    int layer = 0;              // its layer when the call was made
    glm::vec3 point{0.0f};      // a world point on the other collider's surface
    glm::vec3 normal{0.0f};     // unit normal pointing away from the other object (toward the receiver)
};

}  // namespace eng
