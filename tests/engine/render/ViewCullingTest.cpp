// Whole-object culling: boxes beyond each plane of perspective and orthographic views, turned
// boxes, and the promise that matters: a culled box has no triangle the projection would draw.
// Mesh renderers list nothing for a camera that cannot see them.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ViewCulling.h"

using namespace eng;

namespace {

// Checks OutsideView in three ways: on boxes placed by hand around each plane, on random boxes
// compared with what ProjectDrawList would show, and through the lists SceneRenderer builds for
// two opposed cameras. CameraAt supplies the views and Place the box transforms, usually applied
// to this cube of side 1 around the origin, so a scale is directly the box's size. The promise
// runs one way: a box reported outside must show nothing, while one that is kept may still turn
// out to be invisible.
const Bounds3D kUnit{glm::vec3(-0.5f), glm::vec3(0.5f)};

// Scales first, then turns, then moves, so the scale is along the box's own axes and the position
// is its centre for a box around the origin. Angles are in degrees.
glm::mat4 Place(glm::vec3 pos, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 euler = glm::vec3(0.0f)) {
    return glm::translate(glm::mat4(1.0f), pos) * glm::mat4_cast(QuatFromEuler(euler)) *
           glm::scale(glm::mat4(1.0f), scale);
}

class ViewCullingTest : public ::testing::Test {
protected:
    // Creates a real camera object in rt and returns its view for a 200 x 100 picture, twice as
    // wide as high. The orthographic size of 5 is half the height, giving y +-5 and x +-10.
    CameraInfo CameraAt(glm::vec3 pos, glm::vec3 euler, bool orthographic = false) {
        GameObject* go = GameObject::Create("Cam");
        go->GetTransform().SetPosition(pos);
        go->GetTransform().SetEulerAngles(euler);
        Camera* cam = go->AddComponent<Camera>();
        cam->SetFieldOfView(60);
        cam->SetNearClipPlane(0.3f);
        cam->SetFarClipPlane(100);
        cam->SetOrthographic(orthographic);
        cam->SetOrthographicSize(5);
        return cam->Info(200, 100);
    }
    Runtime rt;
};

TEST_F(ViewCullingTest, BoxesBeyondOnePlaneAreOutsideTheOthersAreNot) {
    // The camera at the origin looks along +Z; at depth 10 the picture spans about x +-11.5 and
    // y +-5.8 (60 degrees high, twice as wide).
    const CameraInfo persp = CameraAt({0, 0, 0}, {0, 0, 0});
    const CameraInfo ortho = CameraAt({0, 0, 0}, {0, 0, 0}, true);  // x +-10, y +-5
    struct Case {
        const char* what;
        // Refers to one of the two cameras above, which outlive the table.
        const CameraInfo& camera;
        glm::mat4 toWorld;
        bool outside;
    } cases[] = {
        {"ahead", persp, Place({0, 0, 10}), false},
        {"straddling the right side", persp, Place({11.8f, 0, 10}), false},
        {"past the right side", persp, Place({13, 0, 10}), true},
        {"past the left side", persp, Place({-13, 0, 10}), true},
        {"above", persp, Place({0, 7, 10}), true},
        {"below", persp, Place({0, -7, 10}), true},
        {"behind", persp, Place({0, 0, -3}), true},
        {"straddling the near plane", persp, Place({0, 0, 0.5f}), false},
        {"beyond the far plane", persp, Place({0, 0, 101}), true},
        {"straddling the far plane", persp, Place({0, 0, 100.2f}), false},
        // Long and thin above the view: standing, it reaches down into it; laid flat, it does not.
        {"post reaching down into the view", persp, Place({0, 9, 10}, {1, 8, 1}), false},
        {"post laid flat above the view", persp, Place({0, 9, 10}, {1, 8, 1}, {0, 0, 90}), true},
        {"orthographic ahead", ortho, Place({9, 4, 50}), false},
        {"orthographic beside", ortho, Place({11, 0, 50}), true},
        {"orthographic below", ortho, Place({0, -6, 50}), true},
        {"orthographic behind", ortho, Place({0, 0, -1}), true},
    };
    // A box counts as outside only when all of it is beyond a plane. At x 11.8 it begins at 11.3,
    // inside the 11.5 limit; at x 13 it begins at 12.5, past even the 12.1 limit at its far face,
    // depth 10.5. The standing post reaches down to 9 - 4 = 5, within 5.8, but laid flat only to
    // 8.5.
    for (const Case& c : cases) EXPECT_EQ(OutsideView(c.camera, c.toWorld, kUnit), c.outside) << c.what;
}

TEST_F(ViewCullingTest, ACulledBoxHasNoTriangleTheProjectionWouldDraw) {
    DrawList3D list;
    list.camera = CameraAt({1, 2, -3}, {15, 30, 0});
    const Mesh& box = *Mesh::Box();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-40.0f, 40.0f), size(0.2f, 12.0f), angle(0.0f, 360.0f);
    int culled = 0;
    for (int i = 0; i < 3000; ++i) {
        // The shift of 30 spreads the centres over z -10 to 70, so boxes fall behind, beside and
        // within the view.
        glm::mat4 toWorld = Place({pos(rng), pos(rng) * 0.5f, pos(rng) + 30},
                                  {size(rng), size(rng), size(rng)}, {angle(rng), angle(rng), angle(rng)});
        // Kept boxes are skipped, since keeping an invisible box is allowed; only a wrongly culled
        // one is an error.
        if (!OutsideView(list.camera, toWorld, BoundsOf(box.vertices))) continue;
        ++culled;
        list.triangles.clear();
        for (size_t t = 0; t + 2 < box.triangles.size(); t += 3) {
            Triangle3D tri;
            for (int k = 0; k < 3; ++k)
                tri.v[k].position = glm::vec3(toWorld * glm::vec4(box.vertices[box.triangles[t + k]], 1.0f));
            tri.twoSided = true;  // back faces too: culling must not lean on the back-face test
            list.triangles.push_back(tri);
        }
        std::vector<ScreenTriangle> screen;
        ProjectDrawList(list, screen);
        ASSERT_TRUE(screen.empty()) << "box " << i << " was culled but shows " << screen.size()
                                    << " triangles";
    }
    // Without this the test would pass even if OutsideView never reported a box as outside.
    EXPECT_GT(culled, 1000);
}

TEST_F(ViewCullingTest, MeshRenderersListNothingForACameraThatCannotSeeThem) {
    rt.SetScreenSize(100, 100);
    GameObject::Create("Ahead")->GetTransform().SetPosition({0, 0, 10});
    GameObject::Create("Behind")->GetTransform().SetPosition({0, 0, -10});
    // No mesh is set, so both use the default box of 12 triangles.
    for (const char* name : {"Ahead", "Behind"}) rt.FindRoot(name)->AddComponent<MeshRenderer>();
    GameObject* front = GameObject::Create("Front");
    front->AddComponent<Camera>()->SetDepth(0);
    GameObject* back = GameObject::Create("Back");
    // Turned half round, this camera looks along -Z and sees only the box at z -10, as Front sees
    // only the one at +10.
    back->GetTransform().SetEulerAngles({0, 180, 0});
    back->AddComponent<Camera>()->SetDepth(1);

    std::vector<DrawList3D> lists;
    SceneRenderer::BuildDrawLists(rt, 100, 100, lists);
    ASSERT_EQ(lists.size(), 2u);
    for (const DrawList3D& list : lists) {
        ASSERT_EQ(list.triangles.size(), 12u) << list.camera.name;  // one box
        float z = list.triangles[0].v[0].position.z;
        // Identifies the box by its side of the origin, choosing the sign by camera name so the
        // order of the lists doesn't matter.
        EXPECT_GT(list.camera.name == "Front" ? z : -z, 5) << list.camera.name;
    }
}

}  // namespace
