// Camera projection of known points, the "MainCamera" lookup, drawing order and culling masks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"

using namespace eng;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { rt.SetScreenSize(100, 100); }
    Camera* MakeCamera(const glm::vec3& pos, const glm::vec3& euler, const char* name = "Cam") {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(pos);
        go->GetTransform().SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    Runtime rt;
};

void ExpectNear(const glm::vec3& got, const glm::vec3& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST_F(CameraTest, PerspectiveProjectsKnownPoints) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->SetFieldOfView(90);
    struct Case {
        glm::vec3 world, screen;
    } cases[] = {
        {{0, 0, 10}, {50, 50, 10}},    // straight ahead: the centre
        {{10, 0, 10}, {100, 50, 10}},  // 45 degrees right: the right edge
        {{0, 10, 10}, {50, 0, 10}},    // 45 degrees up: the top edge (y runs down)
        {{-5, -5, 10}, {25, 75, 10}}, {{0, 0, 2}, {50, 50, 2}},
    };
    for (const Case& c : cases) ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);

    // A wider picture keeps the vertical field of view.
    rt.SetScreenSize(200, 100);
    ExpectNear(cam->WorldToScreenPoint({10, 0, 10}), {150, 50, 10});
}

TEST_F(CameraTest, OrthographicAndTurnedCameras) {
    Camera* ortho = MakeCamera({0, 0, -10}, {0, 0, 0});
    ortho->SetOrthographic(true);
    ortho->SetOrthographicSize(5);
    ExpectNear(ortho->WorldToScreenPoint({5, -5, 3}), {100, 100, 13});
    ExpectNear(ortho->WorldToScreenPoint({0, 2.5f, 0}), {50, 25, 10});

    // Yaw 180 faces -Z: world +X is on the camera's left.
    Camera* back = MakeCamera({0, 0, 10}, {0, 180, 0});
    ExpectNear(back->WorldToScreenPoint({0, 0, 0}), {50, 50, 10});
    EXPECT_LT(back->WorldToScreenPoint({1, 0, 0}).x, 50);

    // Pitch 90 looks straight down; world +Z is then up on the picture.
    Camera* down = MakeCamera({0, 10, 0}, {90, 0, 0});
    ExpectNear(down->WorldToScreenPoint({0, 0, 0}), {50, 50, 10});
    EXPECT_LT(down->WorldToScreenPoint({0, 0, 1}).y, 50);
}

TEST_F(CameraTest, ChaseCameraLooksFourUnitsAheadOfTheCar) {
    // High above and behind a car, pitch 42 and heading -135: the offset that makes the line of
    // sight meet the car's height 4 units ahead along the heading.
    const float h = 20, p = glm::radians(42.0f), y = glm::radians(-135.0f);
    const float k = 4 - h / std::tan(p);
    glm::vec3 car(-30, 0, -50);
    Camera* cam = MakeCamera(car + glm::vec3(k * std::sin(y), h, k * std::cos(y)), {42, -135, 0});
    rt.SetScreenSize(720, 1280);
    glm::vec3 ahead = car + 4.0f * glm::vec3(std::sin(y), 0, std::cos(y));
    glm::vec3 s = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, 360, 0.05);
    EXPECT_NEAR(s.y, 640, 0.05);
    // The car itself is nearer, so lower on the picture.
    EXPECT_GT(cam->WorldToScreenPoint(car).y, 640);
}

TEST_F(CameraTest, ScreenRaysMeetThePointsTheyCameFrom) {
    Camera* cam = MakeCamera({3, 8, -6}, {30, 20, 0});
    cam->SetFieldOfView(50);
    for (glm::vec2 px : {glm::vec2(30, 70), glm::vec2(0, 0), glm::vec2(99, 12)}) {
        Ray r = cam->ScreenPointToRay(px);
        glm::vec3 s = cam->WorldToScreenPoint(r.GetPoint(17));
        EXPECT_NEAR(s.x, px.x, 1e-2);
        EXPECT_NEAR(s.y, px.y, 1e-2);
    }
    glm::vec3 w = cam->ScreenToWorldPoint({10, 20, 7});
    ExpectNear(cam->WorldToScreenPoint(w), {10, 20, 7}, 1e-2f);
}

TEST_F(CameraTest, MainCameraIsTheActiveOneTaggedSo) {
    Camera* other = MakeCamera({0, 0, 0}, {0, 0, 0}, "Other");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* main = MakeCamera({0, 0, 0}, {0, 0, 0}, "Main");
    main->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), main);
    main->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    other->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), other);
}

TEST_F(CameraTest, DrawListsFollowDepthAndCullingMask) {
    Camera* ui = MakeCamera({0, 0, -10}, {0, 0, 0}, "UICam");
    ui->SetDepth(5);
    ui->SetCullingMask(1 << 11);
    Camera* main = MakeCamera({0, 0, -10}, {0, 0, 0}, "MainCam");
    main->SetDepth(-1);
    main->SetCullingMask(~(1 << 11));
    Camera* preview = MakeCamera({0, 0, -10}, {0, 0, 0}, "Preview");
    preview->SetDepth(0);
    preview->SetTargetTexture(7, 64, 32);

    GameObject* road = GameObject::Create("Road");
    road->AddComponent<MeshRenderer>();  // a box: 12 triangles
    GameObject* car = GameObject::Create("PreviewCar");
    car->SetLayer(11);
    car->AddComponent<MeshRenderer>()->SetMesh("Quad");

    std::vector<DrawList3D> lists;
    SceneRenderer::BuildDrawLists(rt, 100, 100, lists);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].camera.name, "MainCam");
    EXPECT_EQ(lists[0].triangles.size(), 12u);
    EXPECT_EQ(lists[1].camera.name, "Preview");
    EXPECT_EQ(lists[1].camera.targetTexture, 7);
    EXPECT_EQ(lists[1].camera.width, 64);
    EXPECT_EQ(lists[1].triangles.size(), 14u);  // the default mask sees every layer
    EXPECT_EQ(lists[2].camera.name, "UICam");
    EXPECT_EQ(lists[2].triangles.size(), 2u);

    // Inactive objects and disabled renderers draw nothing.
    car->SetActive(false);
    road->GetComponent<MeshRenderer>()->SetEnabled(false);
    SceneRenderer::BuildDrawLists(rt, 100, 100, lists);
    EXPECT_TRUE(lists[1].triangles.empty());
}

}  // namespace
