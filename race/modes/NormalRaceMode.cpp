/*
 * Runs a stage race on a StageMapCreator road, taking the level from RaceMgr when there is one and
 * from the player data otherwise. The constructor wires the road's callbacks and parses the revive
 * table; StartMode then either shows a guide page or goes on to the countdown, and OnRaceStart
 * sets the level's top speed and ground colour. Revives are decided by looking up the player's
 * level in the table and comparing the run's progress.
 */
#include "race/modes/NormalRaceMode.h"

#include <string>

#include "data/ConfKey.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "foundation/CommonTool.h"
#include "foundation/GuideHooks.h"
#include "foundation/NumberText.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/RaceMgr.h"
#include "race/world/RacePages.h"
#include "race/world/SceneObjMgr.h"
#include "race/world/WeatherMgr.h"

NormalRaceMode::NormalRaceMode(GridBuffer* gridBuffer)
    : RaceMode(std::make_unique<StageMapCreator>(gridBuffer)) {
    Stage().SetLevelSource([] {
        // Evaluated when the builder asks, so a level change is picked up without wiring the road
        // again.
        if (RaceMgr* race = RaceMgr::Inst()) return race->GetRoadDesc(race->GetMapLevel());
        return StageMapCreator::StageLevel(PlayerDataHolder::Get().IMapLevel())();
    });
    Stage().SetGroupSpawn([](int groupId, const glm::vec3& position, bool running, bool revive, int style) {
        SceneObjMgr::Instance().SpawnGroupObjs(groupId, position, running, revive, style);
    });
    Stage().SetWeatherApply([](int weatherId, const glm::vec4& sky) {
        WeatherMgr::Instance().ApplyWeather(weatherId, sky, false);
    });
    LoadReviveData();
}

bool NormalRaceMode::StartMode() {
    if (!RaceMode::StartMode()) return false;
    RaceMgr* race = RaceMgr::Inst();
    if (race && race->isAIMode) {
        if (!PlayerDataHolder::Get().IsShowGuideMatchFightPanel) {
            RacePages::Show(RacePages::UIGuideMatchFight);
            // The mode counts as started, but ContinueRace is not called on this path or the
            // tutorial one below.
            return true;
        }
    } else if (GuideHooks::Get().Second) {  // the tutorial is at its race steps
        RacePages::Show(RacePages::UIGuideFight);
        return true;
    }
    ContinueRace();
    return true;
}

void NormalRaceMode::OnRaceStart(bool isRestart) {
    RaceMode::OnRaceStart(isRestart);
    if (RaceMgr* race = RaceMgr::Inst()) {
        const int level = race->GetMapLevel();
        RaceCarMgr::Instance().SetPlayerMaxSpeed(
            m_MapNormalSpeed.GetLevelSpeed(level, race->GetRoadDesc(level).speedmax));
    }
    // The white is only a placeholder argument: this class's SetGroundColor ignores it and paints
    // the level's own sceneColor.
    SetGroundColor(glm::vec4(1.0f));
}

void NormalRaceMode::LoadReviveData() {
    m_ReiviveData = ParseReviveData(ConfKey::GetString(ConfKey::can_revive_percentage));
}

// Entries are "min level,max level,percent": "1,10,50;11,20,70" gives two rows. A part that is not
// an integer is skipped and the later ones move up, an entry left with fewer than three numbers is
// dropped, and numbers past the third are ignored.
std::vector<NormalRaceMode::ReviveRate> NormalRaceMode::ParseReviveData(std::string_view text) {
    std::vector<ReviveRate> out;
    for (const std::string& entry : CommonTool::SplitToStringArray(text, ';')) {
        std::vector<int> n;
        for (const std::string& part : CommonTool::SplitToStringArray(entry, ','))
            if (auto v = NumberText::ParseInt32(part)) n.push_back(*v);
        if (n.size() >= 3) out.push_back({n[0], n[1], n[2]});
    }
    return out;
}

bool NormalRaceMode::CanReviveAt(const std::vector<ReviveRate>& table, int mapLevel, int progressPercent) {
    for (const ReviveRate& r : table) {
        eng::Log::LInfo("Can rivive max level: " + std::to_string(r.maxMapLevel) +
                        " Cur Progress: " + std::to_string(progressPercent) + "  m_ReiviveData[i].rate " +
                        std::to_string(r.rate));
        // The first row whose range holds the level decides, even if a later one would also match.
        // With the row 1,10,50, level 10 at 50 percent may revive and at 49 may not; a level in no
        // row may not.
        if (mapLevel >= r.minMapLevel && mapLevel <= r.maxMapLevel) return progressPercent >= r.rate;
    }
    return false;
}

bool NormalRaceMode::CanRevive() {
    return CanReviveAt(m_ReiviveData, PlayerDataHolder::Get().IMapLevel(), ProgressPercent());
}

int NormalRaceMode::ProgressPercent() {
    return RaceCarMgr::Instance().GetProgressPercent();
}

void NormalRaceMode::CreateSceneBottom() {
    // The old plane goes first, so making the scene bottom again does not leave two.
    DestroySceneBottom();
    const MapGridList* grids = GetMapGrids();
    eng::GameObject* plane = LoadSceneBottom();
    // Without a last road piece to measure to, the plane stays as loaded.
    if (!plane || !grids || !grids->back() || !grids->back()->roadTrans) return;
    // The last grid's position sets how far the ground has to reach, so the road must be laid
    // before this runs.
    SpanGroundPlane(*plane, grids->back()->roadTrans->GetTransform().Position());
}

void NormalRaceMode::SetGroundColor(const glm::vec4& /*color*/) {
    if (eng::GameObject* plane = SceneBottom()) PaintGroundPlane(*plane, Stage().LevelCfg().sceneColor);
}
