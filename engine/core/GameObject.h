// A scene object: name, tag, layer, active flags, transform, ordered children and components.
// Objects are owned by their parent (or by the runtime, for scene roots); game code holds
// `Ref<GameObject>` handles, never owning pointers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Runtime;

class GameObject final : public Object {
public:
    // Creates a live object under `parent`, or as a root of the current runtime's scene.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // Creates an object outside the world (templates, copies being built): no lifecycle runs
    // until it is attached with Attach.
    static std::unique_ptr<GameObject> CreateDetached(std::string name = "GameObject");
    // Puts a detached object into the world under `parent` (or as a root) and runs the
    // lifecycle of its tree. Returns the attached object.
    static GameObject* Attach(std::unique_ptr<GameObject> object, GameObject* parent);

    // Destroys at the end of the frame, with its children.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    ~GameObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsLive() const { return m_live; }

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    GameObject* Parent() const { return m_parent; }
    // Moves the object under `parent` (null: a scene root). keepWorldPose keeps the world
    // position, rotation and scale; otherwise the local values are kept.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    int ChildCount() const { return int(m_children.size()); }
    GameObject* Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const GameObject* ancestor) const;

    // Child by "/"-separated path of names ("Panel/btnSpeed (1)/Text"); null when absent.
    GameObject* Find(std::string_view path) const;
    // First descendant (depth first, not this object) with the name.
    GameObject* FindInDescendants(std::string_view name, bool includeInactive = false) const;
    // Names from the root down, "/"-separated.
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponent(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    // This object and its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy && m_live) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : m_children)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return m_children; }

    // Roots only: kept when a scene load replaces the others.
    void SetSurvivesSceneLoad(bool survive) { m_survivesSceneLoad = survive; }
    bool SurvivesSceneLoad() const { return m_survivesSceneLoad; }

private:
    friend class Runtime;
    friend class Component;
    explicit GameObject(std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy && m_live) return;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        for (auto& ch : m_children) ch->CollectInChildren(out, includeInactive);
    }

    void UpdateHierarchyActive(bool parentActive);
    void GoLive(Runtime& rt, bool parentActive);
    std::unique_ptr<GameObject> DetachFromParent();
    void RunDestroyLifecycle();
    void MarkDestroyRequested();

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_live = false;
    bool m_survivesSceneLoad = false;
    Transform m_transform;
    GameObject* m_parent = nullptr;
    Runtime* m_runtime = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T>
T* Component::GetComponent() const {
    return m_owner ? m_owner->GetComponent<T>() : nullptr;
}

inline GameObject* ObjectOfComponent(Object* o) {
    if (!o) return nullptr;
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return c->Owner();
    return nullptr;
}

template <class T>
T* ComponentOrObject(GameObject* go) {
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
        return go;
    else
        return go->GetComponent<T>();
}

}  // namespace eng
