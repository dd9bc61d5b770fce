/*
 * Steps a Runtime through fixed frames and compares the values and callbacks of tweens with
 * numbers worked out by hand. A factory call is enough to start a tween; chained setters shape it
 * before the first frame, and Runtime::Step then drives its setter and callbacks. Frames are
 * mostly 0.1 s, so a frame count translates directly into a position on the timeline. The TweenFn
 * test works on plain callables and steps nothing, while the last test follows the storage of
 * finished tweens through the manager's pool.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenFunction.h"
#include "engine/tween/TweenManager.h"

using namespace eng;

namespace {

// GoogleTest builds a new fixture for each test, so tweens of one test cannot reach the next.
// Locals of a test body die before rt does: a tween still running at the end, such as an endless
// loop, then holds references that must no longer be called.
class TweenTest : public ::testing::Test {
protected:
    // Steps whole frames of `dt` seconds.
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) rt.Step(dt);
    }
    Runtime rt;
};

TEST_F(TweenTest, EasesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t, want;
    };
    // The wanted values follow from the curve formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 =
    // 0.125, and OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75. The Back and Elastic rows fall outside
    // 0..1 on purpose, so clamping the result would break them.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f},    {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.want, 1e-4f) << EaseName(c.ease);
    // Walks the enum by number, which relies on contiguous values with InOutBounce as the last
    // one. An ease added after it would not be covered here.
    for (int e = 0; e <= int(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(EaseValue(Ease(e), 0.0f), 0.0f) << EaseName(Ease(e));
        EXPECT_FLOAT_EQ(EaseValue(Ease(e), 1.0f), 1.0f) << EaseName(Ease(e));
    }
}

TEST_F(TweenTest, FloatTimingDefaultEaseDelayAndCompletion) {
    // -1 lies outside the 0..10 range, so a setter call during the delay would show.
    float v = -1;
    int updates = 0, completes = 0;
    Tween t = Tween::Float(0, 10, 1.0f, [&](float x) { v = x; })
                  .SetDelay(0.5f)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; });
    Run(4);  // inside the delay
    EXPECT_EQ(v, -1);
    Run(1);  // the frame that ends the delay shows the start
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_TRUE(t.IsActive());
    Run(5);  // half way: quad out gives 0.75
    EXPECT_NEAR(v, 7.5f, 1e-4f);
    Run(4);
    EXPECT_EQ(completes, 0);
    Run(1);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(completes, 1);
    // One update on the frame that ends the delay, then ten for the 1.0 s of running time: frames
    // 5 to 15.
    EXPECT_EQ(updates, 11);
    EXPECT_FALSE(t.IsActive());
    Run(3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ScaledByDefaultUnscaledOnRequest) {
    float scaled = 0, unscaled = 0;
    Tween::Float(0, 1, 1.0f, [&](float x) { scaled = x; }).SetEase(Ease::Linear);
    Tween::Float(0, 1, 1.0f, [&](float x) { unscaled = x; }).SetEase(Ease::Linear).SetUpdate(true);
    // Four frames of 0.1 s are 0.4 s of real time but 0.2 s of scaled time. SetUpdate(true)
    // selects the real time.
    rt.SetTimeScale(0.5f);
    Run(4);
    EXPECT_NEAR(scaled, 0.2f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.4f, 1e-5f);
}

// A plain Kill leaves the value where it is and calls OnKill but not OnComplete. Kill(true) first
// moves the value to its end and calls OnComplete.
TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    float a = 0, b = 0;
    int completeA = 0, completeB = 0, killedA = 0;
    Tween ta = Tween::Float(0, 1, 1, [&](float x) { a = x; }).OnComplete([&] { ++completeA; }).OnKill([&] {
        ++killedA;
    });
    Tween tb = Tween::Float(0, 1, 1, [&](float x) { b = x; }).OnComplete([&] { ++completeB; });
    Run(2);
    // Remembered so that the five frames after the kill can show that the setter is not called
    // again.
    float aAtKill = a;
    ta.Kill();
    tb.Kill(true);
    EXPECT_EQ(completeA, 0);
    EXPECT_EQ(killedA, 1);
    EXPECT_EQ(completeB, 1);
    EXPECT_FLOAT_EQ(b, 1);
    Run(5);
    EXPECT_FLOAT_EQ(a, aAtKill);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    ta.Kill(true);  // a second kill does nothing
    EXPECT_EQ(completeA, 0);
}

TEST_F(TweenTest, LoopsRestartYoyoAndInfinite) {
    std::vector<float> restart, yoyo;
    int restartDone = 0;
    Tween::Float(0, 1, 0.4f, [&](float x) { restart.push_back(x); })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Restart)
        .OnComplete([&] { ++restartDone; });
    Tween::Float(0, 1, 0.4f, [&](float x) { yoyo.push_back(x); })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    float endless = 0;
    Tween inf = Tween::Float(0, 1, 0.4f, [&](float x) { endless = x; }).SetEase(Ease::Linear).SetLoops(-1);
    Run(8);
    // Each loop takes four frames. The frame that lands on the end of the first loop already shows
    // the start of the second: 0 for Restart, but 1 for Yoyo, whose second loop runs backwards.
    // Only the final frame shows the end of the last loop, so Restart finishes at 1 and Yoyo at 0.
    const std::vector<float> wantRestart = {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    const std::vector<float> wantYoyo = {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    ASSERT_EQ(restart.size(), wantRestart.size());
    ASSERT_EQ(yoyo.size(), wantYoyo.size());
    for (size_t i = 0; i < wantRestart.size(); ++i) {
        EXPECT_NEAR(restart[i], wantRestart[i], 1e-4f) << i;
        EXPECT_NEAR(yoyo[i], wantYoyo[i], 1e-4f) << i;
    }
    EXPECT_EQ(restartDone, 1);
    Run(40);
    EXPECT_TRUE(inf.IsActive());
    // 48 frames of 0.1 s make 4.8 s, or 12 loops of 0.4 s. The bound of 11 allows for rounding in
    // the summed time.
    EXPECT_GE(inf.CompletedLoops(), 11);
    EXPECT_GE(endless, 0.0f);
}

TEST_F(TweenTest, SequenceAppendJoinIntervalAndCallback) {
    std::vector<std::string> log;
    float a = 0, b = 0, c = 0;
    Sequence s = Tween::NewSequence();
    s.Append(Tween::Float(0, 1, 0.2f, [&](float x) { a = x; }).SetEase(Ease::Linear).OnComplete([&] {
         log.push_back("a");
     }))
        .Join(Tween::Float(0, 1, 0.4f, [&](float x) { b = x; }).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("b");
        }))
        .AppendInterval(0.2f)
        .AppendCallback([&] { log.push_back("cb"); })
        .Append(Tween::Float(0, 1, 0.2f, [&](float x) { c = x; }).SetEase(Ease::Linear))
        .OnComplete([&] { log.push_back("seq"); });
    // Join starts b together with a, and the interval follows the longer of the two: a runs 0 to
    // 0.2, b 0 to 0.4, the interval 0.4 to 0.6, c 0.6 to 0.8.
    EXPECT_FLOAT_EQ(s.Duration(), 0.8f);
    Run(1);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 0.25f, 1e-4f);
    Run(3);  // t = 0.4: a and b done, interval running
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(c, 0);
    Run(2);  // t = 0.6: the callback fired, c starts
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "cb"}));
    Run(1);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    Run(1);
    EXPECT_FLOAT_EQ(c, 1);
    // The sequence completes in the same frame as its last child, after the callbacks of the
    // children.
    EXPECT_EQ(log.back(), "seq");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceChildReadsItsStartWhenReached) {
    GameObject* go = GameObject::Create("box");
    Sequence s = Tween::NewSequence();
    // Both moves are created while the box is at 0. Had the second one stored its start here,
    // frame 3 would show x = 5, half way from 0 to 10 again; reading the start when its turn comes
    // keeps x at 10.
    s.Append(Tween::LocalMove(go, {10, 0, 0}, 0.2f)).Append(Tween::LocalMove(go, {10, 20, 0}, 0.2f));
    Run(3);
    EXPECT_NEAR(go->GetTransform().LocalPosition().x, 10, 1e-4f);  // did not jump back to 0
    Run(1);
    EXPECT_NEAR(go->GetTransform().LocalPosition().y, 20, 1e-4f);
}

TEST_F(TweenTest, PunchSwingsAndReturnsToRest) {
    GameObject* go = GameObject::Create("icon");
    Tween t = Tween::PunchScale(go, {0.2f, 0.2f, 0.2f}, 1.0f, 10, 1.0f);
    float maxScale = 1, minScale = 1;
    // Samples every frame for the extremes, because the swings lie between the ends and both ends
    // are at rest.
    for (int i = 0; i < 100; ++i) {
        rt.Step(0.01f);
        float s = go->GetTransform().LocalScale().x;
        maxScale = std::max(maxScale, s);
        minScale = std::min(minScale, s);
    }
    EXPECT_GT(maxScale, 1.05f);
    EXPECT_LT(minScale, 0.99f);  // elasticity 1 swings back past rest
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, 1.0f);

    // A short punch (two swings) also ends at rest.
    Tween::PunchScale(go, {0.2f, 0.2f, 0.2f}, 0.2f, 10, 1.0f);
    for (int i = 0; i < 10; ++i) rt.Step(0.02f);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, 1.0f);

    // Elasticity 0 never goes below rest.
    GameObject* go2 = GameObject::Create("icon2");
    Tween::PunchPosition(go2, {0, 5, 0}, 0.3f, 10, 0.0f);
    float minY = 0;
    // 0.4 s of frames outlast the 0.3 s punch, so the last check sees the resting value.
    for (int i = 0; i < 40; ++i) {
        rt.Step(0.01f);
        minY = std::min(minY, go2->GetTransform().LocalPosition().y);
    }
    EXPECT_GE(minY, -1e-5f);
    EXPECT_FLOAT_EQ(go2->GetTransform().LocalPosition().y, 0.0f);
}

TEST_F(TweenTest, DestroyedTargetStopsSilentlyAndKillByTarget) {
    GameObject* go = GameObject::Create("gone");
    int completes = 0, kills = 0;
    Tween t = Tween::LocalScale(go, 2.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Run(2);
    GameObject::Destroy(go);
    // Two seconds run well past the tween's one second, so a completion wrongly reported for the
    // destroyed target would have shown by now.
    Run(20);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0);

    GameObject* third = GameObject::Create("third");
    Tween::LocalScale(third, 3.0f, 1.0f);
    Tween::LocalMove(third, {1, 1, 1}, 1.0f);
    Run(1);
    EXPECT_TRUE(Tween::IsTweening(third));
    // The result counts the tweens killed. The true argument completes them, so the scale jumps
    // from its first-frame value straight to 3.
    EXPECT_EQ(Tween::KillTweensOf(third, true), 2);
    EXPECT_FLOAT_EQ(third->GetTransform().LocalScale().x, 3.0f);
    EXPECT_FALSE(Tween::IsTweening(third));
}

TEST_F(TweenTest, KillInsideOwnCallbacksIsSafe) {
    int updates = 0, completes = 0;
    // The handle is declared first and assigned afterwards because the callback captures it by
    // reference. No frame runs in between, so the callback sees the assigned handle.
    Tween t;
    t = Tween::Float(0, 1, 1, [](float) {}).OnUpdate([&] {
        ++updates;
        t.Kill();
    });
    Tween c;
    c = Tween::Float(0, 1, 0.1f, [](float) {}).OnComplete([&] {
        ++completes;
        c.Kill(true);  // already complete: no second call
    });
    // A tween killing itself from its update with completion.
    int selfCompletes = 0;
    Tween s;
    s = Tween::Float(0, 1, 1, [](float) {}).OnUpdate([&] { s.Kill(true); }).OnComplete([&] {
        ++selfCompletes;
    });
    Run(5);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(selfCompletes, 1);
    // Tweens that ended from inside their own callbacks must also leave the manager's active list,
    // not merely stop updating.
    EXPECT_EQ(rt.Module<TweenManager>().ActiveCount(), 0);
}

TEST_F(TweenTest, ToReadsStartValueWhenStarting) {
    float value = 5;
    Tween::To([&] { return value; }, [&](float x) { value = x; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.2f);
    value = 6;  // changed before the tween starts
    Run(2);
    // The second frame ends the delay and writes the start value back, which is the 6 read at that
    // moment.
    EXPECT_FLOAT_EQ(value, 6);
    Run(5);
    // Half way from 6 to 10 is 8. A start read at creation would give 7.5.
    EXPECT_NEAR(value, 8, 1e-4f);
}

TEST(TweenFn, KeepsSmallCapturesInPlaceAndLargeOnesOnTheHeapAlike) {
    // Empty callables of every kind stay empty.
    EXPECT_FALSE(TweenFn<void()>(nullptr));
    EXPECT_FALSE(TweenFn<void()>(std::function<void()>()));
    // Wrapping an empty TweenFn in one of another type must not produce a non-empty wrapper around
    // nothing. The extra parentheses keep the macro from splitting its argument at the template
    // comma.
    EXPECT_FALSE((TweenFn<void(), 112>(TweenFn<void()>())));
    void (*none)() = nullptr;
    EXPECT_FALSE(TweenFn<void()>(none));

    int calls = 0;
    std::shared_ptr<int> shared = std::make_shared<int>(5);
    TweenFn<int(int)> small = [&calls, shared](int x) { return ++calls, x + *shared; };
    // 64 captured ints make this callable far larger than the one above, so both ways of storing
    // captures are exercised.
    std::array<int, 64> big{};
    big[63] = 7;
    TweenFn<int(int)> large = [big](int x) { return x + big[63]; };
    TweenFn<int(int)> copy = small;  // a copy calls the same thing and shares its captures
    EXPECT_EQ(copy(1), 6);
    EXPECT_EQ(small(2), 7);
    EXPECT_EQ(calls, 2);
    // The three owners are the local pointer, the capture in small and the capture in copy.
    EXPECT_EQ(shared.use_count(), 3);
    TweenFn<int(int)> moved = std::move(large);
    // Moving leaves the source empty, so it can be tested but no longer called.
    EXPECT_FALSE(large);
    EXPECT_EQ(moved(1), 8);
    TweenFn<int(int)> largeCopy = moved;
    EXPECT_EQ(largeCopy(2), 9);
    small = nullptr;
    copy = moved;  // the captures of what was held are released
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_EQ(copy(0), 7);
}

TEST_F(TweenTest, FinishedTweensLeaveTheirStorageForNewOnes) {
    TweenManager& m = rt.Module<TweenManager>();
    float v = 0;
    for (int i = 0; i < 3; ++i) Tween::Float(0, 1, 0.1f, [&](float x) { v = x; });
    Run(3);
    // The manager keeps the state of a finished tween instead of freeing it, and Kept counts those
    // waiting for reuse.
    EXPECT_EQ(m.Pool()->Kept(), 3u);  // the three states are back in the pool
    Tween t = Tween::Float(0, 2, 0.2f, [&](float x) { v = x; });
    EXPECT_EQ(m.Pool()->Kept(), 2u);  // one of them serves the new tween
    Run(3);
    EXPECT_FLOAT_EQ(v, 2.0f);
    // The handle still answers for its finished tween, although a frame has run since it ended.
    EXPECT_TRUE(t.IsComplete());
}

}  // namespace
