// Tweens: values animated over time with an ease, a delay, loops (restart or yoyo, -1 for
// endless), update and completion callbacks; sequences that run tweens one after another or
// together with intervals and callbacks; punches that shake a value and bring it back to rest.
//
// Hand-written rather than taken from a library: they run in the runtime's Tween phase on its
// scaled (or, on request, unscaled) clock, and follow the engine's handle rules: a tween bound
// to a target object stops silently once the target is destroyed, and killing a tween from inside
// its own callback is safe.
//
// A `Tween` is a handle; copies refer to the same tween. A tween starts on the first Tween phase
// after it was made (after its delay); tweens made with a getter read their start value then.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenFunction.h"

namespace eng {

class GameObject;
class Transform;
class TweenManager;
struct TweenState;

enum class LoopType { Restart, Yoyo };

class Sequence;

// What tweens call: callbacks, setters and getters (kept in place when their captures are small).
using TweenCallback = TweenFn<void()>;
template <class V>
using TweenSetter = TweenFn<void(V)>;
template <class V>
using TweenGetter = TweenFn<V()>;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : m_state(std::move(s)) {}

    // Not killed and not completed.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    explicit operator bool() const { return m_state != nullptr; }

    // Stops the tween. With `complete` it first jumps to its end and calls its completion.
    void Kill(bool complete = false);
    // Jumps to the end, calls the completion, and ends the tween.
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Number of plays (1 = once, -1 = endless).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on the unscaled clock when true.
    Tween& SetUpdate(bool unscaledTime);
    // Binds the tween to an object: it stops silently when the object is destroyed, and
    // KillTweensOf finds it.
    Tween& SetTarget(const Object* target);
    Tween& OnStart(TweenCallback fn);
    Tween& OnUpdate(TweenCallback fn);
    Tween& OnComplete(TweenCallback fn);
    Tween& OnKill(TweenCallback fn);

    // One play's length without the delay, and all plays (-1 when endless).
    float Duration(bool includeLoops = false) const;
    // Seconds played (without the delay).
    float Elapsed() const;
    int CompletedLoops() const;

    // Factories. Each makes a tween in the current runtime's manager.
    static Tween Float(float from, float to, float duration, TweenSetter<float> setter);
    static Tween Vector2(glm::vec2 from, glm::vec2 to, float duration, TweenSetter<glm::vec2> setter);
    static Tween Vector3(glm::vec3 from, glm::vec3 to, float duration, TweenSetter<glm::vec3> setter);
    static Tween Color(glm::vec4 from, glm::vec4 to, float duration, TweenSetter<glm::vec4> setter);
    // From the getter's value at the start to `to`.
    static Tween To(TweenGetter<float> getter, TweenSetter<float> setter, float to, float duration);
    static Tween To(TweenGetter<glm::vec2> getter, TweenSetter<glm::vec2> setter, glm::vec2 to,
                    float duration);
    static Tween To(TweenGetter<glm::vec3> getter, TweenSetter<glm::vec3> setter, glm::vec3 to,
                    float duration);
    static Tween To(TweenGetter<glm::vec4> getter, TweenSetter<glm::vec4> setter, glm::vec4 to,
                    float duration);
    // Shakes a value: it swings `punch` away and back, `vibrato` swings per second, each
    // back-swing `elasticity` (0..1) times the forward one, ending exactly where it started.
    static Tween Punch(TweenGetter<glm::vec3> getter, TweenSetter<glm::vec3> setter, glm::vec3 punch,
                       float duration, int vibrato = 10, float elasticity = 1.0f);

    // Transform tweens, bound to the object.
    static Tween LocalScale(GameObject* go, glm::vec3 to, float duration);
    static Tween LocalScale(GameObject* go, float to, float duration) {
        return LocalScale(go, glm::vec3(to), duration);
    }
    static Tween LocalMove(GameObject* go, glm::vec3 to, float duration);
    static Tween Move(GameObject* go, glm::vec3 to, float duration);
    static Tween LocalRotate(GameObject* go, glm::vec3 eulerTo, float duration);
    static Tween PunchScale(GameObject* go, glm::vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchPosition(GameObject* go, glm::vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

    static Sequence NewSequence();

    // Kills every tween bound to `target`; returns how many.
    static int KillTweensOf(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);

    TweenState* State() const { return m_state.get(); }
    const std::shared_ptr<TweenState>& StatePtr() const { return m_state; }

protected:
    std::shared_ptr<TweenState> m_state;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenState> s) : Tween(std::move(s)) {}

    // After everything so far.
    Sequence& Append(Tween t);
    // At the same time as the last appended (or joined) tween.
    Sequence& Join(Tween t);
    // At an absolute time in the sequence.
    Sequence& Insert(float at, Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback fn);
    Sequence& InsertCallback(float at, TweenCallback fn);
};

}  // namespace eng
