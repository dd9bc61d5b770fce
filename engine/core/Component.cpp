#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace eng {

Component::~Component() {
    // Normally unlisted on its way out of the world; this guards a component freed while listed.
    if ((m_inUpdateList || m_inLateList) && m_owner && m_owner->m_runtime) m_owner->m_runtime->Unlist(this);
}

void Component::Update() {
    m_noUpdate = true;
    if (m_owner && m_owner->m_runtime) m_owner->m_runtime->NoteQuiet(this);
}

void Component::LateUpdate() {
    m_noLateUpdate = true;
    if (m_owner && m_owner->m_runtime) m_owner->m_runtime->NoteQuiet(this);
}

void Component::SetEnabledCalled(bool on) {
    m_enabledCalled = on;
    Runtime* rt = m_owner ? m_owner->m_runtime : nullptr;
    if (!rt) return;
    if (on)
        rt->List(this);
    else
        rt->Unlist(this);
}

Transform& Component::GetTransform() const {
    return m_owner->GetTransform();
}
const std::string& Component::Name() const {
    return m_owner->Name();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (!m_owner || !m_owner->IsLive() || !m_owner->ActiveInHierarchy() || m_destroyRequested) return;
    if (enabled)
        Activate();
    else if (m_enabledCalled) {
        SetEnabledCalled(false);
        OnDisabled();
    }
}

void Component::Activate() {
    // Out of the world already: its object is being destroyed and this one has had its calls.
    if (m_runtimeIndex == size_t(-1)) return;
    if (!m_created) {
        m_created = true;
        OnCreated();
    }
    if (m_enabled && !m_enabledCalled && m_owner->ActiveInHierarchy() && !m_destroyRequested) {
        SetEnabledCalled(true);
        OnEnabled();
        if (!m_started && m_owner->m_runtime) m_owner->m_runtime->m_startQueue.emplace_back(this);
    }
}

void Component::Deactivate() {
    if (m_enabledCalled) {
        SetEnabledCalled(false);
        OnDisabled();
    }
    StopAllRoutines();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Runtime* rt = m_owner ? m_owner->m_runtime : nullptr;
    if (!rt || !m_owner->ActiveInHierarchy() || m_destroyRequested) return {};
    auto h = routine.Release();
    if (!h) return {};
    auto state = std::make_shared<RoutineState>(h);
    m_routines.push_back(state);
    if (!m_hostingRoutines) {
        m_hostingRoutines = true;
        rt->m_routineHosts.emplace_back(this);
    }
    const auto& t = rt->GetTime();
    state->Tick(t.time, t.realTime, t.frameCount);
    return RoutineHandle(state);
}

void Component::StopAllRoutines() {
    // Stopping may run destructors of routine locals; take the list first.
    auto routines = std::move(m_routines);
    m_routines.clear();
    for (auto& r : routines) r->Stop();
}

void Component::TickRoutines() {
    if (m_routines.empty()) return;
    const FrameTime t = m_owner->m_runtime->GetTime();
    // Routines started during this pass wait for the next one; a routine may stop the others
    // or take its host away (a scene load), so walk a copy and watch the host. The copy lives
    // in storage the runtime keeps from pass to pass (a nested pass finds it taken and makes its own).
    Ref<Component> self(this);
    Runtime& rt = *m_owner->m_runtime;
    std::vector<std::shared_ptr<RoutineState>> routines = std::move(rt.m_routineWalk);
    routines.assign(m_routines.begin(), m_routines.end());
    for (auto& state : routines) {
        state->Tick(t.time, t.realTime, t.frameCount);
        if (!self) break;
    }
    if (self) std::erase_if(m_routines, [](const std::shared_ptr<RoutineState>& s) { return s->Done(); });
    routines.clear();  // may drop the last owner of a finished routine
    rt.m_routineWalk = std::move(routines);
}

}  // namespace eng
