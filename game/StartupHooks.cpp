// The start-up's calls into later subsystems.
#include "game/StartupHooks.h"

#include "race/world/WeatherMgr.h"
#include "services/ServerMgr.h"

void StartupHooks::TablesLoaded() {
    ServerMgr& server = ServerMgr::GetInstance();
    server.IsLoadingTables = true;
    // Login data that arrived during the table load is judged once, now that the tables exist.
    if (server.LoginData && !server.IsJudgeData) {
        server.IsJudgeData = true;
        server.JudgeData();
    }
}

void StartupHooks::SceneLoaded() {
    WeatherMgr::Instance().ResetWeather();
}

void StartupHooks::GameSceneStarted() {}

void StartupHooks::ServerSync(const std::string& type) {
    ServerMgr::GetInstance().SendSync(type);
}
