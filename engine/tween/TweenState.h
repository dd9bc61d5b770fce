// The running state of one tween or sequence, shared by its handles and its manager. Internal
// to the tween module.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenFunction.h"

namespace eng {

struct TweenState {
    enum class Kind { Tweener, Sequence };
    Kind kind = Kind::Tweener;

    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;

    // Room for a factory's closure: its values, the state and the caller's setter or getter.
    static constexpr std::size_t kStepRoom = 112;
    TweenFn<void(), kStepRoom> setup;       // reads start values when the tween starts
    TweenFn<void(float), kStepRoom> apply;  // writes the value for an eased progress
    TweenCallback onStart, onUpdate, onComplete, onKill;
    glm::vec4 startValue{0.0f};  // the value a tween made with a getter starts from

    bool hasTarget = false;
    const Object* target = nullptr;
    std::weak_ptr<char> targetAlive;

    TweenManager* manager = nullptr;
    float delayElapsed = 0;
    float position = 0;  // played seconds, without the delay
    // Frame times summed in float drift: a tween ends on the frame that reaches its length
    // within this much.
    static constexpr float kTimeEpsilon = 1e-5f;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    bool inSequence = false;

    struct Item {
        float at = 0;
        std::shared_ptr<TweenState> tween;  // or a callback
        TweenCallback callback;
        bool fired = false;
    };
    std::vector<Item> items;
    float lastAt = 0;   // start of the last appended or joined tween
    float seqTime = 0;  // last rendered time within one play of the sequence
    int seqLoop = 0;

    bool TargetGone() const { return hasTarget && targetAlive.expired(); }
    bool Infinite() const { return loops < 0; }
    float FullDuration() const {
        return Infinite() ? std::numeric_limits<float>::infinity() : duration * float(loops);
    }
    // Delay plus every play; endless counts one play (inside sequences).
    float Span() const { return delay + duration * float(loops < 0 ? 1 : loops); }
    void Release() {
        setup = nullptr;
        apply = nullptr;
        onStart = onUpdate = onComplete = onKill = nullptr;
        for (auto& it : items) {
            it.callback = nullptr;
            if (it.tween) it.tween->Release();
        }
    }
};

// Advances a top-level tween by `dt` seconds.
void StepTween(TweenState& s, float dt);
// Stops a tween (completing it first when asked).
void KillTween(TweenState& s, bool complete);

}  // namespace eng
