// ObjectPool: idle instances per template, so that often-shown objects (earnings texts over
// garage slots, car head labels) are reused instead of created. A template is a scene object
// that instances are copied from; each has a first-in-first-out queue of idle instances.
#pragma once

#include <deque>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>

#include "engine/core/GameObject.h"

class ObjectPool {
public:
    static ObjectPool& Inst();
    static void ResetForTests();

    // An active instance: the oldest idle one with the given local position and rotation (its
    // parent unchanged), or a new copy placed at the given world position and rotation. Null
    // without a template.
    eng::GameObject* Spawn(eng::GameObject* tmpl, const glm::vec3& position = glm::vec3(0),
                           const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    // Returns the instance to the template's queue and deactivates it; destroys it at once when
    // the template is absent or was never spawned.
    void Recycle(eng::GameObject* tmpl, eng::GameObject* instance);
    // Idle instances of the template (0 for one never spawned).
    int Count(eng::GameObject* tmpl) const;

private:
    struct Queue {
        eng::Ref<eng::GameObject> tmpl;
        std::deque<eng::Ref<eng::GameObject>> idle;
    };
    // The template's queue; null when it has none (or the template it was made for is gone).
    Queue* Find(eng::GameObject* tmpl);
    const Queue* Find(eng::GameObject* tmpl) const;

    std::map<const eng::GameObject*, Queue> m_pool;
};
