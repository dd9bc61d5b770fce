// Render components as templates carry them (meshes, materials, cameras, lights), particle
// emitters restarting on reactivation, trails, and the animator's clips, states and parameters.
#include <gtest/gtest.h>

#include "engine/core/ObjectTree.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/res/Resources.h"

using namespace eng;

namespace {

// Loads render components from inline JSON templates or builds them by hand, then checks both
// their state and the world-space triangles that SceneRenderer::BuildDrawLists collects from them.
// SetUp registers the component types before Build turns a template into live objects, and the
// tests then move time on through rt.Step or the animator's own Advance. Draw lists are rebuilt
// after a change to see its effect. The sprite tests also swap the store behind Resources for one
// in memory and put the file store back at their end, because that store is shared beyond the
// fixture.
class RenderComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterRenderComponents(); }
    // Returns null when the template doesn't parse into a tree, with the parser's message in the
    // test output. The check is an EXPECT because an ASSERT can't be used in a function that
    // returns a value, so callers that need the object assert on the result themselves.
    GameObject* Build(const char* json) {
        std::string error;
        auto tree = BuildTree(Json::parse(json), &error);
        EXPECT_TRUE(tree) << error;
        return tree ? GameObject::Attach(std::move(tree), nullptr) : nullptr;
    }
    // Constructed before SetUp and destroyed after the test, so each test starts with a scene of
    // its own. Objects from Build and GameObject::Create are never handed to it explicitly, yet
    // BuildDrawLists(rt, ...) finds them.
    Runtime rt;
};

TEST_F(RenderComponentsTest, TemplatesCarryMeshesMaterialsCamerasAndLights) {
    GameObject* root = Build(R"({"name": "Piece", "tag": "MainCamera", "components": [
        {"type": "Camera", "fieldOfView": 40, "clearFlags": 2, "backgroundColor": [0.1, 0.2, 0.3, 1],
         "depth": 3, "cullingMask": 6176, "targetTexture": 4, "targetWidth": 256, "targetHeight": 128},
        {"type": "Light", "lightType": 2, "color": [1, 0.5, 0, 1], "intensity": 1.4, "range": 6}],
      "children": [{"name": "Slab", "layer": 5, "position": [0, 0, 5], "components": [
        {"type": "MeshRenderer", "castShadows": false,
         "vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 1]], "triangles": [0, 1, 2], "uv": [[0, 0], [0, 1], [1, 1]],
         "material": {"color": [0.5, 0.5, 0.5, 1], "textureOffset": [0.25, 0], "textureScale": [2, 3],
                      "floats": {"_ShadowFalloff": 1.35}, "colors": {"_ShadowColor": [0, 0, 0, 0.5]},
                      "vectors": {"_ShadowPlane": [0, 1, 0, -7]}}}]}]})");
    ASSERT_TRUE(root);
    Camera* cam = Camera::Main();
    ASSERT_EQ(cam, root->GetComponent<Camera>());
    EXPECT_FLOAT_EQ(cam->FieldOfView(), 40);
    EXPECT_EQ(cam->ClearFlags(), CameraClearFlags::SolidColor);
    // 6176 is 4096 + 2048 + 32, that is bits 12, 11 and 5. Slab is on layer 5, so this mask lets
    // it into the draw list below.
    EXPECT_EQ(cam->CullingMask(), 6176);
    EXPECT_EQ(cam->TargetTexture(), 4);
    EXPECT_EQ(cam->PixelWidth(), 256);
    Light* light = root->GetComponent<Light>();
    EXPECT_EQ(light->Type(), LightType::Point);
    EXPECT_FLOAT_EQ(light->Intensity(), 1.4f);

    auto* mr = root->Find("Slab")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(mr);
    EXPECT_FALSE(mr->CastShadows());
    EXPECT_EQ(mr->GetMesh()->TriangleCount(), 1);
    const Material& m = mr->SharedMaterial();
    EXPECT_FLOAT_EQ(m.GetFloat("_ShadowFalloff"), 1.35f);
    EXPECT_EQ(m.GetColor("_ShadowColor"), glm::vec4(0, 0, 0, 0.5f));
    EXPECT_EQ(m.GetVector("_ShadowPlane"), glm::vec4(0, 1, 0, -7));
    // The template's "color" entry and the "_Color" property are the same value; the copy test
    // below relies on this when it writes one and reads the other.
    EXPECT_EQ(m.GetColor("_Color"), glm::vec4(0.5f, 0.5f, 0.5f, 1));

    // World triangles with the material's uv offset and scale applied.
    std::vector<DrawList3D> lists;
    SceneRenderer::BuildDrawLists(rt, 100, 100, lists);
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].triangles.size(), 1u);
    // The third vertex (1, 0, 1) moved by Slab's position (0, 0, 5); the root has no offset of its
    // own.
    EXPECT_EQ(lists[0].triangles[0].v[2].position, glm::vec3(1, 0, 6));
    // The vertex's uv (1, 1) times the scale (2, 3) plus the offset (0.25, 0). Adding the offset
    // before scaling would give 2.5 for u.
    EXPECT_EQ(lists[0].triangles[0].v[2].uv, glm::vec2(2.25f, 3));
    EXPECT_EQ(lists[0].lights.size(), 1u);

    // A copy has the same look and its own material.
    GameObject* copy = Instantiate(*root, nullptr);
    auto* mr2 = copy->Find("Slab")->GetComponent<MeshRenderer>();
    EXPECT_EQ(mr2->GetMesh()->TriangleCount(), 1);
    EXPECT_FLOAT_EQ(mr2->SharedMaterial().GetFloat("_ShadowFalloff"), 1.35f);
    EXPECT_EQ(mr2->SharedMaterial().mainTextureScale, glm::vec2(2, 3));
    // Writing through GetMaterial on the copy must not reach the original, which the next line
    // reads back through its shared material.
    mr2->GetMaterial().SetColor("_Color", glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(mr->SharedMaterial().color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(copy->GetComponent<Camera>()->TargetHeight(), 128);
}

TEST_F(RenderComponentsTest, AnOpaqueMaterialDrawsItsColourWhateverItsAlpha) {
    GameObject* root = Build(R"({"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}],
      "children": [{"name": "Solid", "position": [0, 0, 5], "components": [
          {"type": "MeshRenderer", "vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 1]], "triangles": [0, 1, 2],
           "material": {"color": [0.2, 0.6, 0.3, 1], "opaque": true}}]},
        {"name": "Glass", "position": [0, 0, 5], "components": [
          {"type": "MeshRenderer", "vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 1]], "triangles": [0, 1, 2],
           "material": {"color": [0.2, 0.6, 0.3, 1]}}]}]})");
    ASSERT_TRUE(root);
    // Alpha goes to 0 only after loading, since both templates say 1. The opaque flag therefore
    // has to act when the list is built, not when the material is read.
    for (const char* name : {"Solid", "Glass"})
        root->Find(name)->GetComponent<MeshRenderer>()->GetMaterial().SetColor("_Color",
                                                                               {0.2f, 0.6f, 0.3f, 0});
    EXPECT_TRUE(root->Find("Solid")->GetComponent<MeshRenderer>()->SharedMaterial().opaque);
    std::vector<DrawList3D> lists;
    SceneRenderer::BuildDrawLists(rt, 100, 100, lists);
    ASSERT_EQ(lists.size(), 1u);
    // Both triangles lie flat at the camera's own height and would be seen edge on, but the list
    // holds world triangles from before projection, so they still count.
    ASSERT_EQ(lists[0].triangles.size(), 2u);
    // The triangles come in the order of the children, Solid first and Glass second, and the
    // indices here depend on that.
    EXPECT_EQ(lists[0].triangles[0].v[0].color, glm::vec4(0.2f, 0.6f, 0.3f, 1));  // opaque: alpha 1
    EXPECT_EQ(lists[0].triangles[1].v[0].color.a, 0.0f);                          // see-through
}

TEST_F(RenderComponentsTest, BadMeshesAreRefusedWithAWarning) {
    // Must be in place before Build, as the warnings are logged while the template is being
    // loaded.
    LogCapture capture;
    GameObject* go = Build(R"({"name": "Bad", "components": [
        {"type": "MeshRenderer", "vertices": [[0, 0, 0]], "triangles": [0, 1, 2]},
        {"type": "MeshRenderer", "mesh": "Teapot"}]})");
    ASSERT_TRUE(go);
    auto renderers = go->GetComponents<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 2u);
    // A refused vertex list leaves an empty mesh rather than a null one. Index 1 and 2 have no
    // vertex here, as only one is given.
    EXPECT_EQ(renderers[0]->GetMesh()->TriangleCount(), 0);
    EXPECT_EQ(renderers[1]->GetMesh()->TriangleCount(), 12);  // keeps the default box
    EXPECT_TRUE(capture.Contains("names missing vertices"));
    EXPECT_TRUE(capture.Contains("unknown mesh \"Teapot\""));
}

TEST_F(RenderComponentsTest, SpritesAreQuadsSizedByTheirPicture) {
    // The picture table has to be stored before the template names the sprite, as the size and
    // placeholder colour come from it.
    Resources::UseMemoryStore().Put(
        "UIAtlas/sprites.json", R"({"UIAtlas/Common/money": {"w": 200, "h": 100, "color": [1, 0.8, 0, 1]}})");
    GameObject* go = Build(R"({"name": "Coin", "position": [0, 0, 10], "components": [
        {"type": "SpriteRenderer", "sprite": "UIAtlas/Common/money", "color": [1, 1, 1, 0.5]}]})");
    // The camera sits on the coin itself, so the quad is at depth 0 from it. The list is still
    // expected to hold both triangles.
    go->AddComponent<Camera>();
    go->GetTransform().SetLocalScale({2, 2, 2});
    auto* sr = go->GetComponent<SpriteRenderer>();
    // 200 x 100 pixels make 2 x 1 units, at 100 pixels a unit. The object's scale of 2 is already
    // set and is not part of this size.
    EXPECT_EQ(sr->Size(), glm::vec2(2, 1));
    std::vector<DrawList3D> lists;
    SceneRenderer::BuildDrawLists(rt, 100, 100, lists);
    ASSERT_EQ(lists[0].triangles.size(), 2u);
    const Triangle3D& t = lists[0].triangles[0];
    EXPECT_EQ(t.texture, -1);  // a placeholder: its colour, tinted
    EXPECT_TRUE(t.twoSided);
    // Channel by channel, the picture's (1, 0.8, 0, 1) times the renderer's (1, 1, 1, 0.5).
    EXPECT_EQ(t.v[0].color, glm::vec4(1, 0.8f, 0, 0.5f));
    // The 2 x 1 quad scaled by 2 is 4 x 2 and centred on the object, so its corners lie 2 across
    // and 1 up or down from (0, 0, 10).
    EXPECT_EQ(t.v[0].position, glm::vec3(-2, -1, 10));
    EXPECT_EQ(t.v[2].position, glm::vec3(2, 1, 10));
    sr->SetSprite("UIAtlas/Common/none");
    // The same vector is passed again: a rebuild replaces the old lists, otherwise the coin's two
    // triangles would still be in the first one.
    SceneRenderer::BuildDrawLists(rt, 100, 100, lists);
    EXPECT_TRUE(lists[0].triangles.empty());
    Resources::UseFileStore(Resources::DefaultAssetRoot());
}

TEST_F(RenderComponentsTest, SpriteFacingTheCameraLiesInEachCamerasPicturePlaneUprightInIt) {
    Resources::UseMemoryStore().Put("UIAtlas/sprites.json", R"({"UIAtlas/Mark": {"w": 200, "h": 100}})");
    // A mark above a car, turned on its own; scaled (2, 3) it is 4 x 3 units.
    GameObject* mark = Build(R"({"name": "Mark", "position": [-3, 5, -20], "rotation": [0, 90, 30],
        "scale": [2, 3, 1], "components": [{"type": "SpriteRenderer", "sprite": "UIAtlas/Mark",
        "faceCamera": true}]})");
    ASSERT_TRUE(mark->GetComponent<SpriteRenderer>()->FaceCamera());
    // The race camera's pose: high behind, looking down at 42 degrees, heading -135.
    GameObject* camObj = GameObject::Create("Cam");
    camObj->GetTransform().SetPosition({10, 25, -5});
    camObj->GetTransform().SetEulerAngles({42, 225, 0});
    Camera* cam = camObj->AddComponent<Camera>();
    std::vector<DrawList3D> lists;
    SceneRenderer::BuildDrawLists(rt, 100, 100, lists);
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].triangles.size(), 2u);
    const Transform& ct = camObj->GetTransform();
    const Triangle3D& t = lists[0].triangles[0];  // bottom left, top left, top right
    const glm::vec3 bl = t.v[0].position, tl = t.v[1].position, tr = t.v[2].position;
    // Compares by distance because the corners come out of rotations in float arithmetic and won't
    // match bit for bit.
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(tl - bl, ct.Up() * 3.0f));
    EXPECT_TRUE(near(tr - tl, ct.Right() * 4.0f));
    // These two are opposite corners, so their midpoint is the quad's centre, which must stay at
    // the object's position.
    EXPECT_TRUE(near((bl + tr) * 0.5f, glm::vec3(-3, 5, -20)));
    // The normal is the reverse of the camera's view direction, not the direction from the mark to
    // the camera; the quad is parallel to the picture plane even when off centre.
    EXPECT_TRUE(near(t.v[0].normal, -ct.Forward()));
    // On the picture: upright, the bottom edge level.
    const glm::vec3 br = tr + (bl - tl);
    // The first triangle has only three of the corners, so the bottom right one is completed as a
    // parallelogram.
    EXPECT_NEAR(cam->WorldToScreenPoint(bl).y, cam->WorldToScreenPoint(br).y, 1e-3f);
    EXPECT_GT(cam->WorldToScreenPoint(bl).y, cam->WorldToScreenPoint(tl).y);  // y grows downward

    // Without the flag the quad follows the object's own rotation.
    mark->GetComponent<SpriteRenderer>()->SetFaceCamera(false);
    SceneRenderer::BuildDrawLists(rt, 100, 100, lists);
    const glm::vec3 up = lists[0].triangles[0].v[1].position - lists[0].triangles[0].v[0].position;
    EXPECT_TRUE(near(up, mark->GetTransform().Up() * 3.0f));
    Resources::UseFileStore(Resources::DefaultAssetRoot());
}

TEST_F(RenderComponentsTest, ParticlesRestartWhenTheirObjectIsReactivated) {
    GameObject* fx = Build(R"({"name": "Puff", "components": [{"type": "ParticleEmitter", "duration": 1,
        "loop": false, "startLifetime": 0.5, "rateOverTime": 20, "burstCount": 5, "startSpeed": 4}]})");
    auto* pe = fx->GetComponent<ParticleEmitter>();
    ASSERT_TRUE(pe->IsPlaying());
    rt.Step(0.1f);
    // The burst of 5 plus 20 a second for 0.1 s, which is 2.
    EXPECT_EQ(pe->ParticleCount(), 5 + 2);
    // Two more seconds, well past the 1 s duration plus the 0.5 s lifetime of the last particle.
    for (int i = 0; i < 20; ++i) rt.Step(0.1f);
    EXPECT_FALSE(pe->IsAlive());  // played once and every particle died
    std::vector<glm::vec3> first;
    fx->SetActive(false);
    fx->SetActive(true);
    EXPECT_TRUE(pe->IsPlaying());
    rt.Step(0.1f);
    EXPECT_EQ(pe->ParticleCount(), 7);
    // Positions are copied out because the restart below replaces the particles.
    for (auto& p : pe->Particles()) first.push_back(p.position);
    // Hidden in the middle of the effect and shown again: it starts over, identically.
    fx->SetActive(false);
    fx->SetActive(true);
    // Reactivation clears the old particles at once, while the new burst appears only with the
    // next step.
    EXPECT_EQ(pe->ParticleCount(), 0);
    rt.Step(0.1f);
    ASSERT_EQ(pe->ParticleCount(), 7);
    // Exact equality is intended: a restart has to repeat whatever varies between particles, not
    // just their number.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(pe->Particles()[i].position, first[i]);

    // Two camera-facing triangles per particle.
    fx->AddComponent<Camera>();
    std::vector<DrawList3D> lists;
    SceneRenderer::BuildDrawLists(rt, 100, 100, lists);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].triangles.size(), 14u);
}

TEST_F(RenderComponentsTest, TrailsFollowAndFade) {
    GameObject* wheel = GameObject::Create("Wheel");
    auto* trail = wheel->AddComponent<TrailRenderer>();
    trail->SetTime(0.35f);
    GameObject* camObj = GameObject::Create("Cam");
    camObj->GetTransform().SetPosition({0, 10, 0});
    camObj->GetTransform().SetEulerAngles({90, 0, 0});
    camObj->AddComponent<Camera>();
    for (int i = 0; i < 5; ++i) {
        // One point per step, at z 0, -1, -2, -3 and -4. After the fifth step their ages are 0.4,
        // 0.3, 0.2, 0.1 and 0 s, so only the first is older than 0.35 s.
        wheel->GetTransform().SetPosition({0, 0, -float(i)});
        rt.Step(0.1f);
    }
    // Only the positions of the last 0.35 s remain.
    EXPECT_EQ(trail->PositionCount(), 4);
    std::vector<DrawList3D> lists;
    SceneRenderer::BuildDrawLists(rt, 100, 100, lists);
    // Four points make three segments of two triangles each.
    ASSERT_EQ(lists[0].triangles.size(), 6u);
    // Hiding clears it: shown again somewhere else, it starts there.
    wheel->SetActive(false);
    wheel->GetTransform().SetPosition({50, 0, 0});
    wheel->SetActive(true);
    EXPECT_EQ(trail->PositionCount(), 0);
    rt.Step(0.1f);
    // A single point, so no streak is drawn from the old place to the new one.
    EXPECT_EQ(trail->PositionCount(), 1);
}

// Two clips serve three states: "jump" plays at full speed in Animation01, which goes on to Idle,
// and at half speed in Slow, which names no next state. The clips move different properties of
// Body, so a value left by one is not overwritten by the other.
const char* kFigure =
    R"({"name": "Figure", "children": [{"name": "Body"}], "components": [{"type": "Animator",
    "defaultState": "Idle", "parameters": {"state": 0},
    "clips": [
      {"name": "idle", "length": 2, "loop": true,
       "curves": [{"path": "Body", "property": "position.y", "keys": [[0, 0], [1, 1], [2, 0]]}]},
      {"name": "jump", "length": 1, "loop": false,
       "curves": [{"path": "Body", "property": "scale.x", "keys": [[0, 1], [1, 3]]},
                  {"path": "", "property": "Light.intensity", "keys": [[0, 0], [1, 2]]}]}],
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Animation01", "clip": "jump", "next": "Idle"},
               {"name": "Slow", "clip": "jump", "speed": 0.5}],
    "transitions": [{"from": "", "to": "Animation01", "parameter": "state", "equals": 1}]},
    {"type": "Light", "intensity": 0}]})";

TEST_F(RenderComponentsTest, AnimatorPlaysLoopingAndOnceClips) {
    GameObject* fig = Build(kFigure);
    auto* anim = fig->GetComponent<Animator>();
    GameObject* body = fig->Find("Body");
    ASSERT_TRUE(anim && body);
    EXPECT_TRUE(anim->IsInitialized());
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_EQ(anim->Clips().size(), 2u);
    ASSERT_TRUE(anim->CurrentClip());
    EXPECT_EQ(anim->CurrentClip()->name, "idle");
    // Advance is called directly, so the times are exact and no frame step is involved. Half a
    // second lies midway between the keys 0 and 1.
    anim->Advance(0.5f);
    EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().y, 0.5f);
    anim->Advance(2.0f);  // loops: 2.5 s is 0.5 s into the clip
    EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().y, 0.5f);

    // A one-frame request through the parameter is seen at once, even when reset right after.
    anim->SetInteger("state", 1);
    anim->SetInteger("state", 0);
    // The transition is taken inside SetInteger itself. If it waited for the next Advance, the
    // parameter would already be 0 again and the request lost.
    EXPECT_EQ(anim->CurrentStateName(), "Animation01");
    anim->Advance(0.5f);
    // Halfway from 1 to 3 on the scale curve; the light's curve from 0 to 2 is likewise at 1.
    EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(fig->GetComponent<Light>()->Intensity(), 1.0f);  // a component field
    // 0.5 + 0.6 passes the clip's end at 1 s, so the curve is held at its last key, 3. Idle has no
    // scale curve, and the value stays after the change of state.
    anim->Advance(0.6f);  // played once: ends on its last values and goes on to "Idle"
    EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().x, 3.0f);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");

    // State and animator speeds multiply; speed 0 holds the pose.
    ASSERT_TRUE(anim->Play("Slow"));
    anim->SetSpeed(2);
    anim->Advance(0.25f);
    // 0.25 s times the animator's 2 times the state's 0.5.
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.25f);
    anim->SetSpeed(0);
    anim->Advance(1);
    // The clip is 1 s long, so normalized time equals state time here; the full second advanced at
    // speed 0 added nothing.
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.25f);
    // An unknown state returns false and leaves the current one playing.
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_EQ(anim->CurrentStateName(), "Slow");

    // Frames drive it with scaled time; re-enabling starts from the default state.
    anim->SetSpeed(1);
    fig->SetActive(false);
    fig->SetActive(true);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    // The runtime's step alone moves the animator here. Its 0.25 s lands a quarter of the way up
    // Idle's first curve segment.
    rt.Step(0.25f);
    EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().y, 0.25f);
}

}  // namespace
