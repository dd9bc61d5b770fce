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
