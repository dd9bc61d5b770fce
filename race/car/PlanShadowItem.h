// PlanShadowItem: the planar shadow of an object. When it starts it takes the materials of the
// mesh renderers below it (their own shadow casting off), hands them the light and the shadow
// plane once there is a weather light, and lays a flat dark quad under the object: the software
// renderer draws that quad as the shadow.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Light;
class Material;
class GameObject;
}  // namespace eng

class PlanShadowItem : public eng::Component {
public:
    static constexpr const char* kQuadName = "PlanShadow";
    static constexpr float kShadowFalloff = 1.35f;

    glm::vec4 _ShadowPlane{0, 1, 0, -7};
    glm::vec4 _ShadowFadeParams{0, -1.5f, 0.3f, 0};
    // The quad's size across and along the object, its height above the object's origin and its
    // colour.
    glm::vec2 quadSize{2.2f, 4.6f};
    float quadHeight = 0.03f;
    glm::vec4 quadColor{0.05f, 0.05f, 0.07f, 0.45f};

    void OnStart() override;

    const std::vector<eng::Material*>& Materials() const { return mMatList; }
    eng::GameObject* Quad() const { return m_quad.Get(); }

private:
    std::vector<eng::Material*> mMatList;
    eng::Ref<eng::Light> mLight;
    eng::Ref<eng::GameObject> m_quad;
};
