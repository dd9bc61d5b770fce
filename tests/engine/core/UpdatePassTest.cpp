// The update and late-update passes call only components that have the call, in the order they
// joined the world, and stay right while callbacks add, enable, disable and destroy components
// and (de)activate objects in the middle of a pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace eng;

namespace {

constexpr float kDt = 1 / 60.f;

std::vector<std::string> g_log;

struct Ticker : Component {
    std::string tag;
    std::function<void(Ticker&)> onUpdate;
    void Update() override {
        g_log.push_back(tag);
        if (onUpdate) onUpdate(*this);
    }
};

struct LateOnly : Component {
    std::string tag;
    void LateUpdate() override { g_log.push_back(tag + ":late"); }
};

struct Quiet : Component {};
// Shares a base without the call, so learning that Quiet has none must not silence this one.
struct LoudQuiet : Quiet {
    void Update() override { g_log.push_back("loud"); }
};

Ticker* AddTicker(GameObject* go, std::string tag) {
    auto* t = go->AddComponent<Ticker>();
    t->tag = std::move(tag);
    return t;
}

class UpdatePassTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    std::vector<std::string> Frame() {
        g_log.clear();
        rt.Step(kDt);
        return g_log;
    }
    Runtime rt;
};

using Log = std::vector<std::string>;

TEST_F(UpdatePassTest, OrderIsJoiningOrderThroughDisableAndDeactivate) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Ticker* a1 = AddTicker(a, "a1");
    b->AddComponent<Quiet>();
    AddTicker(b, "b1");
    Ticker* a2 = AddTicker(a, "a2");
    GameObject* child = GameObject::Create("C", b);
    AddTicker(child, "c1");
    rt.Step(kDt);  // starts
    EXPECT_EQ(Frame(), (Log{"a1", "b1", "a2", "c1"}));

    // Coming back keeps the old place, not the end of the line.
    a1->SetEnabled(false);
    EXPECT_EQ(Frame(), (Log{"b1", "a2", "c1"}));
    a1->SetEnabled(true);
    b->SetActive(false);
    EXPECT_EQ(Frame(), (Log{"a1", "a2"}));
    b->SetActive(true);
    EXPECT_EQ(Frame(), (Log{"a1", "b1", "a2", "c1"}));

    GameObject::Destroy(a2);
    GameObject::Destroy(child);
    EXPECT_EQ(Frame(), (Log{"a1", "b1", "a2", "c1"}));  // destroys wait for the frame's end
    EXPECT_EQ(Frame(), (Log{"a1", "b1"}));
    EXPECT_EQ(rt.LiveComponentCount(), 3u);
}

TEST_F(UpdatePassTest, OnlyTypesWithTheCallAreCalled) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Quiet>();
    auto* late = go->AddComponent<LateOnly>();
    late->tag = "l";
    go->AddComponent<LoudQuiet>();
    rt.Step(kDt);
    EXPECT_EQ(Frame(), (Log{"loud", "l:late"}));
    // Instances made after the types were learnt behave the same.
    GameObject* more = GameObject::Create("B");
    more->AddComponent<LoudQuiet>();
    more->AddComponent<Quiet>();
    auto* late2 = more->AddComponent<LateOnly>();
    late2->tag = "l2";
    rt.Step(kDt);
    EXPECT_EQ(Frame(), (Log{"loud", "loud", "l:late", "l2:late"}));
}

TEST_F(UpdatePassTest, ChangesMadeDuringThePass) {
    GameObject* go = GameObject::Create("A");
    Ticker* t0 = AddTicker(go, "t0");
    Ticker* t1 = AddTicker(go, "t1");
    Ticker* t2 = AddTicker(go, "t2");
    Ticker* t3 = AddTicker(go, "t3");
    Ticker* t4 = AddTicker(go, "t4");
    rt.Step(kDt);
    t4->SetEnabled(false);
    t0->SetEnabled(false);
    t1->onUpdate = [&](Ticker&) {
        t0->SetEnabled(true);  // already passed: next frame
        t2->SetEnabled(false);
        t4->SetEnabled(true);  // still ahead and started: this frame
        AddTicker(go, "new");  // joined during the pass: starts next frame
    };
    t3->onUpdate = [&](Ticker& self) {
        self.SetEnabled(false);  // no late update either
        t2->SetEnabled(true);    // passed while disabled: next frame
    };
    EXPECT_EQ(Frame(), (Log{"t1", "t3", "t4"}));
    t1->onUpdate = nullptr;
    t3->onUpdate = nullptr;
    t3->SetEnabled(true);
    EXPECT_EQ(Frame(), (Log{"t0", "t1", "t2", "t3", "t4", "new"}));
}

TEST_F(UpdatePassTest, DestroyAndSceneLoadDuringThePass) {
    rt.RegisterScene("Next", [](Runtime&) { AddTicker(GameObject::Create("N"), "n"); });
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Ticker* a1 = AddTicker(a, "a1");
    AddTicker(b, "b1");
    rt.Step(kDt);
    a1->onUpdate = [&](Ticker&) { rt.LoadScene("Next"); };  // frees b1 (and a1) at once
    EXPECT_EQ(Frame(), (Log{"a1"}));
    EXPECT_EQ(Frame(), (Log{"n"}));
    EXPECT_EQ(rt.LiveComponentCount(), 1u);
}

// Random changes from inside updates, checked against what every pass must satisfy: calls go
// in joining order, each component at most once, only while active and enabled and started,
// and a component left alone during the pass that was running before it is called.
TEST_F(UpdatePassTest, RandomChangesInsideUpdatesKeepThePassRight) {
    struct Fuzz : Component {
        int id = 0;
        std::function<void(Fuzz&)> act;
        void Update() override {
            g_log.push_back(std::to_string(id));
            if (act) act(*this);
        }
    };
    std::mt19937 rng(1234);
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Fuzz>> comps;
    int nextId = 0;
    auto add = [&](GameObject* go) {
        auto* f = go->AddComponent<Fuzz>();
        f->id = nextId++;
        comps.emplace_back(f);
        return f;
    };
    for (int i = 0; i < 20; ++i) {
        GameObject* parent = (i % 3 == 2 && objects[size_t(i - 1)]) ? objects[size_t(i - 1)].Get() : nullptr;
        GameObject* go = GameObject::Create("o" + std::to_string(i), parent);
        objects.emplace_back(go);
        for (int k = 0; k < 3; ++k) add(go);
    }
    std::vector<int> touched;
    auto pick = [&]() -> Fuzz* { return comps[rng() % comps.size()].Get(); };
    auto act = [&](Fuzz&) {
        switch (rng() % 6) {
            case 0:
                if (Fuzz* f = pick()) {
                    f->SetEnabled(!f->IsEnabled());
                    touched.push_back(f->id);
                }
                break;
            case 1:
                if (GameObject* go = objects[rng() % objects.size()].Get()) {
                    go->SetActive(!go->ActiveSelf());
                    for (auto* f : go->GetComponentsInChildren<Fuzz>(true)) touched.push_back(f->id);
                }
                break;
            case 2:
                if (GameObject* go = objects[rng() % objects.size()].Get()) add(go);
                break;
            case 3:
                if (Fuzz* f = pick()) GameObject::Destroy(f);
                break;
            default:
                break;
        }
    };
    for (int frame = 0; frame < 200; ++frame) {
        for (auto& r : comps)
            if (Fuzz* f = r.Get()) f->act = act;
        std::vector<int> runningBefore;
        for (auto& r : comps)
            if (Fuzz* f = r.Get(); f && f->IsActiveAndEnabled()) runningBefore.push_back(f->id);
        touched.clear();
        g_log.clear();
        const int joinedBefore = nextId;
        rt.Step(kDt);
        std::vector<int> called;
        for (auto& s : g_log) called.push_back(std::stoi(s));
        for (size_t i = 1; i < called.size(); ++i) ASSERT_LT(called[i - 1], called[i]) << "frame " << frame;
        for (int id : called) ASSERT_LT(id, joinedBefore);
        for (int id : runningBefore) {
            if (std::find(touched.begin(), touched.end(), id) != touched.end()) continue;
            if (frame == 0) continue;  // the first frame starts everything
            ASSERT_NE(std::find(called.begin(), called.end(), id), called.end())
                << "frame " << frame << " skipped " << id;
        }
    }
}

}  // namespace
