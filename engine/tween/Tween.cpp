/*
 * Moves tween states through time and turns their position into eased values or into renders of a
 * sequence's children. The factories build a state whose setup and apply closures wrap the getter
 * and setter. StepTween then serves the delay, runs Begin once, advances the position and passes
 * it to RenderAt. For a sequence, RenderAt walks the items and comes back to itself through
 * RenderChild, so sequences can nest. Tweens end here by flags, not by removal, and callbacks can
 * set those flags, which is why killed is tested again after calls that may run user code.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenState.h"

namespace eng {

namespace {

// An empty function is skipped, so optional callbacks need no test at the call site. Since a copy
// runs, changes a mutable callback makes to its own captures are gone on the next call.
template <class Fn>
void Call(const Fn& fn) {
    if (fn) {
        auto copy = fn;  // the callback may replace or release itself
        copy();
    }
}

// The flag goes up before the callbacks, so a callback that completes its own tween cannot run
// setup a second time. Setup comes first so that the start value is read before onStart can change
// it. Either callback may kill the tween, so callers test killed afterwards.
void Begin(TweenState& s) {
    if (s.started) return;
    s.started = true;
    Call(s.setup);
    Call(s.onStart);
}

void RenderAt(TweenState& s, float played);

// Position of one play: the play's index and its progress 0..1 (already reversed for yoyo).
float PlayProgress(const TweenState& s, float played, int& loop) {
    // A zero length would divide by zero below, so the last play counts as finished. With two yoyo
    // plays that is play 1, which runs backwards and so ends at 0.
    if (s.duration <= 0) {
        loop = s.loops > 0 ? s.loops - 1 : 0;
        return (s.loopType == LoopType::Yoyo && loop % 2 == 1) ? 0.0f : 1.0f;
    }
    // With a duration of 2 and 5 seconds played, loop is 2, local is 1 and the progress is 0.5.
    loop = int(std::floor(played / s.duration));
    float local = played - float(loop) * s.duration;
    // At the very end the division points one play too far. With three plays of 2 seconds, 6 gives
    // loop 3 and local 0, which would show the start value; this turns it into play 2 at its full
    // length.
    if (s.loops > 0 && loop >= s.loops) {
        loop = s.loops - 1;
        local = s.duration;
    }
    float t = std::clamp(local / s.duration, 0.0f, 1.0f);
    if (s.loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    return t;
}

// Renders a child of a sequence at `childPos` seconds from its start in the sequence.
void RenderChild(TweenState& c, float childPos) {
    if (c.killed || c.TargetGone()) return;
    // A child waits out its own delay without being started, so its getter is not read early. Once
    // started it is rendered even at earlier times, so that a backward pass can return it to its
    // start.
    if (childPos < c.delay && !c.started) return;
    Begin(c);
    if (c.killed) return;
    float full = c.Infinite() ? c.duration : c.FullDuration();
    float played = std::clamp(childPos - c.delay, 0.0f, full);
    // Moving back from the end reopens the child, so onComplete fires again the next time it gets
    // there.
    if (c.complete && played < full) c.complete = false;
    // A finished child is left alone while the sequence runs on; otherwise it would write its end
    // value every frame over later children that drive the same property.
    if (played == c.position && c.complete) return;
    c.position = played;
    RenderAt(c, played);
    if (c.killed) return;
    Call(c.onUpdate);
    if (!c.complete && played >= full) {
        c.complete = true;
        Call(c.onComplete);
    }
}

// Renders a sequence's children at `time` within one play.
void RenderSequence(TweenState& s, float time) {
    // An unchanged time counts as forward.
    bool forward = time >= s.seqTime;
    std::vector<size_t> order(s.items.size());
    std::iota(order.begin(), order.end(), 0);
    // Forward passes go by rising start time, so a later child writes over an earlier one.
    // Backward passes go the other way, so later children return to their start before earlier
    // ones write. Items with equal times keep the order they were added in.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return forward ? s.items[a].at < s.items[b].at : s.items[a].at > s.items[b].at;
    });
    for (size_t i : order) {
        if (s.killed) return;
        auto& it = s.items[i];
        // Callbacks fire when the time crosses them, in both directions. In a yoyo sequence one
        // placed at 1 fires on the way out and again on the way back, while one placed at 0 fires
        // only on the way out, as the time never drops below it.
        if (!it.tween) {
            if (forward && !it.fired && time >= it.at) {
                it.fired = true;
                Call(it.callback);
            } else if (!forward && it.fired && time < it.at) {
                it.fired = false;
                Call(it.callback);
            }
            continue;
        }
        float childPos = time - it.at;
        // A child that has already run goes back to its beginning; one that has not stays
        // untouched, so its start value is still read when its turn comes.
        if (childPos < 0) {
            if (it.tween->started) RenderChild(*it.tween, 0);
            continue;
        }
        RenderChild(*it.tween, std::min(childPos, it.tween->Span()));
    }
    s.seqTime = time;
}

// Prepares the next play without moving the children; the next render puts them in place. Their
// started flag stays set, so setup is not repeated and the start values of the first play are
// kept. With seqTime at 0 the next render is a forward pass.
void ResetSequencePlay(TweenState& s) {
    for (auto& it : s.items) {
        it.fired = false;
        if (it.tween) it.tween->complete = false;
    }
    s.seqTime = 0;
}

void RenderAt(TweenState& s, float played) {
    int loop = 0;
    float t = PlayProgress(s, played, loop);
    if (s.kind == TweenState::Kind::Tweener) {
        if (s.apply) s.apply(EaseValue(s.ease, t));
        return;
    }
    // Sequences play linearly; a restart loop first finishes the previous play.
    if (loop != s.seqLoop) {
        if (s.loopType == LoopType::Restart) {
            // A long frame may skip whole plays. Going from play 0 to play 2 renders the end
            // twice, so the callbacks of both plays fire.
            for (int l = s.seqLoop; l < loop && !s.killed; ++l) {
                RenderSequence(s, s.duration);
                ResetSequencePlay(s);
            }
        } else {
            // Renders the turning point before going on. With a duration of 2, a step from 1.9 to
            // 2.3 first renders 2 and then 1.7, so a callback at 1.95 is not jumped over.
            RenderSequence(s, (s.seqLoop % 2 == 0) ? s.duration : 0.0f);
        }
        s.seqLoop = loop;
    }
    if (!s.killed) RenderSequence(s, t * s.duration);
}

std::shared_ptr<TweenState> NewState(TweenManager* m) {
    if (m) return std::allocate_shared<TweenState>(TweenAllocator<TweenState>(m->Pool()));
    return std::make_shared<TweenState>();
}

// The returned handle has a state even without a manager, already marked killed, so chained
// setters work and IsActive is false. A negative duration becomes 0.
Tween Make(float duration, TweenFn<void(), TweenState::kStepRoom> setup,
           TweenFn<void(float), TweenState::kStepRoom> apply) {
    auto* m = TweenManager::Current();
    auto s = NewState(m);
    s->duration = std::max(0.0f, duration);
    s->setup = std::move(setup);
    s->apply = std::move(apply);
    if (m)
        m->Add(s);
    else {
        Log::Warn("Tween made without a runtime; it will not run");
        s->killed = true;
    }
    return Tween(s);
}

// t is not clamped, so overshooting curves go past the target: from 0 to 10 at 1.1 gives 11.
template <class V>
V Lerp(const V& a, const V& b, float t) {
    return a + (b - a) * t;
}

// A value in the state's start slot.
glm::vec4 Packed(float v) {
    return glm::vec4(v, 0, 0, 0);
}
glm::vec4 Packed(glm::vec2 v) {
    return glm::vec4(v, 0, 0);
}
glm::vec4 Packed(glm::vec3 v) {
    return glm::vec4(v, 0);
}
glm::vec4 Packed(glm::vec4 v) {
    return v;
}
// Undoes Packed: a float is taken from x, and the shorter vectors drop the trailing zeros.
template <class V>
V Unpacked(const glm::vec4& v) {
    if constexpr (std::is_same_v<V, float>)
        return v.x;
    else
        return V(v);
}

// The state is made with empty closures first, because both of them need its address. They hold a
// bare pointer; a shared one would make the state keep itself alive.
template <class V>
Tween MakeTo(TweenGetter<V> getter, TweenSetter<V> setter, V to, float duration) {
    Tween t = Make(duration, nullptr, nullptr);
    TweenState* s = t.State();  // the closures live in the state: it outlives them
    s->setup = [s, get = std::move(getter)] {
        if (get) s->startValue = Packed(get());
    };
    s->apply = [s, to, set = std::move(setter)](float e) {
        if (set) set(Lerp(Unpacked<V>(s->startValue), to, e));
    };
    return t;
}

template <class V>
Tween MakeFromTo(V from, V to, float duration, TweenSetter<V> setter) {
    return Make(duration, nullptr, [from, to, setter = std::move(setter)](float e) {
        if (setter) setter(Lerp(from, to, e));
    });
}

}  // namespace

// Ends a tween at once, ignoring any delay left. On completion the order is onUpdate, onComplete,
// onKill; a tween that finishes by itself in StepTween gets no onKill, and killing it later does
// nothing.
void KillTween(TweenState& s, bool complete) {
    if (s.killed || s.complete) return;
    // The closures may point into the destroyed target, so not even a completing kill renders
    // here.
    if (s.TargetGone()) {
        s.killed = true;
        return;
    }
    if (complete) {
        // A tween that has not run yet still needs its start value before it can be rendered.
        Begin(s);
        if (s.killed) return;
        // Set before the render and the callbacks, so a Kill from inside them returns at the top
        // and onComplete runs once.
        s.complete = true;
        float end = s.Infinite() ? s.duration : s.FullDuration();
        s.position = end;
        RenderAt(s, end);
        if (!s.killed) Call(s.onUpdate);
        Call(s.onComplete);
    }
    s.killed = true;
    Call(s.onKill);
}

void StepTween(TweenState& s, float dt) {
    // Children of a sequence are moved by RenderSequence; stepping them here too would advance
    // them twice. A pause also holds the delay.
    if (s.killed || s.complete || s.paused || s.inSequence) return;
    if (s.TargetGone()) {
        s.killed = true;  // silently: no callbacks
        return;
    }
    if (s.delayElapsed < s.delay) {
        s.delayElapsed += dt;
        // Time left over from the delay is played in the same frame. With a delay of 0.5, 0.45
        // elapsed and a step of 0.1, the tween starts with 0.05. The epsilon keeps rounding from
        // costing one more frame, and the max keeps dt from going negative in that case.
        if (s.delayElapsed < s.delay - TweenState::kTimeEpsilon) return;
        dt = std::max(0.0f, s.delayElapsed - s.delay);
        s.delayElapsed = s.delay;
    }
    Begin(s);
    if (s.killed) return;
    s.position += dt;
    bool done = !s.Infinite() && s.position >= s.FullDuration() - TweenState::kTimeEpsilon;
    // Pinned to the exact length, so the last render does not depend on how far the frame
    // overshot.
    if (done) s.position = s.FullDuration();
    RenderAt(s, s.position);
    // The setter or a sequence callback may have killed the tween; onUpdate and onComplete are
    // then left out.
    if (s.killed) return;
    Call(s.onUpdate);
    if (s.killed) return;
    if (done) {
        s.complete = true;
        Call(s.onComplete);
    }
}

// --- handle ---

bool Tween::IsActive() const {
    // A tween whose target has been destroyed still counts as active until a step or a kill
    // notices it.
    return m_state && !m_state->killed && !m_state->complete;
}
bool Tween::IsPlaying() const {
    return IsActive() && !m_state->paused;
}
bool Tween::IsComplete() const {
    return m_state && m_state->complete;
}

void Tween::Kill(bool complete) {
    if (m_state) KillTween(*m_state, complete);
}
void Tween::Pause() {
    // RenderChild does not look at this flag, so pausing a child does not hold it inside its
    // sequence.
    if (m_state) m_state->paused = true;
}
void Tween::Play() {
    if (m_state) m_state->paused = false;
}

Tween& Tween::SetEase(Ease ease) {
    // Has no effect on a sequence, whose time RenderAt uses without easing; ease its children
    // instead.
    if (m_state) m_state->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (m_state) m_state->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (m_state) {
        // 0 becomes one play, and any negative count becomes -1, endless.
        m_state->loops = loops < 0 ? -1 : std::max(1, loops);
        m_state->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (m_state) m_state->unscaled = unscaledTime;
    return *this;
}
// The raw pointer serves only for comparing identity; the weak token tells whether the object
// still lives. Null unbinds the tween.
Tween& Tween::SetTarget(const Object* target) {
    if (m_state) {
        m_state->hasTarget = target != nullptr;
        m_state->target = target;
        m_state->targetAlive = target ? std::weak_ptr<char>(target->AliveToken()) : std::weak_ptr<char>();
    }
    return *this;
}
Tween& Tween::OnStart(TweenCallback fn) {
    if (m_state) m_state->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback fn) {
    if (m_state) m_state->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(TweenCallback fn) {
    if (m_state) m_state->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(TweenCallback fn) {
    if (m_state) m_state->onKill = std::move(fn);
    return *this;
}

float Tween::Duration(bool includeLoops) const {
    if (!m_state) return 0;
    if (!includeLoops) return m_state->duration;
    return m_state->Infinite() ? -1.0f : m_state->FullDuration();
}
float Tween::Elapsed() const {
    return m_state ? m_state->position : 0.0f;
}
int Tween::CompletedLoops() const {
    // Without a length there is nothing to divide by: all plays are reported once complete, none
    // before.
    if (!m_state || m_state->duration <= 0) return m_state && m_state->complete ? m_state->loops : 0;
    int n = int(std::floor(m_state->position / m_state->duration));
    return m_state->loops > 0 ? std::min(n, m_state->loops) : n;
}

// --- factories ---

Tween Tween::Float(float from, float to, float duration, TweenSetter<float> setter) {
    return MakeFromTo<float>(from, to, duration, std::move(setter));
}
Tween Tween::Vector2(glm::vec2 from, glm::vec2 to, float duration, TweenSetter<glm::vec2> setter) {
    return MakeFromTo<glm::vec2>(from, to, duration, std::move(setter));
}
Tween Tween::Vector3(glm::vec3 from, glm::vec3 to, float duration, TweenSetter<glm::vec3> setter) {
    return MakeFromTo<glm::vec3>(from, to, duration, std::move(setter));
}
Tween Tween::Color(glm::vec4 from, glm::vec4 to, float duration, TweenSetter<glm::vec4> setter) {
    return MakeFromTo<glm::vec4>(from, to, duration, std::move(setter));
}
Tween Tween::To(TweenGetter<float> g, TweenSetter<float> s, float to, float d) {
    return MakeTo<float>(std::move(g), std::move(s), to, d);
}
Tween Tween::To(TweenGetter<glm::vec2> g, TweenSetter<glm::vec2> s, glm::vec2 to, float d) {
    return MakeTo<glm::vec2>(std::move(g), std::move(s), to, d);
}
Tween Tween::To(TweenGetter<glm::vec3> g, TweenSetter<glm::vec3> s, glm::vec3 to, float d) {
    return MakeTo<glm::vec3>(std::move(g), std::move(s), to, d);
}
Tween Tween::To(TweenGetter<glm::vec4> g, TweenSetter<glm::vec4> s, glm::vec4 to, float d) {
    return MakeTo<glm::vec4>(std::move(g), std::move(s), to, d);
}

// Builds the path once, up front. With vibrato 10, a duration of 0.5 and elasticity 1, a punch of
// 1 gives five points: 1, -0.8, 0.6, -0.4 and 0. There are at least two segments, one out and one
// back to rest.
Tween Tween::Punch(TweenGetter<glm::vec3> getter, TweenSetter<glm::vec3> setter, glm::vec3 punch,
                   float duration, int vibrato, float elasticity) {
    // Way points of the swing: forward, back (scaled by elasticity), each smaller, then rest.
    int segments = std::max(2, int(float(std::max(0, vibrato)) * duration));
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    auto points = std::make_shared<std::vector<glm::vec3>>();
    for (int i = 0; i < segments; ++i) {
        float amp = float(segments - i) / float(segments);
        if (i == segments - 1)
            points->push_back(glm::vec3(0.0f));
        else if (i % 2 == 0)
            points->push_back(punch * amp);
        else
            points->push_back(-punch * amp * elasticity);
    }
    // Shared because setup writes it and apply reads it; Call also runs a copy of setup, so a
    // plain captured value would be lost.
    auto start = std::make_shared<glm::vec3>(0.0f);
    return Make(
        duration,
        [start, getter = std::move(getter)] {
            if (getter) *start = getter();
        },
        [start, points, setter = std::move(setter)](float e) {
            if (!setter) return;
            const auto& p = *points;
            // Progress is spread evenly over the segments. With those five points, 0.3 gives x =
            // 1.5, halfway from 1 to -0.8, an offset of 0.1. The clamp keeps overshooting eases on
            // the path.
            float x = std::clamp(e, 0.0f, 1.0f) * float(p.size());
            size_t k = std::min(size_t(x), p.size() - 1);
            float frac = x - float(k);
            if (e >= 1.0f) {
                k = p.size() - 1;
                frac = 1.0f;
            }
            glm::vec3 a = k == 0 ? glm::vec3(0.0f) : p[k - 1];
            setter(*start + a + (p[k] - a) * frac);
        });
}

// A null object gives an empty handle, on which the setters do nothing. The closures keep a bare
// Transform pointer, so SetTarget is essential: the target is checked before they run.
Tween Tween::LocalScale(GameObject* go, glm::vec3 to, float duration) {
    if (!go) return Tween();
    Transform* t = &go->GetTransform();
    return MakeTo<glm::vec3>([t] { return t->LocalScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, to,
                             duration)
        .SetTarget(go);
}
Tween Tween::LocalMove(GameObject* go, glm::vec3 to, float duration) {
    if (!go) return Tween();
    Transform* t = &go->GetTransform();
    return MakeTo<glm::vec3>([t] { return t->LocalPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); },
                             to, duration)
        .SetTarget(go);
}
Tween Tween::Move(GameObject* go, glm::vec3 to, float duration) {
    if (!go) return Tween();
    Transform* t = &go->GetTransform();
    return MakeTo<glm::vec3>([t] { return t->Position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, to,
                             duration)
        .SetTarget(go);
}
// Each angle is interpolated as a plain number, not along the shortest turn: from 350 to 10 it
// passes through 180.
Tween Tween::LocalRotate(GameObject* go, glm::vec3 eulerTo, float duration) {
    if (!go) return Tween();
    Transform* t = &go->GetTransform();
    return MakeTo<glm::vec3>([t] { return t->LocalEulerAngles(); },
                             [t](glm::vec3 v) { t->SetLocalEulerAngles(v); }, eulerTo, duration)
        .SetTarget(go);
}
// The punch is added to the scale, not multiplied: a scale of 2 with a punch of 0.5 swings to 2.5.
Tween Tween::PunchScale(GameObject* go, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    if (!go) return Tween();
    Transform* t = &go->GetTransform();
    return Punch([t] { return t->LocalScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, punch, duration,
                 vibrato, elasticity)
        .SetTarget(go);
}
Tween Tween::PunchPosition(GameObject* go, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    if (!go) return Tween();
    Transform* t = &go->GetTransform();
    return Punch([t] { return t->LocalPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); }, punch,
                 duration, vibrato, elasticity)
        .SetTarget(go);
}

// Starts with no length; each inserted item stretches the duration as needed.
Sequence Tween::NewSequence() {
    Tween t = Make(0, nullptr, nullptr);
    t.State()->kind = TweenState::Kind::Sequence;
    t.State()->ease = Ease::Linear;
    return Sequence(std::shared_ptr<TweenState>(t.m_state));
}

int Tween::KillTweensOf(const Object* target, bool complete) {
    auto* m = TweenManager::Current();
    return m ? m->KillTweensOf(target, complete) : 0;
}
int Tween::KillAll(bool complete) {
    auto* m = TweenManager::Current();
    return m ? m->KillAll(complete) : 0;
}
bool Tween::IsTweening(const Object* target) {
    auto* m = TweenManager::Current();
    return m && m->IsTweening(target);
}

// --- sequences ---

Sequence& Sequence::Insert(float at, Tween t) {
    TweenState* s = m_state.get();
    TweenState* c = t.State();
    // A tween belongs to one sequence at most. Empty handles, the sequence itself and tweens
    // already taken are ignored.
    if (!s || !c || c == s || c->inSequence) return *this;
    // From here on the manager stops stepping the tween and drops its reference; the item keeps it
    // alive.
    c->inSequence = true;
    at = std::max(0.0f, at);
    s->items.push_back({at, t.StatePtr(), nullptr, false});
    s->lastAt = at;
    // The span is read once, so set the child's delay and loops, or fill a nested sequence, before
    // inserting it. Inserting a span of 3 at 1 into a length of 2 gives 4.
    s->duration = std::max(s->duration, at + c->Span());
    return *this;
}
Sequence& Sequence::Append(Tween t) {
    if (!m_state) return *this;
    return Insert(m_state->duration, std::move(t));
}
Sequence& Sequence::Join(Tween t) {
    if (!m_state) return *this;
    float at = m_state->lastAt;
    Insert(at, std::move(t));
    m_state->lastAt = at;
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // An interval is no item, only extra length, so at the end of a sequence it still delays the
    // next loop or the completion.
    if (m_state) m_state->duration += std::max(0.0f, seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (!m_state) return *this;
    seconds = std::max(0.0f, seconds);
    // Shifts tweens and callbacks alike: with 1 second, starts at 0 and 2 become 1 and 3. lastAt
    // moves too, so a later Join still lines up.
    for (auto& it : m_state->items) it.at += seconds;
    m_state->lastAt += seconds;
    m_state->duration += seconds;
    return *this;
}
Sequence& Sequence::AppendCallback(TweenCallback fn) {
    if (!m_state) return *this;
    return InsertCallback(m_state->duration, std::move(fn));
}
Sequence& Sequence::InsertCallback(float at, TweenCallback fn) {
    if (!m_state || !fn) return *this;
    // lastAt is left as it was, so a Join after a callback still starts with the last tween.
    m_state->items.push_back({std::max(0.0f, at), nullptr, std::move(fn), false});
    m_state->duration = std::max(m_state->duration, at);
    return *this;
}

}  // namespace eng
