// The tweens of one runtime (`runtime.Module<eng::TweenManager>()`), advanced in its Tween phase.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenPool.h"

namespace eng {

class Runtime;

class TweenManager {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current runtime's manager, or null.
    static TweenManager* Current();

    void Add(const std::shared_ptr<TweenState>& s);
    // Where the manager's tween states are kept (blocks of finished tweens serve new ones).
    const std::shared_ptr<TweenBlockPool>& Pool() const { return m_pool; }
    // Advances every tween: `scaledDt` for normal tweens, `unscaledDt` for unscaled ones.
    void Update(float scaledDt, float unscaledDt);
    int KillTweensOf(const Object* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    // Tweens running (not killed, not completed, not inside a sequence).
    int ActiveCount() const;

private:
    Runtime& m_runtime;
    std::shared_ptr<TweenBlockPool> m_pool = std::make_shared<TweenBlockPool>();
    int m_systemId = 0;
    std::vector<std::shared_ptr<TweenState>> m_tweens;
    std::vector<std::shared_ptr<TweenState>> m_finished;  // a frame's finished tweens
    bool m_updating = false;
};

}  // namespace eng
