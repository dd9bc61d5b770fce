/*
 * Holds the tweens of a runtime and steps them in its Tween phase. New states enter through Add;
 * Update steps each one on its chosen clock, then removes those that have ended or joined a
 * sequence. Kills only set flags, so the list does not shrink while callbacks run.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenState.h"

namespace eng {

TweenManager::TweenManager(Runtime& runtime) : m_runtime(runtime) {
    m_systemId = runtime.AddSystem(FramePhase::Tween,
                                   [this](float dt) { Update(dt, m_runtime.GetTime().unscaledDeltaTime); });
}

TweenManager::~TweenManager() {
    // Callbacks may hold handles of their own tween: release them to break the cycles.
    for (auto& s : m_tweens) {
        s->manager = nullptr;
        if (!s->inSequence) s->Release();
    }
}

TweenManager* TweenManager::Current() {
    Runtime* r = Runtime::Current();
    return r ? &r->Module<TweenManager>() : nullptr;
}

void TweenManager::Add(const std::shared_ptr<TweenState>& s) {
    s->manager = this;
    m_tweens.push_back(s);
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    m_updating = true;
    const size_t n = m_tweens.size();  // tweens made during this pass start next frame
    for (size_t i = 0; i < n; ++i) {
        // Held by value and reached by index, since a callback may add tweens and make the vector
        // reallocate.
        auto s = m_tweens[i];
        StepTween(*s, s->unscaled ? unscaledDt : scaledDt);
    }
    m_updating = false;
    // Kept from frame to frame for its room; taken out while the releases run.
    std::vector<std::shared_ptr<TweenState>> finished = std::move(m_finished);
    finished.clear();
    std::erase_if(m_tweens, [&](const std::shared_ptr<TweenState>& s) {
        if (s->inSequence) return true;  // owned by its sequence now
        if (s->killed || s->complete) {
            finished.push_back(s);
            return true;
        }
        return false;
    });
    // Released only after the list is settled, because destroying captures can run code that comes
    // back to this manager.
    for (auto& s : finished) s->Release();
    finished.clear();
    if (m_finished.capacity() < finished.capacity()) m_finished = std::move(finished);
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // A copy, since callbacks may add tweens while this runs; those new ones are spared. Children
    // of a sequence are passed over: only the sequence's own target counts.
    auto copy = m_tweens;
    for (auto& s : copy) {
        if (s->inSequence || s->killed || s->complete || !s->hasTarget || s->target != target) continue;
        KillTween(*s, complete);
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    auto copy = m_tweens;
    for (auto& s : copy) {
        // Tested for each tween in turn, as an earlier callback may already have ended this one.
        if (s->inSequence || s->killed || s->complete) continue;
        KillTween(*s, complete);
        ++n;
    }
    return n;
}

// A new object can get the address of a destroyed one, so the pointer alone is not enough and
// TargetGone rules out stale matches.
bool TweenManager::IsTweening(const Object* target) const {
    for (auto& s : m_tweens)
        if (!s->inSequence && !s->killed && !s->complete && s->hasTarget && s->target == target &&
            !s->TargetGone())
            return true;
    return false;
}

// Paused and delayed tweens count as active; a sequence counts as one.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto& s : m_tweens)
        if (!s->inSequence && !s->killed && !s->complete) ++n;
    return n;
}

}  // namespace eng
