// PlayEffect: destroys its effect object after a set time (scaled game time), or switches it off
// when it is kept for playing again (m_KeepAtEnd), and then calls a completion callback once; a
// total time of 0 or less never ends. PlayGameEffect loads an effect, places it, and starts the
// timing in one call; Restart plays a kept one again.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PlayEffect : public eng::Component {
public:
    using Callback = std::function<void()>;

    // Loads a new instance of the effect, makes it a child of `follow` when given, resets its
    // local transform to `localPosition` (scale one, no rotation) and restarts it. Null when the
    // effect is missing.
    static PlayEffect* PlayGameEffect(std::string_view effectName, const glm::vec3& localPosition,
                                      eng::GameObject* follow, float totalTime, Callback callback = {});

    // Places the effect under `follow` at `localPosition` (scale one, no rotation), switches it
    // on from its start and times it anew.
    void Restart(const glm::vec3& localPosition, eng::GameObject* follow, float totalTime,
                 Callback callback = {});

    bool m_KeepAtEnd = false;
    float m_fTotalTime = 0;
    float m_fCurTime = 0;
    Callback m_CallBack;

    void Update() override;
    void Serialize(eng::Archive& ar) override;
};
