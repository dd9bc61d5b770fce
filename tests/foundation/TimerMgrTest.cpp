/*
 * Checks the keyed timers of TimerMgr by adding them, stepping frames and comparing what their
 * callbacks wrote to one shared event list. A frame lasts 0.25 s of game time unless a test passes
 * another length, and most expected results follow from that step. An added timer first waits and
 * becomes active in the next frame, though its time already counts from the moment it was added.
 * Several tests turn on that difference, because a waiting timer and an active one treat a
 * repeated key and a Destroy differently.
 */
#include <string>
#include <vector>

#include "FoundationFixture.h"

namespace {

std::vector<std::string> g_events;

// Records its own update and late update, to show in which pass a timer fired.
struct PassProbe : eng::Component {
    void Update() override { g_events.push_back("update"); }
    void LateUpdate() override { g_events.push_back("late"); }
};

class TimerMgrTest : public FoundationTest {
protected:
    void SetUp() override {
        // The base sets up the runtime, which has to exist before a game object can be created.
        FoundationTest::SetUp();
        g_events.clear();
        host = eng::GameObject::Create("Loading");
        timers = host->AddComponent<TimerMgr>();
    }
    // The name is copied into the callback, since the timer calls it long after Mark has returned.
    std::function<void()> Mark(std::string name) {
        return [name] { g_events.push_back(name); };
    }
    int CountOf(const std::string& name) const {
        return int(std::count(g_events.begin(), g_events.end(), name));
    }

    eng::GameObject* host = nullptr;
    TimerMgr* timers = nullptr;
};

TEST_F(TimerMgrTest, OneShotFiresOnceInTheFirstFrameAtItsTime) {
    ASSERT_TRUE(timers->AddTimer("t", 1.0f, Mark("fired")));
    EXPECT_FALSE(timers->IsRunning("t"));  // waits for the next frame
    Run(3);                                // time 0.75
    EXPECT_EQ(CountOf("fired"), 0);
    EXPECT_TRUE(timers->IsRunning("t"));
    EXPECT_FLOAT_EQ(timers->GetTimerLeft("t"), 0.25f);
    Run(1);  // time 1.0
    EXPECT_EQ(CountOf("fired"), 1);
    // Another full second passes, in which a timer that had started over would fire again.
    Run(4);
    EXPECT_EQ(CountOf("fired"), 1);
    EXPECT_FALSE(timers->IsRunning("t"));
    EXPECT_EQ(timers->ActiveCount(), 0);
}

TEST_F(TimerMgrTest, RefusesEmptyKeyAndNegativeDuration) {
    EXPECT_FALSE(timers->AddTimer("", 1.0f, Mark("x")));
    EXPECT_FALSE(timers->AddTimerRepeat("r", -0.1f, Mark("x")));
    // A refused timer leaves nothing in the waiting list, so its callback can never run later.
    EXPECT_EQ(timers->WaitingCount(), 0);
}

TEST_F(TimerMgrTest, SecondAddOfAWaitingKeyOverwritesIt) {
    timers->AddTimer("k", 5.0f, Mark("first"));
    timers->AddTimer("k", 0.5f, Mark("second"));
    // This count is what shows the overwrite: the first timer would not be due until 5 s, well
    // beyond the one second run below.
    EXPECT_EQ(timers->WaitingCount(), 1);
    Run(4);
    EXPECT_EQ(g_events, std::vector<std::string>{"second"});
}

TEST_F(TimerMgrTest, ActiveTimersShareAKeyAndDestroyTakesTheOlder) {
    timers->AddTimer("k", 1.0f, Mark("older"));
    Run(1);
    // The frame in between has made the older timer active, so this add no longer overwrites it
    // and both live under one key.
    timers->AddTimer("k", 1.0f, Mark("newer"));
    Run(1);
    EXPECT_EQ(timers->ActiveCount(), 2);
    EXPECT_TRUE(timers->Destroy("k"));
    Run(8);
    EXPECT_EQ(g_events, std::vector<std::string>{"newer"});
}

TEST_F(TimerMgrTest, BothTimersOfAKeyFireAndAFiredOneRemovesOnlyItself) {
    timers->AddTimer("k", 1.0f, Mark("long"));
    Run(1);
    timers->AddTimer("k", 0.25f, Mark("short"));
    Run(2);  // short became active and fired; the long one must stay
    EXPECT_EQ(g_events, std::vector<std::string>{"short"});
    // IsRunning answers for the key as a whole, and the long timer, due at 1.0, still holds it.
    EXPECT_TRUE(timers->IsRunning("k"));
    Run(4);
    EXPECT_EQ(g_events, (std::vector<std::string>{"short", "long"}));
    EXPECT_EQ(timers->ActiveCount(), 0);
}

TEST_F(TimerMgrTest, DestroyOfAWaitingTimerFindsNothingAndItStillStarts) {
    timers->AddTimer("k", 0.25f, Mark("fired"));
    // Destroy looks at active timers alone, so a timer has to live through one frame before it can
    // be removed.
    EXPECT_FALSE(timers->Destroy("k"));
    // Zero is also the answer for a key without an active timer, so it does not by itself mean
    // that the timer is due.
    EXPECT_EQ(timers->GetTimerLeft("k"), 0.0f);
    Run(2);
    EXPECT_EQ(CountOf("fired"), 1);
}

// The expected lists also fix the order of the components: the manager acts before the probe in
// both passes, so "zero" comes just ahead of "late" and "behind" just ahead of "update".
TEST_F(TimerMgrTest, ZeroDurationFiresInTheLateUpdateAndHoldsBackTimersBehindIt) {
    host->AddComponent<PassProbe>();
    timers->AddTimer("zero", 0.0f, Mark("zero"));
    timers->AddTimer("behind", 0.1f, Mark("behind"));
    Run(1);  // time 0.25: "behind" is due but the update pass stops at "zero"
    EXPECT_EQ(g_events, (std::vector<std::string>{"update", "zero", "late"}));
    g_events.clear();
    Run(1);  // "zero" has left; "behind" fires in the update pass
    EXPECT_EQ(g_events, (std::vector<std::string>{"behind", "update", "late"}));
}

TEST_F(TimerMgrTest, HandlersMayAddAndRemoveTimersDuringThePass) {
    timers->AddTimer("a", 0.25f, [this] {
        g_events.push_back("a");
        timers->AddTimer("b", 0.25f, Mark("b"));
        timers->Destroy("c");
    });
    timers->AddTimerRepeat("c", 0.25f, Mark("c"));
    // "c" would tick in every frame if it stayed, so its single entry shows the removal. "b",
    // added at 0.25, is due at 0.5.
    Run(1);  // both active and due: "c" still fires in this frame, leaves at the next
    Run(3);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(TimerMgrTest, RepeatCountsEndTheTimer) {
    // std::any_cast needs the exact type stored, so the argument is passed as a std::string; a
    // bare literal would be stored as a const char* and the cast would throw.
    timers->AddTimerRepeat(
        "r", 0.25f, [](const TimerArgs& args) { g_events.push_back(std::any_cast<std::string>(args.at(0))); },
        3, TimerArgs{std::string("tick")});
    Run(10);
    EXPECT_EQ(CountOf("tick"), 3);
    EXPECT_FALSE(timers->IsRunning("r"));
}

TEST_F(TimerMgrTest, RepeatFiresAtMostOncePerFrameWithoutCatchUp) {
    timers->AddTimerRepeat("r", 0.1f, Mark("tick"));
    // Two seconds hold twenty periods of 0.1 s, yet only the four frames count.
    Run(4, 0.5f);  // each frame spans five periods
    EXPECT_EQ(CountOf("tick"), 4);
}

TEST_F(TimerMgrTest, PausedTimerFiresOnlyAfterResumeWithThePauseCredited) {
    timers->AddTimer("p", 1.0f, Mark("fired"));
    Run(2);  // time 0.5
    timers->BreakTimer("p");
    Run(6);  // time 2.0: the delay has passed, the timer is paused
    EXPECT_EQ(CountOf("fired"), 0);
    // The due time of 1.0 lies a second back at time 2.0, and the time left is reported as zero,
    // not as -1.
    EXPECT_EQ(timers->GetTimerLeft("p"), 0.0f);  // the pause is credited only on resume
    timers->ResumeTimer("p");                    // 1.5 s credited: 0.5 s left
    EXPECT_FLOAT_EQ(timers->GetTimerLeft("p"), 0.5f);
    Run(1);
    EXPECT_EQ(CountOf("fired"), 0);
    Run(1);  // time 2.5
    EXPECT_EQ(CountOf("fired"), 1);
}

TEST_F(TimerMgrTest, PrefixOperationsReachEveryMatchingTimer) {
    timers->AddTimer("ui_a", 1.0f, Mark("a"));
    timers->AddTimer("ui_b", 2.0f, Mark("b"));
    timers->AddTimer("game", 1.0f, Mark("game"));
    Run(1);
    // This is the time left of ui_a, 1.0 - 0.25. The other match, ui_b, still has 1.75 s.
    EXPECT_FLOAT_EQ(timers->GetTimerLeftWithPrefix("ui_"), 0.75f);
    timers->BreakTimerWithPrefix("ui_");
    // Two more seconds carry the clock to 2.25, past the due times of both paused timers.
    Run(8);
    EXPECT_EQ(g_events, std::vector<std::string>{"game"});
    timers->ClearTimerWithPrefix("ui_");
    Run(1);
    EXPECT_FALSE(timers->IsRunning("ui_a"));
    EXPECT_FALSE(timers->IsRunning("ui_b"));
}

TEST_F(TimerMgrTest, TimersStandStillWhileTimeScaleIsZero) {
    timers->AddTimer("t", 0.5f, Mark("fired"));
    Run(1);
    // Timers follow scaled game time: 0.25 s is left here and stays so through ten frames.
    rt->SetTimeScale(0);
    Run(10);
    EXPECT_EQ(CountOf("fired"), 0);
    rt->SetTimeScale(1);
    Run(2);
    EXPECT_EQ(CountOf("fired"), 1);
}

TEST_F(TimerMgrTest, OneManagerPerRun) {
    EXPECT_EQ(TimerMgr::Instance(), timers);
    eng::GameObject* other = eng::GameObject::Create("Other");
    other->AddComponent<TimerMgr>();
    Run(1);
    // A second manager removes its own component within a frame and leaves its object and the
    // first manager in place.
    EXPECT_EQ(other->GetComponent<TimerMgr>(), nullptr);
    EXPECT_EQ(TimerMgr::Instance(), timers);
}

}  // namespace
