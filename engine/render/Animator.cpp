/*
 * Plays keyframed clips through a small state machine driven by named integer parameters. Each
 * update first follows the transitions whose parameter matches, then moves the current state's
 * time on and writes every curve's value at that time to a transform axis, an object's active flag
 * or a component's saved field. Entering a state applies its pose at once, without waiting for the
 * next update. States, clips and transitions refer to each other by name, looked up on each use,
 * and the first match wins.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace eng {

// Interpolates linearly between keys and holds the first or last value outside them. The keys must
// be in time order, which AddClip sees to.
float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().x) return keys.front().y;
    if (time >= keys.back().x) return keys.back().y;
    // Finds the first key later than `time`. The returns above rule out both ends, so `it - 1` is
    // valid. With keys (0, 0) and (2, 10), time 0.5 is a quarter of the span and gives 2.5.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const glm::vec2& k) { return t < k.x; });
    const glm::vec2& b = *it;
    const glm::vec2& a = *(it - 1);
    float span = b.x - a.x;
    return span > 0 ? glm::mix(a.y, b.y, (time - a.x) / span) : b.y;
}

const AnimationClip* Animator::FindClip(const std::string& name) const {
    for (auto& c : m_clips)
        if (c.name == name) return &c;
    return nullptr;
}

const AnimatorState* Animator::FindState(const std::string& name) const {
    for (auto& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationClip* Animator::CurrentClip() const {
    const AnimatorState* s = FindState(m_state);
    return s ? FindClip(s->clip) : nullptr;
}

// Not wrapped for looping clips: 5 seconds into a clip of length 2 gives 2.5, that is, two full
// loops and a half.
float Animator::NormalizedTime() const {
    const AnimationClip* c = CurrentClip();
    return c && c->length > 0 ? m_time / c->length : 0.0f;
}

void Animator::AddClip(AnimationClip clip) {
    // The sort is stable so that two keys at the same time keep their given order. Such a pair
    // makes a jump: the curve runs up to the first one's value and goes on from the second's.
    for (auto& c : clip.curves)
        std::stable_sort(c.keys.begin(), c.keys.end(),
                         [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x; });
    m_clips.push_back(std::move(clip));
}

void Animator::AddState(AnimatorState state) {
    // The first state added becomes the default unless one is already named; Serialize reads
    // "defaultState" before it adds states, so a loaded name is kept.
    if (m_defaultState.empty()) m_defaultState = state.name;
    m_states.push_back(std::move(state));
}

bool Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorState* s = FindState(state);
    if (!s) {
        Log::Warn("Animator: no state \"" + state + "\" on " + (Owner() ? Owner()->Path() : std::string()));
        return false;
    }
    const AnimationClip* c = FindClip(s->clip);
    // Restarts the state even if it is already current. A normalizedTime of 0.5 in a clip of
    // length 4 starts at 2 seconds; a state without a clip starts at 0.
    Enter(*s, c ? normalizedTime * c->length : 0.0f);
    return true;
}

void Animator::SetInteger(const std::string& name, int value) {
    m_parameters[name] = value;
    // While inactive the value is just stored, and the next Advance acts on it.
    if (IsActiveAndEnabled()) CheckTransitions();
}

int Animator::GetInteger(const std::string& name) const {
    auto it = m_parameters.find(name);
    return it == m_parameters.end() ? 0 : it->second;
}

void Animator::Enter(const AnimatorState& s, float time) {
    m_state = s.name;
    m_time = time;
    Apply();
}

// Takes the first matching transition in list order, then looks again from the new state.
// Parameters are not reset by a transition, so one that still matches can fire again later. The
// bound also ends cycles: with A to B and B to A both matching, the loop stops after three moves.
void Animator::CheckTransitions() {
    // A chain of transitions settles within as many steps as there are transitions.
    for (size_t guard = 0; guard <= m_transitions.size(); ++guard) {
        const AnimatorTransition* hit = nullptr;
        for (auto& t : m_transitions) {
            // An empty `from` matches any state. The next test then keeps such a transition from
            // restarting its own target on every update.
            if (!t.from.empty() && t.from != m_state) continue;
            if (t.to == m_state) continue;
            if (GetInteger(t.parameter) != t.equals) continue;
            hit = &t;
            break;
        }
        if (!hit) return;
        const AnimatorState* s = FindState(hit->to);
        if (!s) return;
        Enter(*s, 0.0f);
    }
}

// Enabling starts the default state from the beginning; the earlier state and time are not
// resumed, while the parameters are kept.
void Animator::OnEnabled() {
    if (const AnimatorState* s = FindState(m_defaultState)) Enter(*s, 0.0f);
}

void Animator::Update() {
    Advance(eng::Time::DeltaTime());
}

void Animator::Advance(float dt) {
    CheckTransitions();
    // Looked up after the transitions, since they may have changed m_state.
    const AnimatorState* s = FindState(m_state);
    if (!s) return;
    const AnimationClip* c = FindClip(s->clip);
    m_time += dt * m_speed * s->speed;
    if (c && !c->loop && m_time >= c->length) {
        // The last pose is applied before moving on, so values the next clip does not drive are
        // left at their end. Time past the end is dropped, as the next state starts at 0. Without
        // a next state the body of this branch runs on each update and holds the final pose.
        m_time = c->length;
        Apply();
        if (!s->next.empty())
            if (const AnimatorState* n = FindState(s->next)) Enter(*n, 0.0f);
        return;
    }
    Apply();
}

void Animator::Apply() {
    const AnimationClip* c = CurrentClip();
    if (!c) return;
    float t = m_time;
    if (c->loop && c->length > 0) {
        t = std::fmod(t, c->length);
        // fmod keeps the sign of the time, which is negative when playing backwards: -0.5 in a
        // clip of length 2 becomes 1.5.
        if (t < 0) t += c->length;
    }
    for (auto& curve : c->curves) ApplyCurve(curve, curve.Evaluate(t));
}

namespace {

int AxisIndex(const std::string& s) {
    if (s == "x" || s == "r") return 0;
    if (s == "y" || s == "g") return 1;
    if (s == "z" || s == "b") return 2;
    if (s == "w" || s == "a") return 3;
    return -1;
}

}  // namespace

// Curves whose target or property cannot be found are skipped silently. Each transform branch
// reads the whole vector and replaces one axis, so separate curves can drive x, y and z.
void Animator::ApplyCurve(const AnimationCurve& c, float value) {
    GameObject* target = Owner();
    if (!target) return;
    if (!c.path.empty()) target = target->Find(c.path);
    if (!target) return;
    if (c.property == "active") {
        target->SetActive(value > 0.5f);
        return;
    }
    auto dot = c.property.find('.');
    if (dot == std::string::npos) return;
    std::string head = c.property.substr(0, dot), rest = c.property.substr(dot + 1);
    Transform& tr = target->GetTransform();
    int axis = AxisIndex(rest);
    if (head == "position" && axis >= 0 && axis < 3) {
        glm::vec3 p = tr.LocalPosition();
        p[axis] = value;
        tr.SetLocalPosition(p);
        return;
    }
    if (head == "rotation" && axis >= 0 && axis < 3) {
        glm::vec3 e = tr.LocalEulerAngles();
        e[axis] = value;
        tr.SetLocalEulerAngles(e);
        return;
    }
    if (head == "scale" && axis >= 0 && axis < 3) {
        glm::vec3 s = tr.LocalScale();
        s[axis] = value;
        tr.SetLocalScale(s);
        return;
    }
    // A saved field of a component: "Type.field" or "Type.field.x".
    std::string field = rest, part;
    // For "Lamp.color.g", head is "Lamp", field is "color" and part is "g", which is index 1 of
    // the saved array.
    if (auto d2 = rest.find('.'); d2 != std::string::npos) {
        field = rest.substr(0, d2);
        part = rest.substr(d2 + 1);
    }
    auto& registry = ComponentRegistry::Instance();
    // Reaches the field through the component's own Serialize: save everything, change one value,
    // load it back. The first component of the type is used and the search ends there.
    for (auto& comp : target->Components()) {
        if (registry.NameOf(*comp) != head) continue;
        Json data = Json::object();
        Archive save(Archive::Mode::Save, data, nullptr);
        comp->Serialize(save);
        auto it = data.find(field);
        if (it == data.end()) return;
        if (part.empty()) {
            // The saved value's type is kept: a boolean switches above 0.5, and an integer is
            // rounded, so 2.5 becomes 3.
            if (it->is_boolean())
                *it = value > 0.5f;
            else if (it->is_number_integer())
                *it = int(std::lround(value));
            else
                *it = value;
        } else {
            int k = AxisIndex(part);
            if (!it->is_array() || k < 0 || size_t(k) >= it->size()) return;
            (*it)[size_t(k)] = value;
        }
        // Loads an object holding just this field, which needs a Serialize that leaves fields
        // absent from the data as they were. Checks made on loading apply to animated values too,
        // such as the clamping of a Rigidbody's drag.
        Json one = Json::object();
        one[field] = *it;
        Archive load(Archive::Mode::Load, one, nullptr);
        comp->Serialize(load);
        return;
    }
}

void Animator::Serialize(Archive& ar) {
    Component::Serialize(ar);
    ar("speed", m_speed);
    ar("defaultState", m_defaultState);
    Json& d = ar.Data();
    if (ar.Loading()) {
        // Loaded parameters are merged into the present ones, whereas clips, states and
        // transitions replace theirs, and then only if the data has the array.
        if (auto it = d.find("parameters"); it != d.end() && it->is_object())
            for (auto& [k, v] : it->items())
                if (v.is_number()) m_parameters[k] = v.get<int>();
        if (auto it = d.find("clips"); it != d.end() && it->is_array()) {
            m_clips.clear();
            for (auto& cj : *it) {
                AnimationClip clip;
                clip.name = cj.value("name", std::string());
                clip.length = cj.value("length", 1.0f);
                clip.loop = cj.value("loop", false);
                if (auto cv = cj.find("curves"); cv != cj.end() && cv->is_array())
                    for (auto& kj : *cv) {
                        AnimationCurve curve;
                        curve.path = kj.value("path", std::string());
                        curve.property = kj.value("property", std::string());
                        if (auto keys = kj.find("keys"); keys != kj.end() && keys->is_array())
                            for (auto& key : *keys)
                                if (key.is_array() && key.size() >= 2)
                                    curve.keys.emplace_back(key[0].get<float>(), key[1].get<float>());
                        clip.curves.push_back(std::move(curve));
                    }
                AddClip(std::move(clip));
            }
        }
        bool hasStates = false;
        if (auto it = d.find("states"); it != d.end() && it->is_array()) {
            hasStates = true;
            m_states.clear();
            for (auto& sj : *it) {
                AnimatorState s;
                s.name = sj.value("name", std::string());
                // The clip defaults to the state's own name, so a state given as just "run" plays
                // the clip "run".
                s.clip = sj.value("clip", s.name);
                s.speed = sj.value("speed", 1.0f);
                s.next = sj.value("next", std::string());
                AddState(std::move(s));
            }
        }
        // With no states given or present, each clip gets a state of its own name, so data with
        // clips alone can play. This must come after the clips are loaded.
        if (!hasStates && m_states.empty())
            for (auto& c : m_clips) AddState(AnimatorState{c.name, c.name, 1.0f, ""});
        if (auto it = d.find("transitions"); it != d.end() && it->is_array()) {
            m_transitions.clear();
            for (auto& tj : *it)
                m_transitions.push_back(
                    AnimatorTransition{tj.value("from", std::string()), tj.value("to", std::string()),
                                       tj.value("parameter", std::string()), tj.value("equals", 0)});
        }
    } else {
        // The current state and its time are not saved.
        Json params = Json::object();
        for (auto& [k, v] : m_parameters) params[k] = v;
        d["parameters"] = params;
        Json clips = Json::array();
        for (auto& c : m_clips) {
            Json curves = Json::array();
            for (auto& cv : c.curves) {
                Json keys = Json::array();
                for (auto& k : cv.keys) keys.push_back({k.x, k.y});
                curves.push_back({{"path", cv.path}, {"property", cv.property}, {"keys", keys}});
            }
            clips.push_back({{"name", c.name}, {"length", c.length}, {"loop", c.loop}, {"curves", curves}});
        }
        d["clips"] = clips;
        Json states = Json::array();
        for (auto& s : m_states)
            states.push_back({{"name", s.name}, {"clip", s.clip}, {"speed", s.speed}, {"next", s.next}});
        d["states"] = states;
        Json transitions = Json::array();
        for (auto& t : m_transitions)
            transitions.push_back(
                {{"from", t.from}, {"to", t.to}, {"parameter", t.parameter}, {"equals", t.equals}});
        d["transitions"] = transitions;
    }
}

}  // namespace eng
