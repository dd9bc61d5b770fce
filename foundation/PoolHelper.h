// PoolHelper: the scene-component front of the object pool, which adds delayed recycling (a
// routine on this component, on scaled game time). It lives on the game-scene object.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PoolHelper : public eng::Component {
public:
    // The helper, added on first use (to the "GameInit" object when there is one, else to an
    // object of its own that survives scene loads).
    static PoolHelper* Inst();
    static void ResetForTests();

    eng::GameObject* Spawn(eng::GameObject* tmpl, const glm::vec3& position = glm::vec3(0),
                           const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    void Recycle(eng::GameObject* tmpl, eng::GameObject* instance);
    // Recycles after `seconds` of scaled game time (an instance destroyed meanwhile is skipped).
    void Recycle(eng::GameObject* tmpl, eng::GameObject* instance, float seconds);
    int Count(eng::GameObject* tmpl) const;

    void OnCreated() override;
    void OnDestroyed() override;

private:
    static eng::Routine DelayedRecycle(eng::Ref<eng::GameObject> tmpl, eng::Ref<eng::GameObject> instance,
                                       float seconds);
};
