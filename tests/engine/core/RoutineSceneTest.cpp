/*
 * Follows routines through their waits and scenes through their loading, one hand-fed frame at a
 * time. A host component writes a word to its log at each stage of a routine, so the last entry
 * tells which wait it has reached. The tests switch the time scale between waits to tell the
 * scaled clock from the real one, and end routines through their host. The scene tests step an
 * asynchronous load until it reports that it is done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace eng;

namespace {

struct Host : Component {
    std::vector<std::string> log;
    bool flag = false;

    // Passes through each kind of wait in turn, with a log entry after each one. The order
    // matters, since the clock test changes the time scale to suit the wait that is pending.
    Routine Waits() {
        log.push_back("begin");
        co_await NextFrame{};
        log.push_back("frame");
        co_await WaitSeconds{1.0f};
        log.push_back("scaled");
        co_await WaitRealSeconds{1.0f};
        log.push_back("real");
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("until");
        // The parent stays suspended until the child routine has run to its end.
        co_await Child();
        log.push_back("end");
    }
    Routine Child() {
        log.push_back("child");
        co_await NextFrame{};
        log.push_back("child-end");
    }
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
};

void StepN(Runtime& rt, int n, float dt) {
    for (int i = 0; i < n; ++i) rt.Step(dt);
}

TEST(RoutineTest, WaitsOnEachClock) {
    Runtime rt;
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    auto handle = h->StartRoutine(h->Waits());
    EXPECT_EQ(h->log, (std::vector<std::string>{"begin"}));  // runs at once to its first wait
    rt.Step(0.1f);
    EXPECT_EQ(h->log.back(), "frame");
    rt.SetTimeScale(0.0f);
    StepN(rt, 20, 0.1f);  // scaled time frozen
    EXPECT_EQ(h->log.back(), "frame");
    rt.SetTimeScale(1.0f);
    // Ten steps of 0.1 s make up the one scaled second; the 20 frozen steps before them counted
    // for nothing.
    StepN(rt, 10, 0.1f);
    EXPECT_EQ(h->log.back(), "scaled");
    rt.SetTimeScale(0.0f);
    StepN(rt, 10, 0.1f);  // real time goes on
    EXPECT_EQ(h->log.back(), "real");
    rt.SetTimeScale(1.0f);
    // No clock ends this wait: it goes on until the flag is set.
    StepN(rt, 3, 0.1f);
    EXPECT_EQ(h->log.back(), "real");
    h->flag = true;
    rt.Step(0.1f);
    EXPECT_EQ(h->log.back(), "child");  // the child runs at once
    EXPECT_TRUE(handle.IsRunning());
    rt.Step(0.1f);
    EXPECT_EQ(h->log.back(), "end");  // child finished, parent resumed in the same frame
    EXPECT_FALSE(handle.IsRunning());
}

TEST(RoutineTest, StopsWhenHostIsDeactivatedOrDestroyed) {
    Runtime rt;
    GameObject* go = GameObject::Create("H");
    auto* h = go->AddComponent<Host>();
    auto handle = h->StartRoutine(h->Forever());
    rt.Step(0.1f);
    // One tick came from the start itself and one from the step.
    EXPECT_EQ(h->log.size(), 2u);
    go->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    go->SetActive(true);
    StepN(rt, 3, 0.1f);
    EXPECT_EQ(h->log.size(), 2u);  // a stopped routine stays stopped

    auto h2 = h->StartRoutine(h->Forever());
    EXPECT_TRUE(h2.IsRunning());
    GameObject::Destroy(go);
    rt.Step(0.1f);
    // The handle can still be asked after its host is gone, and reports the routine as ended.
    EXPECT_FALSE(h2.IsRunning());
}

TEST(RoutineTest, StartingOnInactiveHostDoesNothing) {
    Runtime rt;
    GameObject* go = GameObject::Create("H");
    auto* h = go->AddComponent<Host>();
    go->SetActive(false);
    // The body does not run even to its first wait, so the log stays empty.
    auto handle = h->StartRoutine(h->Forever());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(h->log.empty());
}

struct Marker : Component {
    static inline int created = 0;
    void OnCreated() override { ++created; }
};

TEST(SceneTest, AsyncLoadReportsProgressCompletesOnceAndKeepsSurvivors) {
    Runtime rt;
    int built = 0;
    rt.RegisterScene("Scene01", [&](Runtime&) {
        ++built;
        GameObject::Create("SceneRoot")->AddComponent<Marker>();
    });
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->SetSurvivesSceneLoad(true);
    // Carries no survival mark, so the load must remove it while the keeper stays.
    Ref<GameObject> doomed(GameObject::Create("Doomed"));

    // The 3 spreads the load over three steps: the loop reads progress three times, rising but
    // below 1, and the third step completes it.
    auto op = rt.LoadSceneAsync("Scene01", 3);
    int completions = 0;
    op->OnCompleted([&] { ++completions; });
    std::vector<float> progress;
    // The game-side loop: done test first, then the progress report.
    for (int i = 0; i < 10 && !op->IsDone(); ++i) {
        progress.push_back(op->Progress());
        rt.Step(0.016f);
    }
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(progress.size(), 3u);
    EXPECT_LT(progress.front(), progress.back());
    EXPECT_LT(progress.back(), 1.0f);
    EXPECT_FALSE(doomed);
    EXPECT_EQ(rt.FindRoot("Keeper"), keeper);
    EXPECT_NE(rt.FindRoot("SceneRoot"), nullptr);
    EXPECT_EQ(rt.ActiveSceneName(), "Scene01");
    op->OnCompleted([&] { ++completions; });  // late subscribers are called at once
    EXPECT_EQ(completions, 2);
    // A further frame must not build the scene a second time.
    rt.Step(0.016f);
    EXPECT_EQ(built, 1);
}

TEST(SceneTest, UnknownSceneIsAnError) {
    Runtime rt;
    EXPECT_FALSE(rt.LoadScene("nope"));
}

}  // namespace
