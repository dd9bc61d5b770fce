// The game's two scenes and its start: the loading scene (the start-up object with LoadingMgr)
// and the game scene "Scene01" (its 3D world and the GameInit object), built by builders
// registered on the runtime. The app calls RegisterGameScenes once and then StartGame with the
// settings.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "game/LoadingMgr.h"

namespace eng {
class Runtime;
}

inline constexpr const char* kLoadingSceneName = "Loading";
inline constexpr const char* kGameSceneName = "Scene01";

// Registers the component types of the game UI framework for templates.
void RegisterGameUiComponents();
// Registers the component types templates need and the two scene builders.
void RegisterGameScenes(eng::Runtime& runtime);
// The "startup" section of the settings (missing keys keep their defaults: isUsedData on,
// isDebug and isTest off). Command-line overrides are applied by the caller.
StartupSwitches ReadStartupSwitches(const nlohmann::json& settings);
// Loads the loading scene with the switches; the game then runs on its own.
void StartGame(eng::Runtime& runtime, const StartupSwitches& switches);
