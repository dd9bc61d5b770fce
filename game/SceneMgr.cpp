// Scene loading with progress and one completion.
#include "game/SceneMgr.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/Context.h"
#include "game/LoadingMgr.h"

namespace {

eng::Routine LoadRoutine(std::shared_ptr<eng::AsyncOperation> op, std::function<void()> onComplete,
                         std::function<void(float)> onProgress) {
    while (true) {
        // The done test comes first, so a load that completes at once reports no progress.
        if (op->IsDone()) {
            if (onComplete) onComplete();
            co_return;
        }
        if (onProgress) onProgress(op->Progress());
        co_await eng::NextFrame{};
    }
}

}  // namespace

SceneMgr* SceneMgr::Inst() {
    if (SceneMgr* s = InstanceOf<SceneMgr>::Get()) return s;
    LoadingMgr* lm = LoadingMgr::Inst();
    if (!lm) return nullptr;
    return lm->GetGameObject().AddComponent<SceneMgr>();
}

void SceneMgr::OnCreated() {
    InstanceOf<SceneMgr>::Set(this);
}

void SceneMgr::OnDestroyed() {
    InstanceOf<SceneMgr>::Clear(this);
}

void SceneMgr::LoadSceneAsync(const std::string& sceneName, std::function<void()> onComplete,
                              std::function<void(float)> onProgress) {
    eng::Runtime* rt = eng::Runtime::Current();
    if (!rt) return;
    auto op = rt->LoadSceneAsync(sceneName);
    if (!op) {
        eng::Log::Error("[Scene] cannot load " + sceneName);
        return;
    }
    StartRoutine(LoadRoutine(op, std::move(onComplete), std::move(onProgress)));
}

std::string SceneMgr::CurAcitveSceneName() const {
    eng::Runtime* rt = eng::Runtime::Current();
    return rt ? rt->ActiveSceneName() : std::string();
}

void SceneMgr::RemoveScene(const std::string& name) {
    // Scenes are replaced whole by the next load; there is no separately loaded scene to unload.
    eng::Log::Info("[Scene] remove " + name);
}
