#include "engine/render/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

struct SceneContents {
    std::vector<Renderer*> renderers;
    std::vector<LightInfo> lights;
};

void Collect(const GameObject& go, SceneContents& out) {
    if (!go.ActiveInHierarchy() || go.IsDestroyRequested()) return;
    for (auto& c : go.Components()) {
        if (!c->IsActiveAndEnabled() || c->IsDestroyRequested()) continue;
        if (auto* r = dynamic_cast<Renderer*>(c.get()))
            out.renderers.push_back(r);
        else if (auto* l = dynamic_cast<Light*>(c.get()))
            out.lights.push_back(l->Info());
    }
    for (auto& ch : go.Children()) Collect(*ch, out);
}

void Fill(Runtime& runtime, const Camera& camera, int width, int height, const SceneContents& scene,
          DrawList3D& out) {
    out.Clear();
    const RenderSettings& settings = RenderSettings::Of(runtime);
    out.camera = camera.Info(width, height);
    out.fog = settings.Fog();
    out.ambient = glm::vec3(settings.ambientLight);
    out.lights = scene.lights;
    for (Renderer* r : scene.renderers)
        if (camera.SeesLayer(r->GetGameObject().Layer())) r->Emit(out.camera, out);
}

}  // namespace

void SceneRenderer::BuildDrawLists(Runtime& runtime, int screenWidth, int screenHeight,
                                   std::vector<DrawList3D>& out) {
    SceneContents scene;
    for (auto& r : runtime.Roots()) Collect(*r, scene);
    std::vector<Camera*> cameras = Camera::AllCameras(runtime);
    out.resize(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i) {
        const Camera& cam = *cameras[i];
        int w = cam.TargetTexture() ? cam.TargetWidth() : screenWidth;
        int h = cam.TargetTexture() ? cam.TargetHeight() : screenHeight;
        Fill(runtime, cam, w, h, scene, out[i]);
    }
}

void SceneRenderer::BuildDrawList(Runtime& runtime, const Camera& camera, int width, int height,
                                  DrawList3D& out) {
    SceneContents scene;
    for (auto& r : runtime.Roots()) Collect(*r, scene);
    Fill(runtime, camera, width, height, scene, out);
}

}  // namespace eng
