/*
 * Pins down the order in which the engine calls a component, and the rules of hierarchy,
 * transforms and time that game code builds on. Probes append a word to a shared log in each
 * callback, and the tests compare that log with the expected sequence after creating, stepping,
 * switching or destroying objects. Created and enabled calls come straight from AddComponent or
 * SetActive, while start, update and late update need a Step. Destruction also waits for the Step,
 * so the tests look at handles both before and after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace eng;

namespace {

// Shared by all probes, so one list shows how the calls of different components interleave. It
// outlives a test, which is why the fixture clears it first.
std::vector<std::string> g_log;

struct Probe : Component {
    // Put in front of each entry. A test can set it only after AddComponent has returned, so the
    // created and enabled entries of a live object still read "p".
    std::string tag = "p";
    void OnCreated() override { g_log.push_back(tag + ":created"); }
    void OnEnabled() override { g_log.push_back(tag + ":enabled"); }
    void OnDisabled() override { g_log.push_back(tag + ":disabled"); }
    void OnStart() override { g_log.push_back(tag + ":start"); }
    void Update() override { g_log.push_back(tag + ":update"); }
    void LateUpdate() override { g_log.push_back(tag + ":late"); }
    void OnDestroyed() override { g_log.push_back(tag + ":destroyed"); }
    void OnApplicationPause(bool p) override { g_log.push_back(tag + (p ? ":paused" : ":resumed")); }
};

// Adds a second component from inside its own created call.
struct Spawner : Component {
    // The new probe goes through created and enabled before AddComponent returns, so its two
    // entries land between the two written here.
    void OnCreated() override {
        g_log.push_back("s:created");
        auto* p = GetGameObject().AddComponent<Probe>();
        (void)p;
        g_log.push_back("s:after-add");
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Runtime rt;
};

TEST_F(LifecycleTest, OrderOfCallsOverFramesAndDestroy) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Probe>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:created", "p:enabled"}));
    rt.Step(1 / 60.f);
    rt.Step(1 / 60.f);
    // Start runs once, in the first frame and ahead of that frame's update; the second frame adds
    // only update and late.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:created", "p:enabled", "p:start", "p:update", "p:late",
                                               "p:update", "p:late"}));
    g_log.clear();
    Ref<GameObject> ref(go);
    GameObject::Destroy(go);
    EXPECT_TRUE(ref);  // deferred to the end of the frame
    rt.Step(1 / 60.f);
    EXPECT_FALSE(ref);
    // The object still gets its whole last frame, and is disabled before it is destroyed.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:update", "p:late", "p:disabled", "p:destroyed"}));
}

TEST_F(LifecycleTest, ComponentAddedInsideCreatedRunsAtOnce) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Spawner>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"s:created", "p:created", "p:enabled", "s:after-add"}));
    rt.Step(0.016f);
    EXPECT_EQ(g_log.back(), "p:late");
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    // The child is active itself, but its parent is not, so adding the probe runs no callback yet.
    child->AddComponent<Probe>();
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:created", "p:enabled"}));
    parent->SetActive(false);
    EXPECT_EQ(g_log.back(), "p:disabled");
    rt.Step(0.016f);
    EXPECT_EQ(g_log.back(), "p:disabled");  // no start nor update while inactive
}

TEST_F(LifecycleTest, DestroyedParentTakesChildrenAndHandlesReadNull) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    auto* probe = child->AddComponent<Probe>();
    Ref<Probe> pref(probe);
    Ref<GameObject> cref(child);
    GameObject::Destroy(parent);
    rt.Step(0.016f);
    EXPECT_FALSE(pref);
    EXPECT_FALSE(cref);
    // The probe sat on the child, so a count of zero shows that the destroy went down the tree.
    EXPECT_EQ(rt.LiveComponentCount(), 0u);
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveComponentsOnly) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Probe>()->tag = "a";
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Probe>()->tag = "b";
    b->SetActive(false);
    // Drops the created, enabled and disabled entries, so that just the pause calls are compared.
    g_log.clear();
    rt.SendPause(true);
    rt.SendPause(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:paused", "a:resumed"}));
}

TEST(HierarchyTest, PathsSiblingsAndSearch) {
    Runtime rt;
    GameObject* root = GameObject::Create("UIRoot");
    GameObject* btns = GameObject::Create("btns", root);
    GameObject* a = GameObject::Create("btnSpeed (1)", btns);
    GameObject* b = GameObject::Create("btnShop", btns);
    GameObject* hidden = GameObject::Create("deep", b);
    hidden->SetActive(false);
    // Find takes a path below the object it is called on, whereas FindPath starts with the root's
    // own name. Spaces and brackets in a name are matched as they stand.
    EXPECT_EQ(root->Find("btns/btnSpeed (1)"), a);
    EXPECT_EQ(root->Find("btns/missing"), nullptr);
    EXPECT_EQ(rt.FindPath("UIRoot/btns/btnShop"), b);
    EXPECT_EQ(b->SiblingIndex(), 1);
    // Moving the first of two children to the end shifts the other down, so their indices 0 and 1
    // swap.
    a->SetAsLastSibling();
    EXPECT_EQ(a->SiblingIndex(), 1);
    EXPECT_EQ(btns->Child(0), b);
    // Inactive objects are passed over unless the second argument asks for them.
    EXPECT_EQ(root->FindInDescendants("deep"), nullptr);
    EXPECT_EQ(root->FindInDescendants("deep", true), hidden);
    EXPECT_EQ(hidden->Path(), "UIRoot/btns/btnShop/deep");
}

TEST(HierarchyTest, SetParentKeepsWorldPoseOrLocalValues) {
    Runtime rt;
    GameObject* p = GameObject::Create("P");
    p->GetTransform().SetPosition({10, 0, 0});
    p->GetTransform().SetEulerAngles({0, 90, 0});
    GameObject* c = GameObject::Create("C");
    c->GetTransform().SetPosition({10, 0, 5});
    // With true the world position stays at (10, 0, 5) and the local values are worked out anew;
    // with false, as for D below, the local values stay and the world position follows the parent.
    c->SetParent(p, true);
    glm::vec3 w = c->GetTransform().Position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.z, 5, 1e-4);
    GameObject* d = GameObject::Create("D");
    d->GetTransform().SetLocalPosition({0, 0, 1});
    d->SetParent(p, false);
    w = d->GetTransform().Position();  // yaw 90 turns +Z into +X
    EXPECT_NEAR(w.x, 11, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
}

TEST(TransformTest, EulerConventions) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}},    {{0, 90, 0}, {1, 0, 0}},  {{0, 180, 0}, {0, 0, -1}},
        {{0, 270, 0}, {-1, 0, 0}}, {{90, 0, 0}, {0, -1, 0}},  // positive pitch looks down
    };
    for (const auto& c : cases) {
        glm::vec3 f = QuatFromEuler(c.euler) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(f.x, c.forward.x, 1e-5);
        EXPECT_NEAR(f.y, c.forward.y, 1e-5);
        EXPECT_NEAR(f.z, c.forward.z, 1e-5);
    }
    // Angles come back in positive degrees, so the roll of -10 reads as 350.
    glm::vec3 back = EulerFromQuat(QuatFromEuler({30, 200, -10}));
    EXPECT_NEAR(back.x, 30, 1e-3);
    EXPECT_NEAR(back.y, 200, 1e-3);
    EXPECT_NEAR(back.z, 350, 1e-3);
    glm::vec3 look = EulerFromQuat(LookRotation({-1, 0, 0}));
    EXPECT_NEAR(look.y, 270, 1e-3);
}

TEST(TimeTest, TimeScaleZeroFreezesScaledTime) {
    Runtime rt;
    rt.Step(0.5f);
    rt.SetTimeScale(0);
    // The second half second counts on the real clock only: scaled time stays at 0.5 while real
    // time reaches 1.0. The frame is counted all the same.
    rt.Step(0.5f);
    EXPECT_DOUBLE_EQ(rt.GetTime().time, 0.5);
    EXPECT_DOUBLE_EQ(rt.GetTime().realTime, 1.0);
    EXPECT_EQ(rt.GetTime().frameCount, 2u);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
}

}  // namespace
