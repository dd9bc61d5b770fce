/*
 * Runs the race flow: a Start call sets the kind flags and picks the mode, StartRace has that mode
 * build its track, and IsPlaying then lets Update drive it every frame until Stop. Stage and match
 * races share normalMode and differ by isAIMode, which also decides the road table and the player
 * level that are read and written. Stop keeps curRaceMode selected, so the track getters still
 * answer afterwards. OnCreated has to run before a start, because it makes the modes and the pool
 * they build from.
 */
#include "race/modes/RaceMgr.h"

#include <string>

#include "data/ConfKey.h"
#include "data/ConfigMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/NumberText.h"
#include "foundation/StartupFlags.h"
#include "garage/model/EarningsMgr.h"
#include "race/car/RaceCarMgr.h"
#include "race/world/FogMgr.h"
#include "race/world/RacePages.h"
#include "race/world/SceneObjMgr.h"
#include "race/world/WeatherMgr.h"
#include "services/AppLogEvent.h"

void RaceMgr::OnCreated() {
    InstanceOf<RaceMgr>::Set(this);
    InstanceOf<RaceStatus>::Set(this);
    isEndless = false;
    // The pool comes before the modes because both take its raw pointer. OnDestroyed frees them in
    // the reverse order, so that no mode outlives the pool.
    m_gridBuffer = std::make_unique<GridBuffer>();
    endlessMode = std::make_unique<EndlessRaceMode>(m_gridBuffer.get());
    normalMode = std::make_unique<NormalRaceMode>(m_gridBuffer.get());
    IsPlaying = false;
    LinkCarLights();
}

void RaceMgr::LinkCarLights() {
    WeatherMgr::Instance().SetCarLightSwitch([](bool on) { RaceCarMgr::Instance().EnableCarLights(on); });
}

void RaceMgr::OnStart() {
    if (!GetGameObject().GetComponent<CameraMgr>()) GetGameObject().AddComponent<CameraMgr>();
}

void RaceMgr::Update() {
    if (IsPlaying && curRaceMode) curRaceMode->UpdateMode();
}

void RaceMgr::OnDestroyed() {
    // The lookup may give null here, so the switch is taken back only when a weather manager is
    // found.
    if (WeatherMgr* w = Context::FindOf<WeatherMgr>()) w->SetCarLightSwitch(nullptr);
    // A plain pointer into one of the two modes; it is cleared before they are freed so that it
    // never dangles.
    curRaceMode = nullptr;
    normalMode.reset();
    endlessMode.reset();
    m_gridBuffer.reset();
    InstanceOf<RaceStatus>::Clear(this);
    InstanceOf<RaceMgr>::Clear(this);
}

void RaceMgr::StartNormal() {
    isEndless = false;
    isAIMode = false;
    curRaceMode = normalMode.get();
    // The flags and the mode must be set before this call, since StartRace reads the drift setting
    // for CurrentKind(). The play event goes out only for a race that did start.
    if (!StartRace()) return;
    AppLogEvent::SendStartPlay(kStageModeText, PlayerDataHolder::Get().iMapLevel);
}

void RaceMgr::StartAINormal() {
    isEndless = false;
    isAIMode = true;
    curRaceMode = normalMode.get();
    if (!StartRace()) return;
    AppLogEvent::SendStartPlay(kMatchModeText, PlayerDataHolder::Get().iMatchMapLevel);
}

void RaceMgr::StartEndless() {
    isEndless = true;
    isAIMode = false;
    curRaceMode = endlessMode.get();
    if (!StartRace()) return;
    AppLogEvent::SendStartPlay(kEndlessModeText, 0);
}

bool RaceMgr::StartRace() {
    ReadDriftAddSpeedMode();
    if (!curRaceMode->StartMode()) {
        // The main page stays: no race time, no pickups or pieces of the track left in the world.
        curRaceMode->ClearMode();
        // InitMap has already run when a track is refused, so what it laid out is cleared here as
        // in Stop, but without paying race time.
        SceneObjMgr::Instance().ClearAll();
        WeatherMgr::Instance().ResetWeather();
        IsPlaying = false;
        return false;
    }
    IsPlaying = true;
    m_StartPlayTime = GameTool::Now().Ticks();
    return true;
}

void RaceMgr::Restart(int deathGridIndex) {
    Stop();
    if (curRaceMode) curRaceMode->ReviveMode(deathGridIndex);
    // Stop has just turned IsPlaying off; without this line Update would no longer drive the
    // revived race.
    IsPlaying = true;
}

void RaceMgr::StartContinue() {
    if (curRaceMode) curRaceMode->ContinueRace();
}

void RaceMgr::StartTest() {
    if (!StartupFlags::Get().isTest || !curRaceMode) return;
    // Goes to the mode directly instead of through StartRace, so the start stamp and the drift
    // setting keep their values and no play event is sent. A refused track leaves IsPlaying false.
    IsPlaying = curRaceMode->StartMode();
}

void RaceMgr::Stop() {
    if (curRaceMode) curRaceMode->ClearMode();
    IsPlaying = false;
    WeatherMgr::Instance().ResetWeather();
    FogMgr::Instance().DisableFog();
    // Without a start there is no race time to pay (a stamp of 0 would pay since year 1).
    if (m_StartPlayTime > 0) EarningsMgr::AddEarningsForTime(m_StartPlayTime, GameTool::Now().Ticks());
    SceneObjMgr::Instance().ClearAll();
    RacePages::Close(RacePages::UIFight);
}

bool RaceMgr::CanReivive() {
    return curRaceMode && curRaceMode->CanRevive();
}

RaceMgr::RaceKind RaceMgr::CurrentKind() const {
    // Endless is tested first, so isAIMode only tells match from stage races.
    if (isEndless) return RaceKind::Endless;
    return isAIMode ? RaceKind::Match : RaceKind::Stage;
}

void RaceMgr::ReadDriftAddSpeedMode() {
    isCanUseDriftAddSpeed =
        DriftAddSpeedFor(ConfKey::GetString(ConfKey::Open_DriftAddSpeed_Mode), CurrentKind());
}

// The numbers in the setting are RaceKind values. With "1,3" a match race (3) fails on the first
// part and matches the second, while an endless race (2) matches neither and gives false.
bool RaceMgr::DriftAddSpeedFor(std::string_view setting, RaceKind kind) {
    for (const std::string& part : CommonTool::SplitToStringArray(setting, ','))
        if (NumberText::ParseInt32(part) == int(kind)) return true;
    return false;
}

RoadCfg RaceMgr::GetRoadDesc(int level) const {
    ConfigMgr& cfg = ConfigMgr::GetInstance();
    return isAIMode ? cfg.GetMatchRoad(level) : cfg.GetRoad(level);
}

int RaceMgr::GetMapLevel() const {
    const PlayerData& p = PlayerDataHolder::Get();
    return isAIMode ? p.IMatchMapLevel() : p.IMapLevel();
}

void RaceMgr::SetMapLevel(int level) {
    PlayerData& p = PlayerDataHolder::Get();
    if (isAIMode)
        p.SetIMatchMapLevel(level);
    else
        p.SetIMapLevel(level);
}

int RaceMgr::GetLevelDiamondsReward() const {
    // Level and table both follow isAIMode, so a match level is never looked up among the stage
    // roads.
    return GetRoadDesc(GetMapLevel()).diamonds;
}
int RaceMgr::GetLevelCarReward() const {
    return GetRoadDesc(GetMapLevel()).carreward;
}

glm::vec3 RaceMgr::GetStartPos() const {
    // Creator() is null until a Start call has selected a mode; this getter and those below then
    // answer zero.
    return Creator() ? Creator()->GetStartPos() : glm::vec3(0.0f);
}
glm::vec3 RaceMgr::GetContinuePos() const {
    return Creator() ? Creator()->GetContinuePos() : glm::vec3(0.0f);
}
float RaceMgr::GetStartLength() const {
    return Creator() ? Creator()->GetStartLength() : 0.0f;
}
float RaceMgr::DefaultFinishLength() const {
    return Creator() ? Creator()->GetDefaultFinishLength() : 0.0f;
}
float RaceMgr::LevelTotalLength() const {
    return Creator() ? Creator()->GetAmountTotalLength() : 0.0f;
}
glm::vec3 RaceMgr::GetNextAutoPoint(int index) const {
    return Creator() ? Creator()->GetAutoPoint(index) : glm::vec3(0.0f);
}
MapGridList* RaceMgr::RoadGrids() const {
    return curRaceMode ? curRaceMode->GetMapGrids() : nullptr;
}
const RoadCfg* RaceMgr::StageLevelCfg() const {
    // Reads normalMode and not the current mode, so the stage track's row is also returned during
    // an endless race.
    return normalMode ? &normalMode->Stage().LevelCfg() : nullptr;
}
void RaceMgr::LearnStageSpeed(bool won) {
    if (normalMode) normalMode->GetMapNormalSpeed().OnRaceResult(won, GetMapLevel());
}
eng::GameObject* RaceMgr::PlayerCarObject() const {
    CarControl* car = RaceCarMgr::Instance().GetCurCar();
    return car ? &car->GetGameObject() : nullptr;
}
