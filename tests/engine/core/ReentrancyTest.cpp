// Callbacks that change the world while the engine is walking it: activity flipped inside
// enable/disable calls, objects created or moved during a destroy, scene loads from an update
// or a routine, copies made while a sibling is on its way out. Run under ASan as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

using namespace eng;

namespace {

// Entries of all probes in call order; the fixture empties it before each test.
std::vector<std::string> g_log;

struct Probe : Component {
    std::string tag = "p";
    void OnCreated() override { g_log.push_back(tag + ":created"); }
    void OnEnabled() override { g_log.push_back(tag + ":enabled"); }
    void OnDisabled() override { g_log.push_back(tag + ":disabled"); }
    void Update() override { g_log.push_back(tag + ":update"); }
    void OnDestroyed() override { g_log.push_back(tag + ":destroyed"); }
};

// Exact match on the whole entry, tag included, so "p:created" does not count "late:created".
int Count(const std::string& entry) {
    return int(std::count(g_log.begin(), g_log.end(), entry));
}

// Turns its object back on from inside its own disable call, once.
struct Reactivator : Component {
    // Only the first disable is answered; later ones leave the object off.
    bool done = false;
    void OnDisabled() override {
        if (done) return;
        done = true;
        GetGameObject().SetActive(true);
    }
};

// Turns its object off from inside its own created call.
struct SelfDeactivator : Component {
    void OnCreated() override { GetGameObject().SetActive(false); }
};

// Creates a child (with a probe) under its parent while being destroyed.
struct SpawnOnDestroy : Component {
    void OnDestroyed() override {
        // The parent is itself being destroyed at this point, so its list of children grows while
        // the engine is taking it down.
        GameObject* late = GameObject::Create("late", GetGameObject().Parent());
        late->AddComponent<Probe>()->tag = "late";
    }
};

// Moves its object to the scene root while being disabled.
struct LeaveOnDisable : Component {
    // Takes the object out of its parent's child list in the middle of the walk over that list.
    void OnDisabled() override { GetGameObject().SetParent(nullptr); }
};

class ReentrancyTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Runtime rt;
};

// SetActive(false) reaches the reactivator, whose SetActive(true) runs before the outer call has
// returned. The nested, later request has to win for the whole tree: neither the second component
// nor the one on the child may be left disabled when the outer call finishes.
TEST_F(ReentrancyTest, ReactivatingInsideDisableLeavesEveryComponentEnabled) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Reactivator>();
    auto* probe = go->AddComponent<Probe>();
    GameObject* child = GameObject::Create("child", go);
    auto* childProbe = child->AddComponent<Probe>();
    go->SetActive(false);
    EXPECT_TRUE(go->ActiveInHierarchy());
    EXPECT_TRUE(probe->IsActiveAndEnabled());
    EXPECT_TRUE(childProbe->IsActiveAndEnabled());
}

TEST_F(ReentrancyTest, NoCreatedCallOnceACallbackDeactivatedTheObject) {
    // Covers both ways into the lifecycle: attaching an active tree, and activating one that was
    // attached inactive. The deactivator comes before the probe in both, so the object is already
    // off when the probe's turn comes.
    for (bool viaActivation : {false, true}) {
        g_log.clear();
        auto tree = GameObject::CreateDetached("T");
        if (viaActivation) tree->SetActive(false);
        tree->AddComponent<SelfDeactivator>();
        tree->AddComponent<Probe>();
        GameObject* go = GameObject::Attach(std::move(tree), nullptr);
        if (viaActivation) go->SetActive(true);
        EXPECT_FALSE(go->ActiveInHierarchy());
        EXPECT_EQ(Count("p:created"), 0) << viaActivation;
        // Clears the object away, so the second pass starts from an empty world.
        GameObject::Destroy(go);
        rt.Step(0.016f);
    }
}

TEST_F(ReentrancyTest, ChildCreatedDuringParentDestroyIsDestroyedToo) {
    GameObject* parent = GameObject::Create("P");
    for (int i = 0; i < 3; ++i)
        GameObject::Create("c" + std::to_string(i), parent)->AddComponent<SpawnOnDestroy>();
    const size_t before = rt.LiveComponentCount();
    GameObject::Destroy(parent);
    rt.Step(0.016f);
    // Each late probe is announced as "p:created" and only then renamed, while its destroy entry
    // carries the new tag.
    EXPECT_EQ(Count("p:created"), 3);  // the tag is set after AddComponent returns
    EXPECT_EQ(Count("late:destroyed"), 3);
    // The three spawners are gone and the three late probes must not have taken their place; had
    // they stayed alive, the count would equal the one taken before.
    EXPECT_EQ(rt.LiveComponentCount(), before - 3);
    rt.Step(0.016f);  // no component of the gone tree is left in the frame loop
}

// The first child removes itself from the list during the walk, which moves the next one into its
// place. A walk that simply went on to the next index would pass over c1. Each child, the leaver
// included, must be destroyed exactly once.
TEST_F(ReentrancyTest, ChildLeavingDuringParentDestroyDoesNotSkipSiblings) {
    GameObject* parent = GameObject::Create("P");
    std::vector<Ref<GameObject>> kids;
    for (int i = 0; i < 3; ++i) {
        GameObject* c = GameObject::Create("c" + std::to_string(i), parent);
        if (i == 0) c->AddComponent<LeaveOnDisable>();
        c->AddComponent<Probe>()->tag = "c" + std::to_string(i);
        // Handles rather than plain pointers, because they are read after the objects are gone.
        kids.emplace_back(c);
    }
    GameObject::Destroy(parent);
    rt.Step(0.016f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Count("c" + std::to_string(i) + ":destroyed"), 1) << i;
    for (auto& k : kids) EXPECT_FALSE(k);
    EXPECT_EQ(rt.LiveComponentCount(), 0u);
    rt.Step(0.016f);
}

TEST_F(ReentrancyTest, ChildMovedOutOfADestroyedParentGoesWithIt) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Probe>();
    Ref<GameObject> ref(child);
    GameObject::Destroy(parent);
    // The move falls between the Destroy call and the end of the frame, when the parent is still
    // whole. The child was condemned with its parent at the call, so a new place in the scene does
    // not save it.
    child->SetParent(nullptr);
    rt.Step(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Count("p:destroyed"), 1);
}

TEST_F(ReentrancyTest, DetachedChildMovedToTheRootGoesLive) {
    auto tree = GameObject::CreateDetached("T");
    // Attaching to a detached parent leaves the child detached as well; the move to the root below
    // brings it into the running world and takes it out of the tree's ownership.
    GameObject* child = GameObject::Attach(GameObject::CreateDetached("c"), tree.get());
    child->AddComponent<Probe>();
    child->SetParent(nullptr);
    EXPECT_EQ(rt.FindRoot("c"), child);
    EXPECT_EQ(tree->ChildCount(), 0);
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_EQ(Count("p:created"), 1);
}

// Switches its object off and on again from inside its own disable call (a refresh).
struct Refresher : Component {
    void OnDisabled() override {
        GetGameObject().SetActive(false);
        GetGameObject().SetActive(true);
    }
};

// The refresher asks for the object to be on again while it is being taken down. The probe's log
// must show one disable followed by the destroy, with no second "p:enabled" in between. The single
// update is there because a destroyed object still runs until the end of its frame.
TEST_F(ReentrancyTest, NothingIsEnabledAgainAfterItsDestroyCall) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    go->AddComponent<Refresher>();
    GameObject::Destroy(go);
    rt.Step(0.016f);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"p:created", "p:enabled", "p:update", "p:disabled", "p:destroyed"}));
}

TEST_F(ReentrancyTest, LiveObjectIsNotMovedIntoADetachedTree) {
    LogCapture capture;
    GameObject* go = GameObject::Create("live");
    go->AddComponent<Probe>();
    auto tree = GameObject::CreateDetached("T");
    // Refused with a log message. Otherwise the live object would belong to the detached tree and
    // go away with the reset below, while here it must still get its update.
    go->SetParent(tree.get());
    EXPECT_EQ(rt.FindRoot("live"), go);
    EXPECT_EQ(tree->ChildCount(), 0);
    EXPECT_TRUE(capture.Contains("SetParent"));
    tree.reset();
    rt.Step(0.016f);
    EXPECT_EQ(Count("p:update"), 1);
}

// Loads another scene from its update (the first frame only).
struct UpdateLoader : Component {
    void Update() override {
        // The frame number is already 1 during the updates of the first step.
        if (Time::FrameCount() == 1) Runtime::Current()->LoadScene("B");
    }
};

// The frame loop holds keep, the loader, four old probes and keep2 when the loader's update swaps
// the scene. Five components leave the middle of that list and six new ones arrive during the
// walk. The old ones must not be updated after their destruction, the new ones wait for the next
// frame, and keep2 must be neither skipped nor updated twice.
TEST_F(ReentrancyTest, SceneLoadFromAnUpdateKeepsTheFrameLoopSound) {
    rt.RegisterScene("A", [](Runtime&) {
        GameObject::Create("loader")->AddComponent<UpdateLoader>();
        for (int i = 0; i < 4; ++i) GameObject::Create("old")->AddComponent<Probe>()->tag = "old";
    });
    rt.RegisterScene("B", [](Runtime&) {
        for (int i = 0; i < 6; ++i) GameObject::Create("new")->AddComponent<Probe>()->tag = "new";
    });
    // Survivors on both sides of the loader in the frame loop's order.
    auto keeper = [](const char* tag) {
        GameObject* k = GameObject::Create(tag);
        // Without this mark the object would go with the scene when the next one loads.
        k->SetSurvivesSceneLoad(true);
        k->AddComponent<Probe>()->tag = tag;
    };
    keeper("keep");
    rt.LoadScene("A");
    keeper("keep2");
    rt.Step(0.016f);
    EXPECT_EQ(Count("old:update"), 0);
    EXPECT_EQ(Count("old:destroyed"), 4);
    EXPECT_EQ(Count("new:update"), 0);  // not started yet
    EXPECT_EQ(Count("keep:update"), 1);
    EXPECT_EQ(Count("keep2:update"), 1);
    rt.Step(0.016f);
    EXPECT_EQ(Count("new:update"), 6);
    EXPECT_EQ(Count("keep:update"), 2);
    EXPECT_EQ(Count("keep2:update"), 2);
}

Routine LoadSceneSoon(Runtime* rt, int* after) {
    co_await NextFrame{};
    // Destroys the component this routine runs on while its body is still executing, so the
    // routine's own state has to last at least until the next co_await.
    rt->LoadScene("Empty");
    co_await NextFrame{};
    ++*after;  // never reached: the host is gone
}

Routine CountTicks(int* ticks) {
    for (;;) {
        ++*ticks;
        // A wait of zero seconds still gives up control until the next pass, so the loop adds one
        // tick per frame and does not spin.
        co_await WaitSeconds{0.0f};
    }
}

struct Restarter : Component {
    int* ticks = nullptr;
    Routine Restart() {
        co_await NextFrame{};
        // This also stops the routine that is making the call. Its body is running, not waiting,
        // so it still goes on to start the two new ones.
        StopAllRoutines();
        StartRoutine(CountTicks(ticks));
        StartRoutine(CountTicks(ticks));
    }
};

// The load happens in the first step, inside the pass over routines. It takes away the host of the
// running routine, that host's second routine and another object with a routine of its own. The
// second step shows that the pass has nothing stale left to resume.
TEST_F(ReentrancyTest, RoutineMayUnloadItsOwnHost) {
    rt.RegisterScene("Empty", [](Runtime&) {});
    int after = 0;
    auto* host = GameObject::Create("host")->AddComponent<Probe>();
    GameObject::Create("other")->AddComponent<Probe>()->StartRoutine(CountTicks(&after));
    after = 0;
    host->StartRoutine(LoadSceneSoon(&rt, &after));
    host->StartRoutine(CountTicks(&after));  // a second routine on the same host
    after = 0;
    rt.Step(0.016f);
    rt.Step(0.016f);
    EXPECT_EQ(rt.Roots().size(), 0u);
    EXPECT_EQ(rt.LiveComponentCount(), 0u);
}

TEST_F(ReentrancyTest, RoutinesStartedByARoutineWaitForTheNextPass) {
    int ticks = 0;
    auto* r = GameObject::Create("r")->AddComponent<Restarter>();
    r->ticks = &ticks;
    r->StartRoutine(r->Restart());
    r->StartRoutine(CountTicks(&ticks));
    r->StartRoutine(CountTicks(&ticks));
    // Both counters have ticked once at their start; the reset leaves only the ticks made during
    // the steps.
    ticks = 0;
    // Restart was started first, so it resumes before the two old counters and stops them before
    // they can tick. The two new ones give 2; resuming them in this same pass as well would give
    // 4.
    rt.Step(0.016f);
    EXPECT_EQ(ticks, 2);  // each new routine ran once, at its start
    rt.Step(0.016f);
    EXPECT_EQ(ticks, 4);
}

// Unloads the scene from inside its own destroy call.
struct LoadOnDestroy : Component {
    void OnDestroyed() override { Runtime::Current()->LoadScene("Empty"); }
};

TEST_F(ReentrancyTest, SceneLoadFromADestroyCall) {
    rt.RegisterScene("Empty", [](Runtime&) {});
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    auto* c = go->AddComponent<LoadOnDestroy>();
    go->AddComponent<Probe>();
    // Destroys the one component, not its object. Its destroy call then loads the empty scene,
    // which takes down the object and the probes on either side of it, each of them once.
    GameObject::Destroy(c);
    rt.Step(0.016f);
    EXPECT_EQ(rt.Roots().size(), 0u);
    EXPECT_EQ(Count("p:destroyed"), 2);
    rt.Step(0.016f);
}

// Destroying the older runtime first must leave the newer one current. When that goes too, the
// choice must fall back past the dead one to whatever was current before the test.
TEST(RuntimeTest, CurrentNeverNamesADestroyedRuntime) {
    Runtime* outer = Runtime::Current();
    auto a = std::make_unique<Runtime>();
    auto b = std::make_unique<Runtime>();
    a.reset();  // out of creation order
    EXPECT_EQ(Runtime::Current(), b.get());
    b.reset();
    EXPECT_EQ(Runtime::Current(), outer);
    auto c = std::make_unique<Runtime>();
    auto d = std::make_unique<Runtime>();
    d.reset();
    EXPECT_EQ(Runtime::Current(), c.get());
}

// Holds a reference and records where it stood when it was created.
struct Pointer : Component {
    Ref<GameObject> target;
    glm::vec3 createdAt{0.0f};
    void OnCreated() override { createdAt = GetTransform().Position(); }
    // Only target is archived. The recorded position is left out, so in a copy it comes from the
    // copy's own created call.
    void Serialize(Archive& ar) override {
        Component::Serialize(ar);
        ar("target", target);
    }
};

class CopyTest : public ReentrancyTest {
protected:
    void SetUp() override {
        ReentrancyTest::SetUp();
        // Gives the type a name in the registry, as the copy tests need the component to be made
        // anew on the copied object.
        ComponentRegistry::Instance().Add<Pointer>("ReentrancyPointer");
    }
};

TEST_F(CopyTest, ReferencesSurviveASiblingOnItsWayOut) {
    GameObject* root = GameObject::Create("R");
    GameObject* a = GameObject::Create("A", root);
    GameObject* b = GameObject::Create("B", root);
    GameObject::Create("C", b);
    auto* p = root->AddComponent<Pointer>();
    p->target = b->Find("C");
    // Destroy is deferred, so A is still the first child when the copy is made. If the copy leaves
    // A out, B moves from index 1 to 0, and a reference matched by position alone would miss C.
    GameObject::Destroy(a);
    GameObject* copy = Instantiate(*root, nullptr);
    ASSERT_NE(copy, nullptr);
    auto* cp = copy->GetComponent<Pointer>();
    ASSERT_NE(cp, nullptr);
    ASSERT_TRUE(cp->target);
    EXPECT_EQ(cp->target->Path(), "R/B/C");
    // The path reads the same in the original tree, so this is the check that the reference was
    // turned to the copy's own C.
    EXPECT_TRUE(cp->target->IsChildOf(copy));
}

TEST_F(CopyTest, CopyUnderAParentIsInPlaceBeforeItsLifecycleRuns) {
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    GameObject* original = GameObject::Create("orig");
    original->GetTransform().SetLocalPosition({1, 2, 3});
    original->AddComponent<Pointer>();
    // True keeps the world pose. Taking the local values as they are would put the copy at (13, 2,
    // -1), because the parent's yaw turns +Z into +X and +X into -Z. The position seen in the
    // created call shows that the pose was settled before any callback ran.
    GameObject* copy = Instantiate(*original, parent, true);
    ASSERT_NE(copy, nullptr);
    glm::vec3 seen = copy->GetComponent<Pointer>()->createdAt;
    EXPECT_NEAR(seen.x, 1, 1e-4);
    EXPECT_NEAR(seen.y, 2, 1e-4);
    EXPECT_NEAR(seen.z, 3, 1e-4);
    glm::vec3 now = copy->GetTransform().Position();
    EXPECT_NEAR(glm::length(now - glm::vec3(1, 2, 3)), 0, 1e-4);
    // The world size stays too, as with SetParent keeping the world pose.
    parent->GetTransform().SetLocalScale({2, 2, 2});
    original->GetTransform().SetLocalScale({3, 3, 3});
    // The parent doubles sizes, so the copy needs a local scale of 1.5 to keep its world scale of
    // 3.
    GameObject* big = Instantiate(*original, parent, true);
    EXPECT_NEAR(glm::length(big->GetTransform().LossyScale() - glm::vec3(3, 3, 3)), 0, 1e-4);
    // Here the local scale of 3 is kept, and the parent makes it 6.
    GameObject* plain = Instantiate(*original, parent, false);
    EXPECT_NEAR(glm::length(plain->GetTransform().LossyScale() - glm::vec3(6, 6, 6)), 0, 1e-4);
}

TEST(ObjectTreeTest, WrongFieldTypesAreAnErrorNotAThrow) {
    LogCapture capture;
    // All three texts are valid JSON with a value of the wrong type. In the last one the bad value
    // sits in a child, and that is enough to refuse the whole tree.
    for (const char* text :
         {R"({"name": 5})", R"({"position": ["a", 0, 0]})", R"({"children": [{"active": "no"}]})"}) {
        std::string error;
        std::unique_ptr<GameObject> tree;
        EXPECT_NO_THROW(tree = BuildTree(Json::parse(text), &error)) << text;
        EXPECT_EQ(tree, nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
