/*
 * Prepares an object's planar shadow once, at start. The materials below the object get the
 * light's direction and the object's position as they are at that moment; nothing here sends them
 * again when either moves. The dark quad is a child of the object and so follows it.
 */
#include "race/car/PlanShadowItem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "race/world/WeatherMgr.h"

void PlanShadowItem::OnStart() {
    eng::GameObject& self = GetGameObject();
    for (eng::MeshRenderer* r : self.GetComponentsInChildren<eng::MeshRenderer>(true)) {
        r->SetCastShadows(false);
        mMatList.push_back(&r->GetMaterial());
    }
    mLight = WeatherMgr::Instance().GetCurLight();
    // Without a weather light the materials keep their own values, but the quad is still made.
    if (eng::Light* light = mLight.Get()) {
        const glm::vec3 pos = self.GetTransform().Position();
        const glm::vec3 dir = light->GetGameObject().GetTransform().Forward();
        for (eng::Material* m : mMatList) {
            m->SetVector("_WorldPos", glm::vec4(pos, 0));
            m->SetVector("_ShadowProjDir", glm::vec4(dir, 0));
            m->SetVector("_ShadowPlane", _ShadowPlane);
            m->SetVector("_ShadowFadeParams", _ShadowFadeParams);
            m->SetFloat("_ShadowFalloff", kShadowFalloff);
            m->SetFloat("_ShadowInvLen", 0);
        }
    }
    if (!m_quad) {
        eng::GameObject* quad = eng::GameObject::Create(kQuadName, &self);
        quad->GetTransform().SetLocalPosition({0, quadHeight, 0});
        // Tipped 90 degrees about x, the quad lies flat and its own y axis runs along the object,
        // so quadSize.y (4.6) is the shadow's length.
        quad->GetTransform().SetLocalEulerAngles({90, 0, 0});
        quad->GetTransform().SetLocalScale({quadSize.x, quadSize.y, 1});
        auto* mesh = quad->AddComponent<eng::MeshRenderer>();
        mesh->SetMesh("Quad");
        mesh->SetCastShadows(false);
        eng::Material& mat = mesh->GetMaterial();
        mat.color = quadColor;
        mat.lit = false;
        m_quad = quad;
    }
}
