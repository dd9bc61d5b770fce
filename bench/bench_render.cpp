// Cost of drawing the 3D world: 2000 lit, fogged triangles (1000 quads spread through the view
// of a perspective camera) drawn offscreen at 720 x 1280 on SDL's software renderer, reported in
// ms per frame; and the same frame's draw-list building and projection alone, without SDL.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "frontend/Render3D.h"

using namespace eng;

namespace {

constexpr int kW = 720, kH = 1280;
constexpr int kQuads = 1000;

// 1000 quads facing the camera at depths 5 to 80, a light and fog.
void BuildScene(Runtime& rt) {
    rt.SetScreenSize(kW, kH);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f), depth(5.0f, 80.0f), hue(0.2f, 1.0f);
    for (int i = 0; i < kQuads; ++i) {
        GameObject* go = GameObject::Create("Quad");
        float z = depth(rng);
        go->GetTransform().SetPosition({u(rng) * z * 0.3f, u(rng) * z * 0.5f, z});
        go->GetTransform().SetLocalScale(glm::vec3(0.05f * z + 0.5f));
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->SetMesh("Quad");
        mr->GetMaterial().color = {hue(rng), hue(rng), hue(rng), 1};
    }
    GameObject* sun = GameObject::Create("Light");
    sun->GetTransform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    RenderSettings& rs = RenderSettings::Of(rt);
    rs.fog = true;
    rs.fogStartDistance = 45;
    rs.fogEndDistance = 100;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->SetClearFlags(CameraClearFlags::SolidColor);
}

void BM_Draw2000TrianglesOffscreen(benchmark::State& state) {
    Log::SetConsole(false);
    Runtime rt;
    BuildScene(rt);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        frontend::Render3D r3d(renderer);
        for (auto _ : state) {
            r3d.DrawWorld(rt, kW, kH);
            SDL_RenderPresent(renderer);
        }
        state.counters["triangles"] = double(r3d.LastTriangleCount());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_Draw2000TrianglesOffscreen)->Unit(benchmark::kMillisecond);

void BM_BuildAndProject2000Triangles(benchmark::State& state) {
    Log::SetConsole(false);
    Runtime rt;
    BuildScene(rt);
    std::vector<DrawList3D> lists;
    std::vector<ScreenTriangle> screen;
    for (auto _ : state) {
        SceneRenderer::BuildDrawLists(rt, kW, kH, lists);
        ProjectDrawList(lists[0], screen);
        benchmark::DoNotOptimize(screen.data());
    }
    state.counters["triangles"] = double(screen.size());
}
BENCHMARK(BM_BuildAndProject2000Triangles)->Unit(benchmark::kMillisecond);

}  // namespace
