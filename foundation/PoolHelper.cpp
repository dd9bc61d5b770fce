// The pool's component front (see PoolHelper.h).
#include "foundation/PoolHelper.h"

#include "engine/core/Runtime.h"
#include "foundation/Context.h"
#include "foundation/ObjectPool.h"

namespace {
// The context's handle to the one PoolHelper.
struct PoolHelperHandle {
    // Set by OnCreated or by the search in Inst, and cleared by OnDestroyed when it still names
    // the component going away.
    eng::Ref<PoolHelper> ref;
};
eng::Ref<PoolHelper>& Handle() {
    return Context::Of<PoolHelperHandle>().ref;
}
}  // namespace

// Tries the context's handle first, then searches the runtime for an existing helper, and adds one
// only when both fail. Callers must expect null when there is no current runtime.
PoolHelper* PoolHelper::Inst() {
    if (PoolHelper* p = Handle().Get(); p && !p->IsDestroyRequested()) return p;
    eng::Runtime* rt = eng::Runtime::Current();
    if (!rt) return nullptr;
    if (PoolHelper* p = rt->FindFirst<PoolHelper>(true)) {
        Handle() = p;
        return p;
    }
    eng::GameObject* host = rt->FindRoot("GameInit");
    if (!host) {
        host = eng::GameObject::Create("PoolHelper");
        host->SetSurvivesSceneLoad(true);
    }
    return host->AddComponent<PoolHelper>();
}

void PoolHelper::ResetForTests() {
    if (auto* h = Context::FindOf<PoolHelperHandle>()) h->ref.Reset();
}

void PoolHelper::OnCreated() {
    // The first helper keeps the handle; a later one does not replace it while the first still
    // resolves.
    if (!Handle().Get()) Handle() = this;
}

void PoolHelper::OnDestroyed() {
    // Only the helper that the handle names may clear it, so a second one going away leaves the
    // first registered.
    if (auto* h = Context::FindOf<PoolHelperHandle>(); h && h->ref.Get() == this) h->ref.Reset();
}

eng::GameObject* PoolHelper::Spawn(eng::GameObject* tmpl, const glm::vec3& position,
                                   const glm::quat& rotation) {
    return ObjectPool::Inst().Spawn(tmpl, position, rotation);
}

void PoolHelper::Recycle(eng::GameObject* tmpl, eng::GameObject* instance) {
    ObjectPool::Inst().Recycle(tmpl, instance);
}

void PoolHelper::Recycle(eng::GameObject* tmpl, eng::GameObject* instance, float seconds) {
    if (!instance) return;
    // The routine gets references, not raw pointers, because either object may be destroyed during
    // the wait.
    StartRoutine(
        DelayedRecycle(eng::Ref<eng::GameObject>(tmpl), eng::Ref<eng::GameObject>(instance), seconds));
}

int PoolHelper::Count(eng::GameObject* tmpl) const {
    return ObjectPool::Inst().Count(tmpl);
}

eng::Routine PoolHelper::DelayedRecycle(eng::Ref<eng::GameObject> tmpl, eng::Ref<eng::GameObject> instance,
                                        float seconds) {
    co_await eng::WaitSeconds{seconds};
    eng::GameObject* go = instance.Get();
    // The template is resolved after the wait: if it is gone by then, the pool gets null and
    // destroys the instance instead of queueing it.
    if (go && !go->IsDestroyRequested()) ObjectPool::Inst().Recycle(tmpl.Get(), go);
}
