// Fog at its start and end distances, per-vertex lighting, near-plane clipping, back faces,
// painter's order and texture repeats of the projection that feeds the SDL back end.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"

using namespace eng;

namespace {

Vertex3D V(glm::vec3 p, glm::vec4 c = glm::vec4(1.0f), glm::vec2 uv = {0, 0}, glm::vec3 n = {0, 0, -1}) {
    return Vertex3D{p, n, c, uv};
}

// A small triangle facing the camera (which looks along +Z from the origin) at depth z.
Triangle3D Facing(float z, float size = 0.1f, glm::vec4 c = glm::vec4(1.0f)) {
    Triangle3D t;
    t.v[0] = V({-size, -size, z}, c);
    t.v[1] = V({-size, size, z}, c);
    t.v[2] = V({size, size, z}, c);
    t.lit = false;
    return t;
}

float Area(const ScreenTriangle& t) {
    glm::vec2 a = t.v[1].position - t.v[0].position, b = t.v[2].position - t.v[0].position;
    return std::abs(a.x * b.y - a.y * b.x) * 0.5f;
}

class ProjectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Cam");
        cam = go->AddComponent<Camera>();
        cam->SetFieldOfView(60);
        list.camera = cam->Info(200, 100);
        list.ambient = glm::vec3(0.0f);
    }
    Runtime rt;
    Camera* cam = nullptr;
    DrawList3D list;
    std::vector<ScreenTriangle> out;
};

TEST_F(ProjectorTest, FogFactorAtStartAndEndDistances) {
    RenderSettings& s = RenderSettings::Of(rt);
    EXPECT_EQ(&s, &RenderSettings::Current());
    s.fog = true;
    s.fogStartDistance = 45;
    s.fogEndDistance = 100;
    struct Case {
        float distance, factor;
    } cases[] = {{0, 1}, {45, 1}, {72.5f, 0.5f}, {100, 0}, {150, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(s.FogFactor(c.distance), c.factor) << c.distance;
    s.fog = false;
    EXPECT_FLOAT_EQ(s.FogFactor(150), 1.0f);
    // Start and end in one place: a wall at that distance.
    FogInfo wall{true, glm::vec4(1.0f), 30, 30};
    EXPECT_FLOAT_EQ(wall.Factor(29.9f), 1.0f);
    EXPECT_FLOAT_EQ(wall.Factor(30), 0.0f);
}

TEST_F(ProjectorTest, VerticesTakeTheFogColourByDistance) {
    list.fog = FogInfo{true, glm::vec4(0, 0, 1, 1), 45, 100};
    const glm::vec4 red(1, 0, 0, 1);
    for (float z : {10.0f, 45.0f, 72.5f, 100.0f, 120.0f}) list.triangles.push_back(Facing(z, z * 0.01f, red));
    ProjectDrawList(list, out);
    ASSERT_EQ(out.size(), 5u);
    // Far to near: 120, 100, 72.5, 45, 10.
    auto color = [&](int i) { return out[size_t(i)].v[0].color; };
    EXPECT_EQ(color(0), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(color(1), glm::vec4(0, 0, 1, 1));
    EXPECT_NEAR(color(2).r, 0.5f, 1e-4);
    EXPECT_NEAR(color(2).b, 0.5f, 1e-4);
    EXPECT_EQ(color(3), red);
    EXPECT_EQ(color(4), red);
}

TEST_F(ProjectorTest, LightingPerVertex) {
    list.ambient = glm::vec3(0.25f);
    list.lights.push_back(LightInfo{LightType::Directional, {0, -1, 0}, {}, glm::vec3(1.0f), 0.5f, 0});
    const glm::vec3 p(0, 0, 10);
    const glm::vec4 grey(0.8f, 0.8f, 0.8f, 1);
    // Facing the light: ambient plus the full light; facing away: ambient only.
    EXPECT_NEAR(ShadeVertex(list, p, {0, 1, 0}, grey, true, 10).r, 0.8f * 0.75f, 1e-5);
    EXPECT_NEAR(ShadeVertex(list, p, {0, -1, 0}, grey, true, 10).r, 0.8f * 0.25f, 1e-5);
    EXPECT_NEAR(ShadeVertex(list, p, glm::normalize(glm::vec3(1, 1, 0)), grey, true, 10).r,
                0.8f * (0.25f + 0.5f * std::sqrt(0.5f)), 1e-5);
    EXPECT_EQ(ShadeVertex(list, p, {0, -1, 0}, grey, false, 10), grey);  // unlit
    // A point light reaches only within its range, strongest close by; colours saturate at 1.
    list.lights = {LightInfo{LightType::Point, {}, {0, 2, 10}, glm::vec3(1, 0, 0), 8.0f, 4}};
    EXPECT_EQ(ShadeVertex(list, p, {0, 1, 0}, glm::vec4(1), true, 10), glm::vec4(1, 0.25f, 0.25f, 1));
    EXPECT_EQ(ShadeVertex(list, {0, 0, 20}, {0, 1, 0}, glm::vec4(1), true, 20),
              glm::vec4(0.25f, 0.25f, 0.25f, 1));
}

TEST_F(ProjectorTest, LitPerFaceWithTheMeanOfTheCornerNormals) {
    list.ambient = glm::vec3(0.2f);
    list.lights.push_back(LightInfo{LightType::Directional, {0, -1, 0}, {}, glm::vec3(1.0f), 0.6f, 0});
    const glm::vec4 grey(0.8f, 0.8f, 0.8f, 1);
    // A piece of a smooth mesh: its corners lean different ways; they all take the light of the
    // mean of their normals.
    Triangle3D smooth = Facing(10, 1, grey);
    smooth.lit = true;
    smooth.v[0].normal = glm::normalize(glm::vec3(-1, 1, -1));
    smooth.v[1].normal = glm::vec3(0, 1, 0);
    smooth.v[2].normal = glm::normalize(glm::vec3(1, 0.2f, -1));
    glm::vec3 mean = glm::normalize(smooth.v[0].normal + smooth.v[1].normal + smooth.v[2].normal);
    // Corner normals that cancel out: the triangle's own front face (towards the camera) counts.
    Triangle3D cancelling = Facing(12, 1, grey);
    cancelling.lit = true;
    cancelling.v[0].normal = glm::vec3(0, 1, 0);
    cancelling.v[1].normal = glm::vec3(0, -1, 0);
    cancelling.v[2].normal = glm::vec3(0, 0, 0);
    list.lights.push_back(LightInfo{LightType::Directional, {0, 0, 1}, {}, glm::vec3(1.0f), 0.3f, 0});
    list.triangles = {smooth, cancelling};
    ProjectDrawList(list, out);
    ASSERT_EQ(out.size(), 2u);
    const float want[] = {0.8f * (0.2f + 0.3f), 0.8f * (0.2f + 0.6f * mean.y + 0.3f * -mean.z)};
    for (int i = 0; i < 2; ++i)
        for (const ScreenVertex& v : out[size_t(i)].v) EXPECT_NEAR(v.color.r, want[i], 1e-5) << i;

    // A point light keeps its fall-off across a face: the corner nearest it is the brightest.
    list.lights = {LightInfo{LightType::Point, {}, {-1, -1, 9}, glm::vec3(1.0f), 1.0f, 6}};
    Triangle3D big = Facing(10, 1, grey);
    big.lit = true;
    list.triangles = {big};
    ProjectDrawList(list, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_GT(out[0].v[0].color.r, out[0].v[1].color.r + 0.05f);
    EXPECT_GT(out[0].v[0].color.r, out[0].v[2].color.r + 0.05f);
}

TEST_F(ProjectorTest, CornersNearlyAlikeAreGivenOneColour) {
    // Fog from 10 to 110 over a strip seen slanting away: a short strip changes by under a
    // hundredth of the fog, a long one by a quarter. Plain triangles carry the fog in their colour
    // (no fog amount), textured ones as an amount beside their fog-free colour.
    list.fog = FogInfo{true, glm::vec4(1, 1, 1, 1), 10, 110};
    list.textures = {"road.png"};
    auto strip = [](float z0, float z1, int texture) {
        Triangle3D t;
        t.v[0] = V({-1, -1, z0}, glm::vec4(0.2f, 0.2f, 0.2f, 1), {0, 0}, {0, 1, 0});
        t.v[1] = V({-1, -1, z1}, glm::vec4(0.2f, 0.2f, 0.2f, 1), {0, 1}, {0, 1, 0});
        t.v[2] = V({1, -1, z1}, glm::vec4(0.2f, 0.2f, 0.2f, 1), {1, 1}, {0, 1, 0});
        t.lit = false;
        t.texture = texture;
        return t;
    };
    ProjectOptions noSplit;
    noSplit.maxSplitLevels = 0;
    struct Case {
        const char* what;
        Triangle3D t;
        bool oneColour, oneFog;
    } cases[] = {
        {"short, plain", strip(50, 50.8f, -1), true, true},
        {"long, plain", strip(50, 75, -1), false, true},
        {"short, textured", strip(50, 50.8f, 0), true, true},
        {"long, textured", strip(50, 75, 0), true, false},  // the colour is the fog-free one
    };
    for (const Case& c : cases) {
        list.triangles = {c.t};
        ProjectDrawList(list, out, noSplit);
        ASSERT_EQ(out.size(), 1u) << c.what;
        const ScreenVertex* v = out[0].v;
        EXPECT_EQ(v[0].color == v[1].color && v[1].color == v[2].color, c.oneColour) << c.what;
        EXPECT_EQ(v[0].fog == v[1].fog && v[1].fog == v[2].fog, c.oneFog) << c.what;
    }
    // The one colour is the mean of the corners': fog 0.6, 0.592 and 0.592 of the way to white.
    list.triangles = {strip(50, 50.8f, -1)};
    ProjectDrawList(list, out, noSplit);
    EXPECT_NEAR(out[0].v[0].color.r, 1 - 0.8f * (0.6f + 0.592f + 0.592f) / 3, 1e-5);
    // No tolerance: nothing is changed.
    ProjectOptions exact = noSplit;
    exact.flatTolerance = 0;
    list.triangles = {strip(50, 50.8f, -1)};
    ProjectDrawList(list, out, exact);
    EXPECT_NE(out[0].v[0].color, out[0].v[1].color);
}

TEST_F(ProjectorTest, TrianglesCrossingTheNearPlaneAreClipped) {
    ProjectOptions noSplit;
    noSplit.maxSplitLevels = 0;
    Triangle3D t;  // one corner behind the camera
    t.v[0] = V({-1, -1, -5}, glm::vec4(1, 0, 0, 1));
    t.v[1] = V({-1, 1, 5});
    t.v[2] = V({1, 1, 5});
    t.twoSided = true;
    list.triangles = {t};
    ProjectDrawList(list, out, noSplit);
    ASSERT_EQ(out.size(), 2u);  // the part in front is a quad
    for (const auto& s : out) {
        EXPECT_GE(s.depth, cam->NearClipPlane());
        for (const auto& v : s.v) {
            EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
            EXPECT_LT(std::abs(v.position.x), 2000.0f);
        }
    }
    // Entirely behind the camera, beyond the far plane or beside the picture: nothing.
    Triangle3D beside = Facing(10);
    for (auto& v : beside.v) v.position.x += 50;
    list.triangles = {Facing(-3), Facing(cam->FarClipPlane() + 1), beside};
    for (auto& tri : list.triangles) tri.twoSided = true;
    ProjectDrawList(list, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(ProjectorTest, BackFacesAreDroppedAndFarIsDrawnFirst) {
    Triangle3D front = Facing(5);
    Triangle3D back = Facing(20);
    std::swap(back.v[1], back.v[2]);  // wound the other way: seen from behind
    list.triangles = {front, back};
    ProjectDrawList(list, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].depth, 5);
    list.triangles[1].twoSided = true;
    ProjectDrawList(list, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FLOAT_EQ(out[0].depth, 20);
    EXPECT_FLOAT_EQ(out[1].depth, 5);
}

TEST_F(ProjectorTest, TextureRepeatsAreCutIntoPiecesWithinOneCopy) {
    list.textures = {"road.png"};
    Triangle3D t;
    t.v[0] = V({-1, -1, 10}, glm::vec4(1), {0, 0});
    t.v[1] = V({-1, 1, 10}, glm::vec4(1), {0, 3});
    t.v[2] = V({1, 1, 10}, glm::vec4(1), {2.5f, 3});
    t.texture = 0;
    t.lit = false;
    list.triangles = {t};
    ProjectDrawList(list, out);
    ASSERT_GT(out.size(), 3u);
    float area = 0;
    for (const auto& s : out) {
        area += Area(s);
        for (const auto& v : s.v) {
            EXPECT_GE(v.uv.x, 0.0f);
            EXPECT_LE(v.uv.x, 1.0f);
            EXPECT_GE(v.uv.y, 0.0f);
            EXPECT_LE(v.uv.y, 1.0f);
        }
    }
    list.triangles[0].texture = -1;  // the same triangle untextured: one piece, same area
    ProjectDrawList(list, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(area, Area(out[0]), 0.01f);
}

TEST_F(ProjectorTest, LongTrianglesAreSplitForTheFog) {
    // A road strip from depth 2 to 200: split so that the fog changes along it, not just at
    // its corners; the pieces cover the same picture.
    list.fog = FogInfo{true, glm::vec4(0, 0, 0, 1), 45, 100};
    Triangle3D t;
    t.v[0] = V({-1, -1, 2}, glm::vec4(1), {}, {0, 1, 0});
    t.v[1] = V({-1, -1, 200}, glm::vec4(1), {}, {0, 1, 0});
    t.v[2] = V({1, -1, 200}, glm::vec4(1), {}, {0, 1, 0});
    t.lit = false;
    list.triangles = {t};
    ProjectDrawList(list, out);
    EXPECT_GT(out.size(), 4u);
    bool sawPartFog = false;
    for (const auto& s : out)
        for (const auto& v : s.v) sawPartFog |= v.color.r > 0.05f && v.color.r < 0.95f;
    EXPECT_TRUE(sawPartFog);
    for (size_t i = 1; i < out.size(); ++i) EXPECT_GE(out[i - 1].depth, out[i].depth);
}

}  // namespace
