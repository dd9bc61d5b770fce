/*
 * Turns a runtime's object tree into one DrawList3D per camera in two steps: CollectScene walks
 * the tree and gathers renderers and lights, then Fill goes through that result for a camera. Fill
 * uses the renderers and lights the last CollectScene stored, so the collection has to come first
 * and be repeated when the scene may have changed. The renderer pointers do not own their
 * components.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// Walks depth first, so a parent's renderers come before its children's. An inactive object, or
// one about to be destroyed, ends the walk for its whole subtree.
void Collect(const GameObject& go, std::vector<Renderer*>& renderers, std::vector<LightInfo>& lights) {
    if (!go.ActiveInHierarchy() || go.IsDestroyRequested()) return;
    for (auto& c : go.Components()) {
        if (!c->IsActiveAndEnabled() || c->IsDestroyRequested()) continue;
        if (auto* r = dynamic_cast<Renderer*>(c.get()))
            renderers.push_back(r);
        else if (auto* l = dynamic_cast<Light*>(c.get()))
            lights.push_back(l->Info());
    }
    for (auto& ch : go.Children()) Collect(*ch, renderers, lights);
}

}  // namespace

void SceneRenderer::CollectScene(Runtime& runtime) {
    m_renderers.clear();
    m_lights.clear();
    for (auto& r : runtime.Roots()) Collect(*r, m_renderers, m_lights);
}

void SceneRenderer::Fill(Runtime& runtime, const Camera& camera, int width, int height,
                         DrawList3D& out) const {
    out.Clear();
    const RenderSettings& settings = RenderSettings::Of(runtime);
    // The camera info has to be filled before the loop below, since each renderer is handed
    // out.camera.
    camera.FillInfo(width, height, out.camera);
    out.fog = settings.Fog();
    out.ambient = glm::vec3(settings.ambientLight);
    out.lights = m_lights;
    for (Renderer* r : m_renderers)
        if (camera.SeesLayer(r->GetGameObject().Layer())) r->Emit(out.camera, out);
}

void SceneRenderer::Build(Runtime& runtime, int screenWidth, int screenHeight, std::vector<DrawList3D>& out) {
    CollectScene(runtime);
    Camera::AllCameras(runtime, m_cameras);
    // Lists that stay keep their previous contents until Fill clears them.
    out.resize(m_cameras.size());
    for (size_t i = 0; i < m_cameras.size(); ++i) {
        const Camera& cam = *m_cameras[i];
        int w = cam.TargetTexture() ? cam.TargetWidth() : screenWidth;
        int h = cam.TargetTexture() ? cam.TargetHeight() : screenHeight;
        Fill(runtime, cam, w, h, out[i]);
    }
}

void SceneRenderer::BuildDrawLists(Runtime& runtime, int screenWidth, int screenHeight,
                                   std::vector<DrawList3D>& out) {
    SceneRenderer().Build(runtime, screenWidth, screenHeight, out);
}

void SceneRenderer::BuildDrawList(Runtime& runtime, const Camera& camera, int width, int height,
                                  DrawList3D& out) {
    SceneRenderer scene;
    scene.CollectScene(runtime);
    scene.Fill(runtime, camera, width, height, out);
}

}  // namespace eng
