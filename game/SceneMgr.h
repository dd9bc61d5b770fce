// SceneMgr: loads a scene in place of the current one over a few frames, reporting progress to an
// optional callback each frame until done and then calling the completion once. It lives on the
// start-up object, added on first access.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace eng {
class AsyncOperation;
}

class SceneMgr : public eng::Component {
public:
    static SceneMgr* Inst();

    void LoadSceneAsync(const std::string& sceneName, std::function<void()> onComplete,
                        std::function<void(float)> onProgress = {});
    std::string CurAcitveSceneName() const;
    void RemoveScene(const std::string& name);

    void OnCreated() override;
    void OnDestroyed() override;
};
