// The stage and match track builder (see StageMapCreator.h).
#include "race/track/StageMapCreator.h"

#include <algorithm>

#include "data/ConfigMgr.h"
#include "data/GameConst.h"
#include "engine/log/Log.h"

StageMapCreator::StageMapCreator(GridBuffer* gridBuffer) : MapCreator(gridBuffer) {}

// Captures the level number, not the row: the row is looked up each time LoadLevel runs.
StageMapCreator::LevelSource StageMapCreator::StageLevel(int level) {
    return [level] { return ConfigMgr::GetInstance().GetRoad(level); };
}

StageMapCreator::LevelSource StageMapCreator::MatchLevel(int level) {
    return [level] { return ConfigMgr::GetInstance().GetMatchRoad(level); };
}

// The start group has to be cleared here, since the base reset leaves it and SetStartGroup can
// only raise it.
void StageMapCreator::InitMap() {
    MapCreator::InitMap();
    _startGroup = 0;
    CreateMap();
}

void StageMapCreator::CreateMap() {
    LoadLevel();
    CreateView();
    OnViewCreated();
}

std::shared_ptr<MapGrid> StageMapCreator::CreateFinalGrid(const MapGrid* last) {
    // Numbered 0 and in no group (inner index -1), so that nothing is spawned at the finish.
    const float size = GameConst::FinalGridMinWidth;
    return std::make_shared<MapGrid>(MapGrid::Make(0, 0, kFinalGroupIndex, 0, -1, GameConst::None_Grid_ResId,
                                                   last ? last->dir : GridDir::Forward, size, size, 0, 0,
                                                   GridAlign::Left));
}

// The group index is the position in levelCfg.blocks, so a group left out leaves a hole in the
// indices and the later ones keep theirs. The final grid goes in last; CreateView treats the last
// entry as the finish.
void StageMapCreator::LoadLevel() {
    levelCfg = m_levelSource ? m_levelSource() : ConfigMgr::GetInstance().GetRoad(0);
    maxSpeed = levelCfg.speedmax;
    MapGridList grids;
    for (size_t i = 0; i < levelCfg.blocks.size(); ++i) AddGroupGrids(grids, levelCfg.blocks[i], int(i), "");
    if (grids.empty())
        eng::Log::Error("level " + std::to_string(levelCfg.ID) +
                        " has no grid; its track is the finish alone");
    grids.push_back(CreateFinalGrid(grids.empty() ? nullptr : grids.back().get()));
    mapInfo = std::make_unique<MapInfo>(levelCfg.sceneColor, std::move(grids), 0, kFinishTemplate);
}

void StageMapCreator::InsertReviveGrid(MapGridList& grids) {
    // The last entry is the final grid; the start group normally has grids (it is at most the
    // group the car died in), and a group left out for having none falls to the next one.
    for (size_t i = 0; i + 1 < grids.size(); ++i) {
        const MapGrid& first = *grids[i];
        if (first.groupIndex < _startGroup) continue;
        const bool right = first.dir == GridDir::Right;
        // The revive grid runs Forward, so a Right grid after it is a turn; in that case the width
        // has a lower bound.
        const float width =
            right ? std::max(float(GameConst::Resurgence_Right_Width_Min), first.width) : first.width;
        const float length =
            right ? float(GameConst::Resurgence_Right_Length) : GameConst::Resurgence_Left_Length;
        grids.insert(grids.begin() + std::ptrdiff_t(i), CreateReviveGrid(first, width, length));
        return;
    }
    eng::Log::Error("revive: no grid from group " + std::to_string(_startGroup) +
                    " on; laid out without a revive grid");
}

void StageMapCreator::CreateView() {
    _posX = 0;
    _posZ = 0;
    MapGridList* list = GetMapGrids();
    if (!list) return;
    MapGridList& grids = *list;
    // Comes before `count` is read, because it makes the list one longer.
    if (_startGroup > 0) InsertReviveGrid(grids);
    const MapGrid* last = &_originGrid;
    const size_t count = grids.size();
    for (size_t i = 0; i < count; ++i) {
        MapGrid& grid = *grids[i];
        if (grid.groupIndex < _startGroup) {
            grid.roadTrans.Reset();
            // `last` stays on the origin grid while groups are skipped, so the first grid laid
            // begins at the origin again, where the kept start position fits.
            continue;
        }
        last = &PlaceGrid(grid, *last, i + 1 == count);
        // Has to follow PlaceGrid, which sets _position. The revive and final grids have inner
        // index -1 and spawn nothing.
        if (grid.groupInnerIndex == 0 && m_groupSpawn)
            m_groupSpawn(grid.groupId, grid._position, false, false, levelCfg.style);
    }
}

int StageMapCreator::GetGroupIndex(int listPosition) {
    MapGridList* grids = GetMapGrids();
    if (!grids || listPosition < 0 || listPosition >= int(grids->size())) return -1;
    return (*grids)[size_t(listPosition)]->groupIndex;
}

// Starts one group before the given one and never moves back: from 0, group 5 gives 4, and a later
// group 3 still leaves 4. Groups 0 and 1 give 0, which lays out the whole track without a revive
// grid.
void StageMapCreator::SetStartGroup(int group) {
    _startGroup = std::max(_startGroup, group - 1);
}

void StageMapCreator::ReviveMap(int startGridIndex) {
    // Looked up before CreateView, which may insert a revive grid and shift the list positions
    // behind it.
    const int group = GetGroupIndex(startGridIndex);
    if (group < 0 || group == kFinalGroupIndex)
        eng::Log::Error("revive: grid position " + std::to_string(startGridIndex) +
                        " is not on the track; laid out again from group " + std::to_string(_startGroup));
    else
        SetStartGroup(group);
    // The turn points are those of the track laid out now; the first layout's no longer stand on it.
    ClearAutoPoints();
    CreateView();
    OnViewCreated();
}

std::string StageMapCreator::TrackProblem() const {
    // The finish is itself an entry, so fewer than two means there is no road; the base check
    // alone would accept that.
    if (!mapInfo || mapInfo->mapGrids.size() < 2) return "no grid before the finish";
    if (!mapInfo->mapGrids.back()->roadTrans.Get())
        return "no finish piece \"" + mapInfo->finalTexture + "\"";
    return MapCreator::TrackProblem();
}

void StageMapCreator::ApplyMapWeather() {
    // Takes the weather from the level row, as LoadLevel gives the MapInfo weather 0.
    if (m_weatherApply && mapInfo) m_weatherApply(levelCfg.weatherID, mapInfo->skyColor);
}

// Centres the finish across the end of the last grid. With gap 0, a finish size of 12 and a
// Forward grid at x 0, z 0, 20 wide and 40 long: H is 4, the cursor goes to x -4, z -40, and the
// piece to x -16. The cursor moves even without a piece.
void StageMapCreator::PlaceFinish(eng::GameObject* piece, MapGrid& grid, const MapGrid& lastGrid, int gap) {
    const float L = lastGrid.length;
    const float H = (lastGrid.width - grid.length) / 2;
    glm::vec3 euler(0.0f), position;
    if (lastGrid.dir == GridDir::Right) {
        _posZ -= H;
        _posX -= L + float(gap);
        euler.y = 90;
        position = glm::vec3(_posX, lastGrid.liftHeight, _posZ);
    } else {
        _posZ -= L + float(gap);
        _posX -= H;
        position = glm::vec3(_posX - GameConst::FinalGridMinWidth, lastGrid.liftHeight, _posZ);
    }
    if (!piece) return;
    // Written for angle 0 too, so a reused piece cannot keep the 90 degrees of an earlier finish.
    piece->GetTransform().SetEulerAngles(euler);
    piece->GetTransform().SetPosition(position);
}
