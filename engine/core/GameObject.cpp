/*
 * Maintains the tree of scene objects and drives component callbacks as objects enter the world,
 * change activity, move and leave. A detached tree only stores state; GoLive registers it with a
 * runtime and runs the first callbacks, and from then on UpdateHierarchyActive passes activity
 * changes down. Destroy merely marks and queues, while RunDestroyLifecycle makes the final calls
 * with the tree still intact. Callbacks may change the tree in the middle of a walk, so state
 * flags are set before the calls and lists are walked by index.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace eng {

GameObject::GameObject(std::string name) : m_name(std::move(name)), m_transform(this) {}

GameObject::~GameObject() {
    // Children first, then components, so handles of the whole tree read null together.
    m_children.clear();
    // Implicit destruction would go in reverse order of declaration, components before children.
    // No callbacks are made here; for a live object RunDestroyLifecycle has to come first.
    m_components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Attach(CreateDetached(std::move(name)), parent);
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::Attach(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject* raw = object.get();
    // A parent that was never live has a null m_runtime; the object then just joins that tree
    // without callbacks.
    Runtime* rt = parent ? parent->m_runtime : Runtime::Current();
    if (parent) {
        raw->m_parent = parent;
        parent->m_children.push_back(std::move(object));
        if (parent->m_live)
            raw->GoLive(*rt, parent->m_activeInHierarchy);
        else
            raw->m_activeInHierarchy = raw->m_activeSelf && parent->m_activeInHierarchy;
    } else if (rt) {
        rt->AddRoot(std::move(object));
        raw->GoLive(*rt, true);
    } else {
        // The unique_ptr still owns the tree here, so returning deletes it.
        Log::Error("GameObject::Attach: no runtime for a root object");
        return nullptr;
    }
    return raw;
}

void GameObject::GoLive(Runtime& rt, bool parentActive) {
    // Register the whole tree first, then run the lifecycle, so that OnCreated can reach
    // every other object of a freshly built tree.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        o->m_live = true;
        o->m_runtime = &rt;
        for (auto& c : o->m_components) rt.Register(c.get());
        // Pushed in reverse so that they pop in sibling order: A with children B and C, and D
        // under B, gives A, B, D, C.
        for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it) stack.push_back(it->get());
    }
    for (GameObject* o : order) {
        // Parents precede their children in the list, so the parent's flag is already up to date.
        o->m_activeInHierarchy =
            o->m_activeSelf && (o == this ? parentActive : o->m_parent->m_activeInHierarchy);
    }
    for (GameObject* o : order) {
        // The size is read afresh because OnCreated may add components. AddComponent activates
        // those at once and this loop reaches them again, so Activate has to accept a repeated
        // call.
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            if (!o->m_activeInHierarchy) break;  // a callback may have deactivated it
            Component* c = o->m_components[i].get();
            if (!c->IsDestroyRequested()) c->Activate();
        }
    }
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->m_destroyRequested) return;
    object->MarkDestroyRequested();
    // Only the top object is queued. One without a runtime is just marked and stays with its
    // owner.
    if (object->m_runtime) object->m_runtime->QueueDestroy(object);
}

void GameObject::MarkDestroyRequested() {
    m_destroyRequested = true;
    for (auto& c : m_children) c->MarkDestroyRequested();
}

void GameObject::Destroy(Component* component) {
    if (!component || component->IsDestroyRequested()) return;
    component->m_destroyRequested = true;
    GameObject* owner = component->Owner();
    if (owner && owner->m_runtime) owner->m_runtime->QueueDestroy(component);
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    // Recorded even under an inactive parent, where nothing else happens until the parent is
    // activated.
    m_activeSelf = active;
    UpdateHierarchyActive(m_parent ? m_parent->m_activeInHierarchy : true);
}

void GameObject::UpdateHierarchyActive(bool parentActive) {
    bool now = m_activeSelf && parentActive;
    // No change here means that the subtree already agrees, so the walk can stop.
    if (now == m_activeInHierarchy) return;
    // Set before the callbacks, so that they see the new state and a nested SetActive compares
    // against it.
    m_activeInHierarchy = now;
    if (m_live) {
        for (size_t i = 0; i < m_components.size(); ++i) {
            // A callback that flipped this object again has already brought every component
            // in line with the new state: the rest of this pass is stale.
            if (m_activeInHierarchy != now) break;
            Component* c = m_components[i].get();
            if (c->IsDestroyRequested()) continue;
            if (now)
                c->Activate();
            else
                c->Deactivate();
        }
    }
    // A callback may have changed this object's activity again; children follow the latest.
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->UpdateHierarchyActive(m_activeInHierarchy);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_owner = this;
    m_components.push_back(std::move(component));
    if (m_live) {
        m_runtime->Register(raw);
        if (m_activeInHierarchy) raw->Activate();
    }
    return raw;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == m_parent) return;
    // Starts at the new parent itself, so passing this object is refused as well; a cycle would
    // cut the tree off from its owner.
    for (GameObject* p = parent; p; p = p->m_parent)
        if (p == this) {
            Log::Error("SetParent: an object cannot become a child of its own descendant");
            return;
        }
    if (m_live && parent && !parent->m_live) {
        Log::Error("SetParent: a live object cannot move into a detached tree");
        return;
    }
    // Detached objects have no runtime of their own yet: a root needs one before we let go.
    Runtime* rt = m_runtime ? m_runtime : Runtime::Current();
    if (!parent && !rt) {
        Log::Error("SetParent: no runtime to hold a root object");
        return;
    }
    // Read before detaching, because world values depend on the old parent.
    glm::vec3 pos = m_transform.Position();
    glm::quat rot = m_transform.Rotation();
    glm::vec3 scale = m_transform.LossyScale();
    std::unique_ptr<GameObject> self = DetachFromParent();
    // Null for the root of a detached tree, which its creator holds by unique_ptr: nothing is
    // moved.
    if (!self) return;
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(std::move(self));
    } else {
        m_parent = nullptr;
        rt->AddRoot(std::move(self));
    }
    if (keepWorldPose) {
        // Restored before the lifecycle calls below, so that OnEnabled sees the final pose.
        m_transform.SetPosition(pos);
        m_transform.SetRotation(rot);
        glm::vec3 ps = parent ? parent->GetTransform().LossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 becomes local 3; an axis with parent scale 0
        // takes the world value to avoid dividing by zero.
        m_transform.SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                   ps.z != 0 ? scale.z / ps.z : scale.z});
    }
    // A detached object entering the world needs registration and OnCreated; otherwise only its
    // activity can have changed.
    if (!m_live && (parent ? parent->m_live : true))
        GoLive(parent ? *parent->m_runtime : *rt, parent ? parent->m_activeInHierarchy : true);
    else
        UpdateHierarchyActive(parent ? parent->m_activeInHierarchy : true);
    // Moved out from under an object that is being destroyed: it still goes at the end of the
    // frame, as promised when the destroy was asked for.
    if (m_destroyRequested && m_runtime) m_runtime->QueueDestroy(this);
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    std::vector<std::unique_ptr<GameObject>>* list =
        m_parent ? &m_parent->m_children : (m_runtime ? &m_runtime->m_roots : nullptr);
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    // Moved out first, as erasing a filled slot would delete this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    list->erase(it);
    m_parent = nullptr;
    return self;
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= int(m_children.size())) return nullptr;
    return m_children[size_t(index)].get();
}

int GameObject::SiblingIndex() const {
    const auto* list = m_parent ? &m_parent->m_children : (m_runtime ? &m_runtime->m_roots : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return int(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = m_parent ? &m_parent->m_children : (m_runtime ? &m_runtime->m_roots : nullptr);
    if (!list) return;
    int cur = SiblingIndex();
    // The index is the final position: moving A to 2 in A, B, C, D erases it, then inserts it into
    // B, C, D, giving B, C, A, D.
    index = std::clamp(index, 0, int(list->size()) - 1);
    if (cur == index) return;
    auto self = std::move((*list)[size_t(cur)]);
    list->erase(list->begin() + cur);
    list->insert(list->begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    // The walk starts with this object, which therefore counts as a child of itself.
    for (const GameObject* p = this; p; p = p->m_parent)
        if (p == ancestor) return true;
    return false;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "Panel//Text" equals "Panel/Text"; an empty path returns
        // this object.
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        // Takes the first match without backtracking: with two children called Panel, the second
        // is not searched.
        for (auto& c : cur->m_children)
            if (c->m_name == part && !c->m_destroyRequested) {
                next = c.get();
                break;
            }
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindInDescendants(std::string_view name, bool includeInactive) const {
    for (auto& c : m_children) {
        if (c->m_destroyRequested) continue;
        if (!includeInactive && !c->m_activeSelf) continue;
        if (c->m_name == name) return c.get();
        if (GameObject* f = c->FindInDescendants(name, includeInactive)) return f;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string p = m_name;
    for (const GameObject* o = m_parent; o; o = o->m_parent) p = o->m_name + "/" + p;
    return p;
}

void GameObject::RunDestroyLifecycle() {
    // Callbacks may add children or components (or move children away) while we walk them:
    // walk by index, and repeat until every child and component has been through its calls.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < m_children.size(); ++i) {
            GameObject* ch = m_children[i].get();
            if (!ch->m_live) continue;
            ch->RunDestroyLifecycle();
            again = true;
        }
        for (size_t i = 0; i < m_components.size(); ++i) {
            Component* c = m_components[i].get();
            if (c->m_runtimeIndex == size_t(-1)) continue;  // already through
            if (c->m_enabledCalled) {
                c->SetEnabledCalled(false);
                c->OnDisabled();
            }
            c->StopAllRoutines();
            // A component whose object was never active got no OnCreated and so gets no
            // OnDestroyed.
            if (c->m_created && !c->m_destroyedCalled) {
                c->m_destroyedCalled = true;
                c->OnDestroyed();
            }
            // Unregister has to reset m_runtimeIndex to size_t(-1), or the outer loop would not
            // end.
            if (m_runtime) m_runtime->Unregister(c);
            again = true;
        }
    }
    // Cleared last, so that components added by a callback are still registered and get their
    // final calls in the next pass.
    m_live = false;
}

}  // namespace eng
