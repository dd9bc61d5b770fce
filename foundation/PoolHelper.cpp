// The pool's component front (see PoolHelper.h).
#include "foundation/PoolHelper.h"

#include "engine/core/Runtime.h"
#include "foundation/ObjectPool.h"

namespace {
eng::Ref<PoolHelper> g_instance;
}

PoolHelper* PoolHelper::Inst() {
    if (PoolHelper* p = g_instance.Get(); p && !p->IsDestroyRequested()) return p;
    eng::Runtime* rt = eng::Runtime::Current();
    if (!rt) return nullptr;
    if (PoolHelper* p = rt->FindFirst<PoolHelper>(true)) {
        g_instance = p;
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
    g_instance.Reset();
}

void PoolHelper::OnCreated() {
    if (!g_instance.Get()) g_instance = this;
}

void PoolHelper::OnDestroyed() {
    if (g_instance.Get() == this) g_instance.Reset();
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
    if (go && !go->IsDestroyRequested()) ObjectPool::Inst().Recycle(tmpl.Get(), go);
}
