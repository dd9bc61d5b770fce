// A small race-like scene (road slabs with a turn, a car box, a chase camera, fog, a light)
// drawn offscreen by the 3D pass's rasterizer and written as a PNG; the picture must show the
// road, the car and the fogged distance where they are. Also a camera drawing into a target
// texture, as the garage's preview car does for a raw image.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/res/Resources.h"
#include "frontend/Render3D.h"
#include "frontend/ScenePass.h"
#include "tests/common/TestOutput.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 720, kH = 1280;

struct Rgba {
    int r, g, b, a;
};

class Offscreen {
public:
    Offscreen(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Offscreen() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    PixelFrame Frame() const {
        return PixelFrame{static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                          surface->pitch / 4};
    }
    Rgba Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {-1, -1, -1, -1};
        Uint32 v = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                    y * surface->pitch + x * 4);
        Uint8 r, g, b, a;
        SDL_GetRGBA(v, surface->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// The test's own files, one folder per process (ctest runs the tests of this file side by side);
// the fixture removes it.
fs::path OutDir() {
    fs::path d = fs::temp_directory_path() / ("drift-render3d-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
}

// A picture red on its left half and blue on its right, saved from `format` (which decides the
// pixel layout the PNG loads back as).
void SaveHalves(const fs::path& file, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, format);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 230, 20, 10));
    SDL_Rect right{8, 0, 8, 16};
    SDL_FillRect(s, &right, SDL_MapRGB(s->format, 10, 20, 230));
    SDL_Surface* saved = SDL_ConvertSurfaceFormat(s, format, 0);
    IMG_SavePNG(saved, file.string().c_str());
    SDL_FreeSurface(saved);
    SDL_FreeSurface(s);
}

// A two-grey checker road texture, a plain grey one and red-and-blue pictures with and without alpha under a
// fresh asset folder.
fs::path MakeAssets() {
    fs::path root = OutDir() / "assets";
    fs::create_directories(root / "Texture/Road");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            Uint8 v = ((x / 8 + y / 8) % 2) ? 150 : 110;
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                SDL_MapRGBA(s->format, v, v, v, 255);
        }
    IMG_SavePNG(s, (root / "Texture/Road/checker.png").string().c_str());
    SDL_FreeSurface(s);
    s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 120, 110, 100, 255));
    IMG_SavePNG(s, (root / "Texture/Road/grey.png").string().c_str());
    SDL_FreeSurface(s);
    SaveHalves(root / "Texture/Road/halves_rgba.png", SDL_PIXELFORMAT_ABGR8888);
    SaveHalves(root / "Texture/Road/halves_rgb.png", SDL_PIXELFORMAT_RGB24);
    return root;
}

GameObject* Box(const char* name, glm::vec3 centre, glm::vec3 size, glm::vec4 color,
                const char* texture = "") {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPosition(centre);
    go->GetTransform().SetLocalScale(size);
    auto* mr = go->AddComponent<MeshRenderer>();
    Material& m = mr->GetMaterial();
    m.color = color;
    m.mainTexture = texture;
    m.mainTextureScale = {size.x / 4, size.z / 4};
    return go;
}

class RaceSceneRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::UseFileStore(MakeAssets().string());
        rt.SetScreenSize(kW, kH);
    }
    void TearDown() override {
        Resources::UseFileStore(Resources::DefaultAssetRoot());
        fs::remove_all(OutDir());
    }
    // A camera at the origin looking along +z over a black background, and one frame run, for
    // pictures compared pixel by pixel at kCompareW x kCompareH.
    static constexpr int kCompareW = 160, kCompareH = 120;
    void StepWithBlackCamera() {
        Camera* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->SetBackgroundColor({0, 0, 0, 1});
        rt.SetScreenSize(kCompareW, kCompareH);
        rt.Step(1 / 60.0f);
    }
    Runtime rt;
};

TEST_F(RaceSceneRenderTest, RoadCarAndFogWhereTheyMustBe) {
    // Three slabs: toward -Z, then a turn toward -X.
    Box("1", {-6, -0.5f, -50}, {12, 1, 100}, glm::vec4(1), "Texture/Road/checker");
    Box("2", {-62, -0.5f, -94}, {100, 1, 12}, glm::vec4(1), "Texture/Road/checker");
    Box("3", {-162, -0.5f, -94}, {100, 1, 12}, glm::vec4(1), "Texture/Road/checker");
    const glm::vec3 car(-6, 0.5f, -40);
    GameObject* carObj = Box("Car", car, {1.6f, 1, 3}, glm::vec4(0.9f, 0.1f, 0.1f, 1));
    carObj->GetTransform().SetEulerAngles({0, 180, 0});

    GameObject* sun = GameObject::Create("Light");
    sun->GetTransform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->SetIntensity(1.0f);

    RenderSettings& rs = RenderSettings::Of(rt);
    rs.ambientLight = glm::vec4(0.45f, 0.45f, 0.45f, 1);
    rs.fog = true;
    rs.fogColor = glm::vec4(0.8f, 0.85f, 0.9f, 1);
    rs.fogStartDistance = 35;
    rs.fogEndDistance = 70;

    // The chase pose: high behind the car, looking at a point 4 units ahead along the heading.
    const float h = 20, p = glm::radians(42.0f), y = glm::radians(-135.0f), k = 4 - h / std::tan(p);
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->GetTransform().SetPosition(glm::vec3(car.x, 0, car.z) +
                                       glm::vec3(k * std::sin(y), h, k * std::cos(y)));
    camObj->GetTransform().SetEulerAngles({42, -135, 0});
    Camera* cam = camObj->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0.3f, 0.5f, 0.9f, 1});
    cam->SetFarClipPlane(300);
    rt.Step(1 / 60.0f);

    Offscreen view(kW, kH);
    ASSERT_TRUE(view.renderer) << SDL_GetError();
    frontend::Render3D r3d(view.renderer);
    r3d.DrawWorld(rt, view.Frame());
    EXPECT_GT(r3d.LastTriangleCount(), 30u);
    fs::path png = TestOutputDir("render3d") / "race_scene.png";
    ASSERT_EQ(IMG_SavePNG(view.surface, png.string().c_str()), 0) << IMG_GetError();

    auto at = [&](glm::vec3 world) {
        glm::vec3 s = cam->WorldToScreenPoint(world);
        EXPECT_TRUE(s.x >= 0 && s.x < kW && s.y >= 0 && s.y < kH) << s.x << "," << s.y;
        return std::pair{view.Pixel(int(s.x), int(s.y)), s.z};
    };
    // The car: its red roof.
    auto [carPx, carDepth] = at(car + glm::vec3(0, 0.5f, 0));
    EXPECT_LT(carDepth, 45);
    EXPECT_GT(carPx.r, 150);
    EXPECT_LT(carPx.g, 80);
    EXPECT_LT(carPx.b, 80);
    // The road beside the car, before the fog starts: the grey checker, lit.
    auto [roadPx, roadDepth] = at({-9, 0, -36});
    EXPECT_LT(roadDepth, 45);
    EXPECT_NEAR(roadPx.r, roadPx.g, 12);
    EXPECT_NEAR(roadPx.g, roadPx.b, 12);
    EXPECT_GT(roadPx.r, 50);
    EXPECT_LT(roadPx.r, 190);
    // The road after the turn, past the fog's end distance: the fog colour.
    auto [farPx, farDepth] = at({-48, 0, -92});
    EXPECT_GT(farDepth, 70);
    EXPECT_NEAR(farPx.r, 204, 3);
    EXPECT_NEAR(farPx.g, 217, 3);
    EXPECT_NEAR(farPx.b, 230, 3);
    // Beside the road there is nothing but the camera's background.
    auto [skyPx, skyDepth] = at({-20, 0, -50});
    (void)skyDepth;
    EXPECT_NEAR(skyPx.r, 77, 2);
    EXPECT_NEAR(skyPx.g, 128, 2);
    EXPECT_NEAR(skyPx.b, 230, 2);

    // The PNG holds the same picture.
    SDL_Surface* back = IMG_Load(png.string().c_str());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, kW);
    EXPECT_EQ(back->h, kH);
    SDL_FreeSurface(back);
}

TEST_F(RaceSceneRenderTest, PicturesKeepTheirColoursWhateverTheirPixelLayout) {
    // Two unlit textured quads facing the camera side by side: RGBA on the left, RGB on the right.
    for (auto [x, file] : {std::pair{-1.2f, "Texture/Road/halves_rgba"}, {1.2f, "Texture/Road/halves_rgb"}}) {
        GameObject* go = GameObject::Create(file);
        go->GetTransform().SetPosition({x, 0, 5});
        go->GetTransform().SetLocalScale({2, 2, 1});
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->SetMesh("Quad");
        mr->GetMaterial().lit = false;
        mr->GetMaterial().mainTexture = file;
    }
    Camera* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0, 0, 0, 1});
    rt.SetScreenSize(200, 100);
    rt.Step(1 / 60.0f);

    Offscreen view(200, 100);
    ASSERT_TRUE(view.renderer);
    frontend::Render3D r3d(view.renderer);
    r3d.DrawWorld(rt, view.Frame());
    for (float x : {-1.2f, 1.2f}) {
        glm::vec3 left = cam->WorldToScreenPoint({x - 0.5f, 0, 5});
        glm::vec3 right = cam->WorldToScreenPoint({x + 0.5f, 0, 5});
        Rgba red = view.Pixel(int(left.x), int(left.y)), blue = view.Pixel(int(right.x), int(right.y));
        EXPECT_NEAR(red.r, 230, 2) << x;
        EXPECT_NEAR(red.g, 20, 2) << x;
        EXPECT_NEAR(red.b, 10, 2) << x;
        EXPECT_NEAR(blue.r, 10, 2) << x;
        EXPECT_NEAR(blue.b, 230, 2) << x;
    }
}

TEST_F(RaceSceneRenderTest, TexturedTrianglesLookAsSdlDrawsThemWithColouredCorners) {
    // The checker road seen at a slant in one colour, then in another: each frame must look as
    // SDL's software renderer draws the same triangles from the plain picture with coloured
    // corners. SDL snaps corners to whole pixels and texel coordinates to whole texels, so along
    // the outline and the checker's edges a pixel may take its neighbour's texel; everywhere else
    // the colours agree to a level.
    GameObject* road =
        Box("Road", {0, -1, 8}, {8, 1, 12}, glm::vec4(0.8f, 0.55f, 0.3f, 1), "Texture/Road/checker");
    MeshRenderer* mr = road->GetComponent<MeshRenderer>();
    mr->GetMaterial().lit = false;
    constexpr int w = kCompareW, h = kCompareH;
    StepWithBlackCamera();
    Offscreen view(w, h), reference(w, h);
    ASSERT_TRUE(view.renderer && reference.renderer);
    SDL_Surface* loaded = IMG_Load((OutDir() / "assets/Texture/Road/checker.png").string().c_str());
    ASSERT_TRUE(loaded);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    SDL_Texture* plain = SDL_CreateTextureFromSurface(reference.renderer, argb);
    SDL_FreeSurface(argb);
    ASSERT_TRUE(plain);
    SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_NONE);
    auto channel = [](float v) { return Uint8(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };

    frontend::Render3D r3d(view.renderer);
    for (glm::vec4 color : {glm::vec4(0.8f, 0.55f, 0.3f, 1), glm::vec4(0.35f, 0.9f, 0.6f, 1)}) {
        mr->GetMaterial().color = color;
        r3d.DrawWorld(rt, view.Frame());
        std::vector<ScreenTriangle> tris;
        ProjectDrawList(r3d.LastLists()[0], tris);
        std::vector<SDL_Vertex> verts;
        for (const ScreenTriangle& t : tris)
            for (const ScreenVertex& v : t.v)
                verts.push_back({{v.position.x, v.position.y},
                                 {channel(v.color.r), channel(v.color.g), channel(v.color.b), 255},
                                 {v.uv.x, v.uv.y}});
        SDL_SetRenderDrawColor(reference.renderer, 0, 0, 0, 255);
        SDL_RenderClear(reference.renderer);
        ASSERT_EQ(SDL_RenderGeometry(reference.renderer, plain, verts.data(), int(verts.size()), nullptr, 0),
                  0);
        SDL_RenderFlush(reference.renderer);
        int road = 0, alike = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgba a = view.Pixel(x, y), b = reference.Pixel(x, y);
                alike += std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
                road += a.r > 0;
            }
        EXPECT_GT(road, w * h / 4);
        EXPECT_GT(alike, w * h * 9 / 10);
    }
    SDL_DestroyTexture(plain);
}

TEST_F(RaceSceneRenderTest, FogOverAOneColourPictureMatchesTheBlendedFogWithinAFewLevels) {
    // A long plain grey road running into fog: fogged per pixel, it must come out as SDL laying
    // the fog, blended by its amount per corner, over the picture.
    GameObject* road =
        Box("Road", {0, -1, 40}, {8, 1, 80}, glm::vec4(0.7f, 0.8f, 0.9f, 1), "Texture/Road/grey");
    road->GetComponent<MeshRenderer>()->GetMaterial().lit = false;
    RenderSettings& rs = RenderSettings::Of(rt);
    rs.fog = true;
    rs.fogColor = glm::vec4(0.2f, 0.25f, 0.6f, 1);
    rs.fogStartDistance = 5;
    rs.fogEndDistance = 60;
    constexpr int w = kCompareW, h = kCompareH;
    StepWithBlackCamera();
    Offscreen view(w, h), reference(w, h);
    ASSERT_TRUE(view.renderer && reference.renderer);
    frontend::Render3D r3d(view.renderer);
    r3d.DrawWorld(rt, view.Frame());
    std::vector<ScreenTriangle> tris;
    ProjectDrawList(r3d.LastLists()[0], tris);
    auto channel = [](float v) { return Uint8(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const glm::vec4 fog = rs.fogColor;
    // The picture's grey times the corner colour, then the fog laid over with SDL's blending.
    SDL_SetRenderDrawColor(reference.renderer, 0, 0, 0, 255);
    SDL_RenderClear(reference.renderer);
    int fogged = 0;
    for (const ScreenTriangle& t : tris) {
        SDL_Vertex base[3], over[3];
        for (int i = 0; i < 3; ++i) {
            const ScreenVertex& v = t.v[i];
            SDL_FPoint p{v.position.x, v.position.y};
            base[i] = {p,
                       {Uint8(120 * channel(v.color.r) / 255), Uint8(110 * channel(v.color.g) / 255),
                        Uint8(100 * channel(v.color.b) / 255), 255},
                       {}};
            over[i] = {p, {channel(fog.r), channel(fog.g), channel(fog.b), channel(v.fog)}, {}};
            fogged += v.fog > 0.1f;
        }
        SDL_SetRenderDrawBlendMode(reference.renderer, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(reference.renderer, nullptr, base, 3, nullptr, 0);
        SDL_SetRenderDrawBlendMode(reference.renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(reference.renderer, nullptr, over, 3, nullptr, 0);
    }
    SDL_RenderFlush(reference.renderer);
    EXPECT_GT(fogged, 0);
    // Away from the road's outline (whose edge pixels may fall either way: SDL snaps corners to
    // whole pixels, which moves the far end, where the fog thickens within a row or two, by up to
    // a row), every pixel within four levels of SDL's in its column (a row up or down): SDL rounds the
    // picture's colour and the fog's amount to 1/255 on their own, the rasterizer their product to 1/256.
    auto background = [&](int x, int y) {
        Rgba p = reference.Pixel(x, y);
        return p.r == 0 && p.g == 0 && p.b == 0;
    };
    int compared = 0;
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x) {
            bool outline = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) outline = outline || background(x + dx, y + dy);
            if (outline) continue;
            // Within the colours SDL has in the pixel's column from a row up to a row down, as its
            // snapped corners may have moved the picture by up to a row.
            const Rgba a = view.Pixel(x, y);
            const int got[3] = {a.r, a.g, a.b};
            for (int c = 0; c < 3; ++c) {
                int lo = 255, hi = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    const Rgba b = reference.Pixel(x, y + dy);
                    const int v = c == 0 ? b.r : c == 1 ? b.g : b.b;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
                ASSERT_GE(got[c], lo - 4) << x << "," << y << " channel " << c;
                ASSERT_LE(got[c], hi + 4) << x << "," << y << " channel " << c;
            }
            ++compared;
        }
    EXPECT_GT(compared, w * h / 4);
}

TEST_F(RaceSceneRenderTest, PreviewCameraDrawsIntoItsTargetTexture) {
    GameObject* car = Box("PreviewCar", {0, 0, 5}, {2, 2, 2}, glm::vec4(0.1f, 0.9f, 0.1f, 1));
    car->SetLayer(11);
    car->GetComponent<MeshRenderer>()->GetMaterial().lit = false;
    Box("Road", {0, 0, 5}, {50, 50, 1}, glm::vec4(1));  // layer 0: not for the preview camera

    GameObject* camObj = GameObject::Create("UICarCamera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->SetCullingMask(1 << 11);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0, 0, 0, 0});
    cam->SetTargetTexture(3, 64, 64);

    Offscreen view(100, 100);
    ASSERT_TRUE(view.renderer);
    frontend::Render3D r3d(view.renderer);
    EXPECT_EQ(r3d.CameraTexture(3), nullptr);
    r3d.DrawWorld(rt, view.Frame());
    SDL_Texture* tex = r3d.CameraTexture(3);
    ASSERT_TRUE(tex);
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    // The picture's pixels: the car in the middle, a see-through background around it.
    const PixelFrame* pixels = r3d.CameraPixels(3);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->width, 64);
    auto px = [&](int x, int y) {
        Uint32 v = pixels->At(x, y);
        return Rgba{int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255), int(v >> 24)};
    };
    Rgba mid = px(32, 32), corner = px(1, 1);
    EXPECT_GT(mid.g, 200);
    EXPECT_LT(mid.r, 60);
    EXPECT_EQ(mid.a, 255);
    EXPECT_EQ(corner.a, 0);
    // No camera draws to the screen: the screen keeps what it had.
    EXPECT_EQ(view.Pixel(50, 50).g, 0);
}

TEST_F(RaceSceneRenderTest, InstalledIntoTheFramePresenterHooks) {
    Box("PreviewCar", {0, 0, 5}, {2, 2, 2}, glm::vec4(0.1f, 0.9f, 0.1f, 1));
    Camera* cam = GameObject::Create("UICarCamera")->AddComponent<Camera>();
    cam->SetTargetTexture(9, 32, 32);
    Camera* screen = GameObject::Create("Main Camera")->AddComponent<Camera>();
    screen->SetClearFlags(CameraClearFlags::SolidColor);
    screen->SetBackgroundColor({1, 0, 1, 1});

    Offscreen view(50, 50);
    ASSERT_TRUE(view.renderer);
    frontend::InstallRender3D();
    ASSERT_TRUE(frontend::GetScenePass());
    frontend::GetScenePass()(view.renderer, view.Frame(), rt);
    EXPECT_TRUE(frontend::GetCameraTextureSource()(view.renderer, rt, 9));
    EXPECT_FALSE(frontend::GetCameraTextureSource()(view.renderer, rt, 8));
    Rgba corner = view.Pixel(0, 0);
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.g, 0);
    frontend::ReleaseRender3D(view.renderer);
    EXPECT_FALSE(frontend::GetCameraTextureSource()(view.renderer, rt, 9));
    frontend::SetScenePass({});
    frontend::SetCameraTextureSource({});
}

}  // namespace
