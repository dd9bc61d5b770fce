/*
 * Connects the endless road builder to the race through callbacks set once in the constructor,
 * then lets UpdateMode drive it each frame. Distance and length flow from the car manager into the
 * builder; speed, weather, pickups and ground colour flow back out. A ground colour that arrives
 * before there is a plane to paint waits in colorCache until OnRaceStart.
 */
#include "race/modes/EndlessRaceMode.h"

#include "data/ConfKey.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "race/car/RaceCarMgr.h"
#include "race/world/SceneObjMgr.h"
#include "race/world/WeatherMgr.h"

EndlessRaceMode::EndlessRaceMode(GridBuffer* gridBuffer)
    : RaceMode(std::make_unique<EndlessMapCreator>(gridBuffer)) {
    EndlessMapCreator& road = Endless();
    // The manager is asked on each call, not captured, so the builder follows the player car even
    // after it is replaced.
    road.SetRunLength([] { return RaceCarMgr::Instance().GetRunLength(); });
    road.SetRunDistance([] { return RaceCarMgr::Instance().GetRunDistance(); });
    road.SetGroupSpawn([](int groupId, const glm::vec3& position, bool running, bool revive, int style) {
        SceneObjMgr::Instance().SpawnGroupObjs(groupId, position, running, revive, style);
    });
    road.SetWeatherApply([](int weatherId, const glm::vec4& sky, bool transition) {
        WeatherMgr::Instance().ApplyWeather(weatherId, sky, transition);
    });
    road.SetSpeedApply([](float speed) { RaceCarMgr::Instance().SetPlayerMaxSpeed(speed); });
    road.SetGroundApply([this](const glm::vec4& colour) { SetGroundColor(colour); });
    // The off-groups come back once the run's cards reach the cap.
    EndlessRandom::SetCardCount([] {
        // Find can give null, which counts as no cards collected.
        SceneObjMgr* pickups = SceneObjMgr::Find();
        return pickups ? pickups->GetGain().AdCoin : 0;
    });
}

bool EndlessRaceMode::StartMode() {
    if (!RaceMode::StartMode()) return false;
    ContinueRace();
    return true;
}

void EndlessRaceMode::UpdateMode() {
    mapCreator->UpdateMap();
    FollowSceneBottom();
}

bool EndlessRaceMode::CanRevive() {
    // Distance is tested before the counter, so asking too early does not spend the revive. Once a
    // call has returned true, the next returns false until a fresh start refills the count.
    if (RaceCarMgr::Instance().GetRunDistance() <
        float(ConfKey::GetInt(ConfKey::cfg_EndlessStartReiviveLength)))
        return false;
    if (m_nCurReiviveCount <= 0) return false;
    --m_nCurReiviveCount;
    return true;
}

void EndlessRaceMode::OnRaceStart(bool isRestart) {
    RaceMode::OnRaceStart(isRestart);
    RaceCarMgr::Instance().SetPlayerMaxSpeed(mapCreator->GetMaxSpeed());
    if (!isRestart) m_nCurReiviveCount = 1;
    // A red of -1 marks an empty cache; real colours start at 0.
    if (colorCache.r >= 0) SetGroundColor(colorCache);
}

void EndlessRaceMode::SetGroundColor(const glm::vec4& color) {
    eng::GameObject* plane = SceneBottom();
    auto* renderer = plane ? plane->GetComponentInChildren<eng::MeshRenderer>() : nullptr;
    if (!renderer) {
        colorCache = color;
        return;
    }
    renderer->GetMaterial().SetColor("_Color", color);
}
