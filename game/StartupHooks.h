// The start-up's calls into other subsystems: the server manager's table notice and sync entry,
// the weather reset after the game scene loads, and the entry points that later features fill
// (the scene-object manager after the game scene loads; the endless mode's excluded groups and
// the scene-view tool at game-scene start), which have nothing to do yet.
#pragma once
#include <string>

namespace StartupHooks {
// The tables are loaded: the server manager may judge login data that arrived earlier.
void TablesLoaded();
// The game scene is loaded: weather back to the default look (the scene-object manager is created
// here once it exists).
void SceneLoaded();
// The game scene started: endless excluded groups read, scene-view tool prepared.
void GameSceneStarted();
// The server manager's sync entry (it sends nothing).
void ServerSync(const std::string& type);
}  // namespace StartupHooks
