// Spawning and recycling of pooled instances (see ObjectPool.h).
#include "foundation/ObjectPool.h"

#include "engine/core/ObjectTree.h"
#include "foundation/Singleton.h"

// Hands out copies of a template and keeps returned ones deactivated in a queue per template for
// the next request. Spawn makes the queue on a template's first use, and Recycle queues instances
// only for a template that has one. Queues are keyed by the template's address but also hold a
// reference to it, so that a lookup can tell a new object at a reused address from the one the
// queue was made for.
ObjectPool& ObjectPool::Inst() {
    return Singleton<ObjectPool>::Instance();
}

void ObjectPool::ResetForTests() {
    Singleton<ObjectPool>::Reset();
}

ObjectPool::Queue* ObjectPool::Find(eng::GameObject* tmpl) {
    auto it = m_pool.find(tmpl);
    if (it == m_pool.end()) return nullptr;
    if (it->second.tmpl.Get() != tmpl) {  // a new object at the address of a destroyed template
        m_pool.erase(it);
        return nullptr;
    }
    return &it->second;
}

// A const lookup cannot erase, so a stale queue is reported as absent and stays until the
// non-const lookup meets it.
const ObjectPool::Queue* ObjectPool::Find(eng::GameObject* tmpl) const {
    auto it = m_pool.find(tmpl);
    if (it == m_pool.end() || it->second.tmpl.Get() != tmpl) return nullptr;
    return &it->second;
}

eng::GameObject* ObjectPool::Spawn(eng::GameObject* tmpl, const glm::vec3& position,
                                   const glm::quat& rotation) {
    if (!tmpl) return nullptr;
    Queue* q = Find(tmpl);
    if (!q) {
        q = &m_pool[tmpl];
        q->tmpl = tmpl;
    }
    while (!q->idle.empty()) {
        eng::GameObject* go = q->idle.front().Get();
        q->idle.pop_front();
        if (!go || go->IsDestroyRequested()) continue;  // destroyed while idle
        go->GetTransform().SetLocalPosition(position);
        go->GetTransform().SetLocalRotation(rotation);
        go->SetActive(true);
        return go;
    }
    eng::GameObject* go = eng::Instantiate(*tmpl, nullptr, false);
    if (!go) return nullptr;
    go->GetTransform().SetPosition(position);
    go->GetTransform().SetRotation(rotation);
    go->SetActive(true);
    return go;
}

void ObjectPool::Recycle(eng::GameObject* tmpl, eng::GameObject* instance) {
    if (!instance) return;
    Queue* q = tmpl ? Find(tmpl) : nullptr;
    if (!q) {
        eng::GameObject::Destroy(instance);
        return;
    }
    // Queueing an instance twice would let two later spawns hand out the same object.
    for (auto& r : q->idle)
        if (r.Get() == instance) return;  // already idle
    q->idle.emplace_back(instance);
    instance->SetActive(false);
}

int ObjectPool::Count(eng::GameObject* tmpl) const {
    const Queue* q = Find(tmpl);
    if (!q) return 0;
    int n = 0;
    // Instances destroyed while idle stay queued until Spawn pops them, so the queue's size can
    // exceed the usable count.
    for (auto& r : q->idle)
        if (r.Get() && !r->IsDestroyRequested()) ++n;
    return n;
}
