// The game scene's world and the game's layers.
#include "game/GameWorld.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/res/Resources.h"
#include "race/world/RaceLayers.h"

void GameWorld::RegisterLayers(eng::Runtime& runtime) {
    RaceLayers::Register(runtime.Module<eng::PhysicsWorld>());
    eng::Layers::Register(kUICar, kUICarName);
}

void GameWorld::Build() {
    for (const char* path : {kCameraTemplate, kLightTemplate})
        if (!eng::Resources::Instantiate(path, nullptr))
            eng::Log::Error(std::string("game scene: no world template ") + path);
    eng::GameObject::Create("MapRoot");
    // The car-model figures' cameras and lights, found by the car-model manager by their names.
    for (const char* path : {kCarModelCamera, kCarModelLight, kCarModelPanelCamera, kCarModelPanelLight})
        if (!eng::Resources::Instantiate(path, nullptr))
            eng::Log::Error(std::string("game scene: no world template ") + path);
}
