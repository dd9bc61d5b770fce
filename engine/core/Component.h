// Base class of everything attached to a scene object. The object calls the lifecycle hooks:
// OnCreated (once, when first in an active hierarchy: at once inside AddComponent, instantiate or
// scene activation), OnEnabled / OnDisabled (every change of being active and enabled), OnStart
// (before the first Update), Update, LateUpdate, OnDestroyed, the application events, and the
// contact and trigger calls of the physics.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Archive.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
struct Contact;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *m_owner; }
    GameObject* Owner() const { return m_owner; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object is active in the hierarchy of the running world.
    bool IsActiveAndEnabled() const { return m_enabledCalled; }

    template <class T>
    T* GetComponent() const;

    // Routines run while the host's object stays active; they stop when it is deactivated
    // or destroyed. The routine runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Lifecycle hooks. The frame loop calls Update and LateUpdate only on components whose
    // type overrides them: the base versions tell the runtime that their type has no such call
    // (learnt once per type), so an override must not call Component::Update or LateUpdate.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnStart() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDestroyed() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnTriggerEnter(const Contact&) {}

    // Saved fields, for templates and copies. Call the base class first when overriding.
    virtual void Serialize(Archive& ar) { ar("enabled", m_enabled); }

private:
    friend class GameObject;
    friend class Runtime;

    void Activate();    // created (once) and enabled
    void Deactivate();  // disabled, routines stopped
    void TickRoutines();
    // Sets m_enabledCalled and keeps the runtime's per-frame lists in step with it.
    void SetEnabledCalled(bool on);

    GameObject* m_owner = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_enabledCalled = false;
    bool m_destroyedCalled = false;
    bool m_hostingRoutines = false;
    size_t m_runtimeIndex = size_t(-1);
    uint64_t m_serial = 0;        // registration order in the runtime; 0 when not registered
    bool m_noUpdate = false;      // its type does not override Update
    bool m_noLateUpdate = false;  // nor LateUpdate
    bool m_inUpdateList = false;  // listed in the runtime's update pass
    bool m_inLateList = false;    // and in its late-update pass
    std::vector<std::shared_ptr<RoutineState>> m_routines;
};

}  // namespace eng
