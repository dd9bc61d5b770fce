// Cost of drawing the 3D world: 2000 lit, fogged triangles (1000 quads spread through the view
// of a perspective camera) drawn into a 720 x 1280 ARGB frame by the 3D pass (its rasterizer), reported in
// ms per frame; and the same frame's draw-list building and projection alone.
// Then a race-like frame at 540 x 960 through an offscreen view (clear, world, empty UI): 40
// road slabs along a winding path, half of them behind the chase camera, four cars of about 200
// triangles each, a light and fog; once with plain grey slabs, once with a textured road.
// DRIFT_BENCH_PNG=prefix writes the last race frame to prefix0.png / prefix1.png to look at.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <random>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/res/Resources.h"
#include "frontend/OffscreenView.h"
#include "frontend/Render3D.h"

using namespace eng;
namespace fs = std::filesystem;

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
    std::vector<uint32_t> pixels(size_t(kW) * kH);
    const PixelFrame frame{pixels.data(), kW, kH, kW};
    frontend::Render3D r3d(nullptr);
    for (auto _ : state) {
        r3d.DrawWorld(rt, frame);
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = double(r3d.LastTriangleCount());
}
BENCHMARK(BM_Draw2000TrianglesOffscreen)->Unit(benchmark::kMillisecond);

// Builds the first camera's draw list and projects it, frame after frame; counts the triangles
// listed and those projected (drawn) in the last frame.
void BuildAndProject(benchmark::State& state, Runtime& rt, int width, int height) {
    std::vector<DrawList3D> lists;
    std::vector<ScreenTriangle> screen;
    for (auto _ : state) {
        SceneRenderer::BuildDrawLists(rt, width, height, lists);
        ProjectDrawList(lists[0], screen);
        benchmark::DoNotOptimize(screen.data());
    }
    state.counters["listed"] = double(lists[0].triangles.size());
    state.counters["triangles"] = double(screen.size());
}

void BM_BuildAndProject2000Triangles(benchmark::State& state) {
    Log::SetConsole(false);
    Runtime rt;
    BuildScene(rt);
    BuildAndProject(state, rt, kW, kH);
}
BENCHMARK(BM_BuildAndProject2000Triangles)->Unit(benchmark::kMillisecond);

constexpr int kRaceW = 540, kRaceH = 960;
constexpr int kSlabs = 40;
constexpr float kSlabLength = 16, kSlabWidth = 12;

glm::vec3 Heading(float yawDegrees) {
    float y = glm::radians(yawDegrees);
    return {std::sin(y), 0, std::cos(y)};
}

// A wheel of ten sides lying along X: radius 0.5, width 1, smooth (radial) normals on the tread.
std::shared_ptr<const Mesh> WheelMesh() {
    auto m = std::make_shared<Mesh>();
    const int kSides = 10;
    auto add = [&](glm::vec3 p, glm::vec3 n) {
        m->vertices.push_back(p);
        m->normals.push_back(n);
        return int(m->vertices.size()) - 1;
    };
    for (int i = 0; i < kSides; ++i) {
        float a0 = glm::two_pi<float>() * float(i) / kSides,
              a1 = glm::two_pi<float>() * float(i + 1) / kSides;
        glm::vec3 r0(0, std::cos(a0), std::sin(a0)), r1(0, std::cos(a1), std::sin(a1));
        glm::vec3 l(-0.5f, 0, 0), r(0.5f, 0, 0);
        int a = add(l + r0 * 0.5f, r0), b = add(r + r0 * 0.5f, r0), c = add(r + r1 * 0.5f, r1),
            d = add(l + r1 * 0.5f, r1);
        m->triangles.insert(m->triangles.end(), {a, c, b, a, d, c});
        int lc = add(l, {-1, 0, 0}), l0 = add(l + r0 * 0.5f, {-1, 0, 0}), l1 = add(l + r1 * 0.5f, {-1, 0, 0});
        int rc = add(r, {1, 0, 0}), q0 = add(r + r0 * 0.5f, {1, 0, 0}), q1 = add(r + r1 * 0.5f, {1, 0, 0});
        m->triangles.insert(m->triangles.end(), {lc, l0, l1, rc, q1, q0});
    }
    m->CompleteAttributes();
    return m;
}

GameObject* Part(GameObject* parent, glm::vec3 pos, glm::vec3 scale, glm::vec4 color,
                 std::shared_ptr<const Mesh> mesh = Mesh::Box()) {
    GameObject* go = GameObject::Create("Part", parent);
    go->GetTransform().SetLocalPosition(pos);
    go->GetTransform().SetLocalScale(scale);
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->SetMesh(std::move(mesh));
    mr->GetMaterial().color = color;
    return go;
}

// Body, cabin and spoiler boxes and four ten-sided wheels: 196 triangles.
void Car(glm::vec3 pos, float yaw, glm::vec4 color, const std::shared_ptr<const Mesh>& wheel) {
    GameObject* car = GameObject::Create("Car");
    car->GetTransform().SetPosition(pos);
    car->GetTransform().SetEulerAngles({0, yaw, 0});
    Part(car, {0, 0.55f, 0}, {1.8f, 0.5f, 4.0f}, color);
    Part(car, {0, 1.0f, -0.3f}, {1.5f, 0.45f, 2.0f}, color * glm::vec4(0.7f, 0.7f, 0.7f, 1));
    Part(car, {0, 1.0f, -1.9f}, {1.7f, 0.1f, 0.4f}, glm::vec4(0.15f, 0.15f, 0.15f, 1));
    for (float x : {-0.95f, 0.95f})
        for (float z : {-1.3f, 1.3f})
            Part(car, {x, 0.35f, z}, {0.3f, 0.7f, 0.7f}, {0.1f, 0.1f, 0.1f, 1}, wheel);
}

// A 64 x 64 asphalt picture with a lane stripe down the middle, written once per process to a
// temporary asset folder that the resource store then reads; the folder goes at exit.
std::string RoadTexture() {
    struct Folder {
        fs::path root = fs::temp_directory_path() / ("drift-bench-render-" + std::to_string(getpid()));
        ~Folder() {
            std::error_code ec;
            fs::remove_all(root, ec);
        }
    };
    static Folder folder;
    static const std::string file = [] {
        fs::create_directories(folder.root / "Texture/Road");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                Uint8 v = Uint8(100 + (x * 7 + y * 13) % 17);
                bool stripe = x >= 30 && x < 34 && y < 40;
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                    stripe ? SDL_MapRGBA(s->format, 230, 230, 230, 255)
                           : SDL_MapRGBA(s->format, v, v, v, 255);
            }
        IMG_SavePNG(s, (folder.root / "Texture/Road/asphalt.png").string().c_str());
        SDL_FreeSurface(s);
        Resources::UseFileStore(folder.root.string());
        return std::string("Texture/Road/asphalt");
    }();
    return file;
}

// The road winds left and right; the chase camera stands behind the first car at the middle
// slab, so the slabs before it are out of view. A textured road repeats its picture twice per slab.
void BuildRaceScene(Runtime& rt, bool texturedRoad) {
    rt.SetScreenSize(kRaceW, kRaceH);
    std::vector<glm::vec3> start(kSlabs);
    std::vector<float> yaw(kSlabs);
    glm::vec3 p(0.0f);
    for (int i = 0; i < kSlabs; ++i) {
        start[size_t(i)] = p;
        yaw[size_t(i)] = 25.0f * std::sin(float(i) * 0.3f);
        glm::vec3 dir = Heading(yaw[size_t(i)]);
        GameObject* slab = GameObject::Create("Slab");
        slab->GetTransform().SetPosition(p + dir * (kSlabLength / 2) + glm::vec3(0, -0.5f, 0));
        slab->GetTransform().SetEulerAngles({0, yaw[size_t(i)], 0});
        slab->GetTransform().SetLocalScale({kSlabWidth, 1, kSlabLength});
        auto* mr = slab->AddComponent<MeshRenderer>();
        float grey = i % 2 ? 0.42f : 0.48f;
        mr->GetMaterial().color = {grey, grey, grey + 0.02f, 1};
        if (texturedRoad) {
            mr->GetMaterial().color = glm::vec4(1);
            mr->GetMaterial().mainTexture = RoadTexture();
            mr->GetMaterial().mainTextureScale = {1, 2};
        }
        p += dir * kSlabLength;
    }
    auto wheel = WheelMesh();
    const glm::vec4 colors[] = {
        {0.9f, 0.2f, 0.15f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.95f, 0.8f, 0.2f, 1}, {0.3f, 0.8f, 0.35f, 1}};
    const int carSlab[] = {20, 22, 25, 28};
    const float carSide[] = {0, -3, 3, -2};
    glm::vec3 first(0.0f);
    for (int c = 0; c < 4; ++c) {
        size_t s = size_t(carSlab[c]);
        glm::vec3 dir = Heading(yaw[s]), side(dir.z, 0, -dir.x);
        glm::vec3 pos = start[s] + dir * (kSlabLength / 2) + side * carSide[c];
        if (c == 0) first = pos;
        Car(pos, yaw[s], colors[c], wheel);
    }
    GameObject* sun = GameObject::Create("Light");
    sun->GetTransform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    RenderSettings& rs = RenderSettings::Of(rt);
    rs.ambientLight = glm::vec4(0.45f, 0.45f, 0.45f, 1);
    rs.fog = true;
    rs.fogColor = glm::vec4(0.8f, 0.85f, 0.9f, 1);
    rs.fogStartDistance = 40;
    rs.fogEndDistance = 160;
    float carYaw = yaw[size_t(carSlab[0])];
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition(first - Heading(carYaw) * 12.0f + glm::vec3(0, 6, 0));
    cam->GetTransform().SetEulerAngles({20, carYaw, 0});
    Camera* c = cam->AddComponent<Camera>();
    c->SetClearFlags(CameraClearFlags::SolidColor);
    c->SetBackgroundColor({0.3f, 0.5f, 0.9f, 1});
    c->SetFarClipPlane(300);
}

void BM_RaceFrame540x960(benchmark::State& state) {
    Log::SetConsole(false);
    Runtime rt;
    BuildRaceScene(rt, state.range(0) != 0);
    rt.Step(1.0f / 60);
    frontend::OffscreenView view(kRaceW, kRaceH);
    if (!view.Ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    frontend::InstallRender3D();
    view.Render(rt);
    for (auto _ : state) {
        view.Render(rt);
        benchmark::ClobberMemory();
    }
    if (getenv("DRIFT_BENCH_PNG"))
        view.SavePng(std::string(getenv("DRIFT_BENCH_PNG")) + std::to_string(state.range(0)) + ".png");
}
BENCHMARK(BM_RaceFrame540x960)->ArgName("texturedRoad")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuildAndProjectRaceFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Runtime rt;
    BuildRaceScene(rt, state.range(0) != 0);
    rt.Step(1.0f / 60);
    BuildAndProject(state, rt, kRaceW, kRaceH);
}
BENCHMARK(BM_BuildAndProjectRaceFrame)
    ->ArgName("texturedRoad")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
