// Plays named clips described in templates: each clip is a set of property curves over time
// (key times and values, linear in between) that either loops or plays once. States name the
// clips they play and their own speed; a state that plays its clip once may name the state that
// follows it. Integer parameters drive transitions ("from" a state, or from any state when empty,
// "to" another when the parameter equals a value); transitions are immediate, so the animator is
// never between two states. A transition is looked for each frame and also as soon as a parameter
// is set, so a value that is raised for one frame only is still seen.
//
// Curve properties: "position.x|y|z", "rotation.x|y|z" (Euler degrees), "scale.x|y|z" (all
// local), "active" (on above 0.5), or "Type.field" / "Type.field.x|y|z|w" for a saved field of
// the target's component registered as Type (for instance a colour of a UI image). "path" names
// the target below the animator's object ("" is the object itself).
//
// Template: {"type": "Animator", "defaultState": "Idle", "speed": 1, "parameters": {"state": 0},
//   "clips": [{"name": "idle", "length": 2, "loop": true,
//              "curves": [{"path": "Body", "property": "position.y", "keys": [[0, 0], [1, 0.2], [2, 0]]}]}],
//   "states": [{"name": "Idle", "clip": "idle", "speed": 1, "next": ""}],
//   "transitions": [{"from": "", "to": "Idle", "parameter": "state", "equals": 0}]}
// Without "states", every clip is a state of the same name.
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

struct AnimationCurve {
    std::string path;
    std::string property;
    std::vector<glm::vec2> keys;  // (time, value), by time
    float Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationCurve> curves;
};

struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1.0f;
    std::string next;  // entered when a clip played once has ended
};

struct AnimatorTransition {
    std::string from;  // empty: any state
    std::string to;
    std::string parameter;
    int equals = 0;
};

class Animator : public Component {
public:
    // Enters `state` from its start; false (nothing changes) for an unknown state.
    bool Play(const std::string& state, float normalizedTime = 0.0f);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    const std::string& CurrentStateName() const { return m_state; }
    bool IsInState(const std::string& state) const { return m_state == state; }
    // The clip of the current state, or null.
    const AnimationClip* CurrentClip() const;
    // Seconds into the current clip, and that time over the clip length (not wrapped).
    float StateTime() const { return m_time; }
    float NormalizedTime() const;
    // Transitions are immediate: never between two states.
    bool IsInTransition() const { return false; }
    // Has states and has entered one.
    bool IsInitialized() const { return !m_state.empty(); }
    const std::vector<AnimationClip>& Clips() const { return m_clips; }
    const AnimationClip* FindClip(const std::string& name) const;
    bool HasState(const std::string& name) const { return FindState(name) != nullptr; }

    void AddClip(AnimationClip clip);
    void AddState(AnimatorState state);
    void AddTransition(AnimatorTransition t) { m_transitions.push_back(std::move(t)); }
    void SetDefaultState(const std::string& name) { m_defaultState = name; }

    // Advances the current state by `dt` seconds (Update does it with the frame's scaled time).
    void Advance(float dt);

    void OnEnabled() override;
    void Update() override;
    void Serialize(Archive& ar) override;

private:
    const AnimatorState* FindState(const std::string& name) const;
    void Enter(const AnimatorState& s, float time);
    void CheckTransitions();
    void Apply();
    void ApplyCurve(const AnimationCurve& c, float value);

    std::vector<AnimationClip> m_clips;
    std::vector<AnimatorState> m_states;
    std::vector<AnimatorTransition> m_transitions;
    std::map<std::string, int> m_parameters;
    std::string m_defaultState;
    float m_speed = 1.0f;
    std::string m_state;
    float m_time = 0.0f;
};

}  // namespace eng
