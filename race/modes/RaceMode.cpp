/*
 * Takes one race from the track to the countdown: StartMode or ReviveMode lays the track,
 * OnRaceStart creates and resets the car and turns the camera to it, and ContinueRace applies the
 * weather and opens the countdown. The optional ground plane is loaded by LoadSceneBottom, which
 * fills the members that the show, follow and collider steps work on. Those steps test their
 * members first and do nothing when the plane or the car is missing.
 */
#include "race/modes/RaceMode.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "data/ConfigMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/ResourceMgr.h"
#include "foundation/StartupFlags.h"
#include "race/car/CarControl.h"
#include "race/car/RaceCarEffects.h"
#include "race/car/RaceCarMgr.h"
#include "race/world/CameraMgr.h"
#include "race/world/RacePages.h"
#include "race/world/WeatherMgr.h"
#include "ui/TipsMgr.h"

// The builder must not be null: starting, reviving, clearing and continuing all use it without a
// test.
RaceMode::RaceMode(std::unique_ptr<MapCreator> creator) : mapCreator(std::move(creator)) {}

RaceMode::~RaceMode() = default;

bool RaceMode::StartMode() {
    mapCreator->InitMap();
    // The track can be judged only once it is built. The check stands before OnRaceStart so that a
    // refused track gets no car and no camera change.
    if (const std::string problem = mapCreator->TrackProblem(); !problem.empty()) {
        eng::Log::Error("race: the track cannot be raced (" + problem + "); the race does not start");
        TipsMgr::Instance().ShowTips("TrackUnavailable");
        return false;
    }
    OnRaceStart(false);
    return true;
}

void RaceMode::ReviveMode(int deathGridIndex) {
    mapCreator->ReviveMap(deathGridIndex);
    OnRaceStart(true);
}

void RaceMode::ClearMode() {
    mapCreator->ClearMap();
    ShowSceneBottom(false);
    DestroySceneBottom();
}

void RaceMode::ContinueRace() {
    mapCreator->ApplyMapWeather();
    RacePages::Show(RacePages::UICountDown);
}

void RaceMode::OnRaceStart(bool isRestart) {
    RaceCarMgr& cars = RaceCarMgr::Instance();
    if (StartupFlags::Get().isTest)
        cars.CreateTestCar(PlayerDataHolder::Get().iCurUsedCarId);
    else
        cars.CreatePlayerCar(isRestart);
    CarControl* car = cars.GetCurCar();
    // The player car shows its effects from its first frame on.
    if (car && !car->GetGameObject().GetComponent<CarEffects>()) {
        auto* fx = car->GetGameObject().AddComponent<RaceCarEffects>();
        fx->InitEffects(car->CurDesc(), true);
        // A new component takes the present light state here; an intensity exactly at the
        // threshold still turns the lights on.
        fx->EnableLight(WeatherMgr::Instance().Lightintensity <= WeatherMgr::kCarLightIntensity);
    }
    cars.ResetPlayerCar(isRestart);
    if (CameraMgr* cam = CameraMgr::Inst()) cam->ChangeRunState();
    // Set before the plane is made, because CreateSceneBottom reads the car's position from this
    // member.
    m_CarControl = car;
    if (StartupFlags::Get().isDebug) {
        CreateSceneBottom();
        ShowSceneBottom(true);
    }
}

eng::GameObject* RaceMode::LoadSceneBottom() {
    const MapGridList* grids = GetMapGrids();
    if (!grids || grids->size() <= 1) return nullptr;
    eng::GameObject* plane = ResourceMgr::LoadRoad(cfg_SceneBottomName, true);
    if (!plane) return nullptr;
    m_SceneBottom = plane;
    m_BottomCollider = plane->GetComponent<eng::BoxCollider>();
    return plane;
}

void RaceMode::CreateSceneBottom() {
    // LoadSceneBottom overwrites m_SceneBottom, so an earlier plane has to go first or it would
    // stay in the scene with nothing here to remove it.
    DestroySceneBottom();
    eng::GameObject* plane = LoadSceneBottom();
    if (!plane) return;
    const glm::vec3 car = m_CarControl ? m_CarControl->GetTransform().Position() : glm::vec3(0.0f);
    // With the car at (10, 0, 50) the plane lands at (-30, -8, 19). Without a car the origin is
    // used, which gives (-40, -8, -31).
    plane->GetTransform().SetPosition(car - vBottomOffset + glm::vec3(0.0f, cfg_SceneY, 0.0f));
    plane->GetTransform().SetLocalScale(vBottomScale);
}

void RaceMode::ShowSceneBottom(bool show) {
    if (m_SceneBottom) m_SceneBottom->SetActive(show);
}

void RaceMode::DestroySceneBottom() {
    if (m_SceneBottom) eng::GameObject::Destroy(m_SceneBottom.Get());
    m_SceneBottom = nullptr;
    m_BottomCollider = nullptr;
}

void RaceMode::FollowSceneBottom() {
    if (!m_SceneBottom || !m_CarControl) return;
    const glm::vec3 d = m_CarControl->DeltaMoveDis();
    // The height change is dropped, so the plane keeps its level while the car jumps or falls.
    vMoveDelta = glm::vec3(d.x, 0.0f, d.z);
    eng::Transform& t = m_SceneBottom->GetTransform();
    t.SetPosition(t.Position() + vMoveDelta);
}

void RaceMode::UpdateBottomCollider() {
    if (!m_BottomCollider || !m_CarControl) return;
    m_BottomCollider->SetEnabled(m_CarControl->GetTransform().Position().y <= fBottomColliderShowDis);
}

void RaceMode::SpanGroundPlane(eng::GameObject& plane, const glm::vec3& farEnd) {
    eng::Transform& t = plane.GetTransform();
    t.SetPosition(glm::vec3(farEnd.x / 2, cfg_SceneY, farEnd.z / 2));
    // For a finish at (30, 0, 40) the length is 50, the centre (15, -8, 20) and the side about
    // 70.7. The height of farEnd is left out of the centre but does count in the length.
    const float side = 2.0f * glm::length(farEnd) / std::sqrt(2.0f);
    // The height scale is doubled from its current value, so a second call on the same plane would
    // double it again.
    t.SetLocalScale(glm::vec3(side, 2.0f * t.LocalScale().y, side));
}

void RaceMode::PaintGroundPlane(eng::GameObject& plane, int sceneColorId) {
    auto* renderer = plane.GetComponentInChildren<eng::MeshRenderer>();
    if (!renderer) return;
    const SceneColorCfg c = ConfigMgr::GetInstance().GetSceneColor(sceneColorId);
    renderer->GetMaterial().SetColor(
        "_Color", glm::vec4(c.groundR / 255.0f, c.groundG / 255.0f, c.groundB / 255.0f, 0));
}
