// Scene builders and the start of the game.
#include "game/GameScenes.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "foundation/FoundationComponents.h"
#include "game/GameInit.h"
#include "game/GameWorld.h"
#include "services/AdsManager.h"
#include "ui/EventTriggerListener.h"
#include "ui/QuillGraphicRaycaster.h"
#include "ui/UICenterOnChild.h"
#include "ui/UICurrency.h"
#include "ui/VerticalScrollMove.h"

void RegisterGameUiComponents() {
    auto& reg = eng::ComponentRegistry::Instance();
    reg.Add<UICurrency>("UICurrency");
    reg.Add<EventTriggerListener>("EventTriggerListener");
    reg.Add<QuillGraphicRaycaster>("QuillGraphicRaycaster");
    reg.Add<VerticalScrollMove>("VerticalScrollMove");
    reg.Add<UICenterOnChild>("UICenterOnChild");
}

void RegisterGameScenes(eng::Runtime& runtime) {
    eng::RegisterUiComponents();
    RegisterFoundationComponents();
    RegisterGameUiComponents();
    // The builders only run when their scene is loaded; registering creates no objects.
    runtime.RegisterScene(kLoadingSceneName, [](eng::Runtime&) {
        eng::GameObject* go = eng::GameObject::Create("LoadingMgr");
        go->AddComponent<LoadingMgr>();
        // The ads manager comes with the first scene and keeps itself across scene loads.
        eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    });
    // The world is built before GameInit is added, because GameInit starts the race managers, and
    // the race looks up the world's objects by name.
    runtime.RegisterScene(kGameSceneName, [](eng::Runtime&) {
        GameWorld::Build();
        eng::GameObject* go = eng::GameObject::Create("GameInit");
        go->AddComponent<GameInit>();
    });
}

StartupSwitches ReadStartupSwitches(const nlohmann::json& settings) {
    StartupSwitches s;
    if (!settings.is_object()) return s;
    auto it = settings.find("startup");
    if (it == settings.end() || !it->is_object()) return s;
    // Copies a switch only when the key is present and a real JSON boolean; otherwise the default
    // stays. The override "startup.isDebug=true" parses to a boolean and counts, while
    // "startup.isDebug=1" parses to a number and is ignored.
    auto flag = [&](const char* key, bool& out) {
        auto f = it->find(key);
        if (f != it->end() && f->is_boolean()) out = f->get<bool>();
    };
    flag("isUsedData", s.isUsedData);
    flag("isDebug", s.isDebug);
    flag("isTest", s.isTest);
    return s;
}

void StartGame(eng::Runtime& runtime, const StartupSwitches& switches) {
    // The switches must be stored before the scene is loaded: LoadingMgr::OnCreated copies them
    // into its own fields and the StartupFlags, and later changes would not reach those copies.
    LoadingMgr::Switches() = switches;
    runtime.LoadScene(kLoadingSceneName);
}
