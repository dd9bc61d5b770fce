// The level preview's track builder (see SceneViewMapCreator.h).
#include "game/SceneViewMapCreator.h"

#include "engine/core/GameObject.h"
#include "foundation/ResourceMgr.h"
#include "garage/main/UIGameMain.h"
#include "race/modes/RaceMode.h"
#include "race/world/FogMgr.h"
#include "race/world/SceneObjMgr.h"
#include "race/world/WeatherMgr.h"
#include "ui/UIPageMgr.h"

SceneViewMapCreator::SceneViewMapCreator(GridBuffer* gridBuffer) : StageMapCreator(gridBuffer) {
    // The pickups are shown as soon as they are placed: no countdown starts them here.
    SetGroupSpawn([](int groupId, const glm::vec3& position, bool /*running*/, bool revive, int style) {
        SceneObjMgr::Instance().SpawnGroupObjs(groupId, position, true, revive, style);
    });
}

SceneViewMapCreator::~SceneViewMapCreator() {
    DestroySceneBottom();
}

SceneViewMapCreator::LevelLook SceneViewMapCreator::BuildLevel(int level, bool isMatch) {
    isCreateView = true;
    InitMap();  // the reset; the start group is 0
    SetLevelSource(isMatch ? MatchLevel(level) : StageLevel(level));
    LoadLevel();
    CreateView();  // every grid from the origin grid, each group's pickups at its first grid
    UIPageMgr::ClosePage<UIGameMain>();
    CreateSceneBottom();
    return {LevelCfg().weatherID, mapInfo ? mapInfo->skyColor : glm::vec4(0.0f)};
}

void SceneViewMapCreator::ClearLevel(bool reopenMainPage) {
    WeatherMgr::Instance().ResetWeather();
    FogMgr::Instance().DisableFog();
    SceneObjMgr::Instance().ClearAll();
    ClearMap();
    if (reopenMainPage) UIPageMgr::ShowPage<UIGameMain>();
    if (m_SceneBottom) m_SceneBottom->SetActive(false);
}

void SceneViewMapCreator::PlaceFinish(eng::GameObject* piece, MapGrid& grid, const MapGrid& lastGrid,
                                      int gap) {
    if (isCreateView) StageMapCreator::PlaceFinish(piece, grid, lastGrid, gap);
}

void SceneViewMapCreator::CreateSceneBottom() {
    DestroySceneBottom();
    // The finish grid closing the list is not counted: a level of one grid gets no plane.
    const MapGridList* grids = GetMapGrids();
    if (!grids || grids->size() < 3) return;
    const eng::GameObject* finish = grids->back()->roadTrans.Get();
    if (!finish) return;
    eng::GameObject* plane = ResourceMgr::LoadRoad(RaceMode::cfg_SceneBottomName, true);
    if (!plane) return;
    m_SceneBottom = plane;
    RaceMode::SpanGroundPlane(*plane, finish->GetTransform().Position());
    plane->SetActive(true);
    RaceMode::PaintGroundPlane(*plane, LevelCfg().sceneColor);
}

void SceneViewMapCreator::DestroySceneBottom() {
    if (m_SceneBottom) eng::GameObject::Destroy(m_SceneBottom.Get());
    m_SceneBottom = nullptr;
}
