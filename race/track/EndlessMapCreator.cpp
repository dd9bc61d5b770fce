// The endless track builder (see EndlessMapCreator.h).
#include "race/track/EndlessMapCreator.h"

#include <algorithm>

#include "data/ConfKey.h"
#include "data/ConfigMgr.h"
#include "data/GameConst.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "race/track/StageMapCreator.h"

namespace {

// Keeps a stretch of road ahead of the car by appending groups from the picker, and trims what
// lies far behind. InitMap resets the state and lays the first road; after that UpdateMap extends,
// trims and applies due region looks in turn. gridIndex counts the listed grids already placed and
// lastGrid is the one the next grid joins on to, so every change to the grid list has to keep both
// in step. ReviveMap rebuilds that list and sends it through CreateView again.
glm::vec4 SkyOf(const SceneColorCfg& c) {
    return {float(c.R) / 255.0f, float(c.G) / 255.0f, float(c.B) / 255.0f, 0.0f};
}

// Scales 0..255 channels to 0..1, so 51 becomes 0.2. Alpha is 1 here, while the sky colour carries
// 0.
glm::vec4 GroundOf(const SceneColorCfg& c) {
    return {float(c.groundR) / 255.0f, float(c.groundG) / 255.0f, float(c.groundB) / 255.0f, 1.0f};
}

}  // namespace

EndlessMapCreator::EndlessMapCreator(GridBuffer* gridBuffer) : MapCreator(gridBuffer) {}

// Draws evenly from 1 to the configured maximum, as the upper bound of Range is exclusive: a
// maximum of 3 gives 1, 2 or 3. Without a runtime the style is 1.
int EndlessMapCreator::DrawStyle() {
    int maxStyle = ConfKey::GetInt(kMaxStyleKey);
    if (maxStyle < 1) {
        eng::Log::Error(std::string(kMaxStyleKey) + " is " + std::to_string(maxStyle) + "; style 1 is used");
        maxStyle = 1;
    }
    eng::Runtime* rt = eng::Runtime::Current();
    return rt && maxStyle > 1 ? rt->Random().Range(1, maxStyle + 1) : 1;
}

void EndlessMapCreator::ResetEndless() {
    gridIndex = 0;
    groupIndex = 0;
    endlessRandom.ResetRandom();
    nextRegionList.clear();
    m_curEndlessIndex = 0;
}

void EndlessMapCreator::InitMap() {
    ResetEndless();
    MapCreator::InitMap();
    // The style has to be drawn before CreateMap, which already spawns the first groups' pickups
    // with it.
    m_curStyle = DrawStyle();
    lastGrid.reset();
    CreateMap();
    // A negative value means that no revive has happened yet; ApplyMapWeather chooses its weather
    // source by it.
    _startGroup = -1;
    m_lastChangeWeatherMiles = 0;
}

void EndlessMapCreator::CreateMap() {
    _posX = 0;
    _posZ = 0;
    ExtendRoad();
}

float EndlessMapCreator::GetRemainLength() const {
    return CurTotalLength - RunLengthNow();
}

// The axis length at which the car is clear of the grid: a grid starting at 100 with length 30 and
// width 10 ends at 135.
float EndlessMapCreator::GetGridFarLength(const MapGrid& grid) {
    return AxisLength(grid._position.x, grid._position.z) + grid.length + grid.width / 2;
}

float EndlessMapCreator::GetPassedLength(const MapGrid& grid) const {
    return RunLengthNow() - GetGridFarLength(grid);
}

void EndlessMapCreator::ExtendRoad() {
    // A group that adds no road (no candidate, no grid of positive length, or a layout that does
    // not advance) would keep the loop going for ever: a few of them in a row end this call.
    int failed = 0;
    // With 500 units laid out, a run length of 340 leaves 160 and adds nothing; at 350 the
    // remaining 150 meets the limit and groups are added until more than 150 remain.
    while (GetRemainLength() <= GameConst::Endless_Road_Lenght_Limit) {
        const float before = CurTotalLength;
        const bool added = AddRegionGroup();
        if (added) CreateView();
        // Success is judged by the total length after CreateView, not by the grid count, so grids
        // that do not lengthen the road count as a failure too.
        if (added && CurTotalLength > before) {
            failed = 0;
            continue;
        }
        if (++failed >= kMaxFailedGroups) {
            eng::Log::Error("endless road: " + std::to_string(failed) +
                            " groups in a row added no road; extension stops for now");
            return;
        }
    }
}

bool EndlessMapCreator::AddRegionGroup() {
    // This call comes first because it may move the picker on to another region; the getters below
    // read the region it leaves behind.
    const int groupId = endlessRandom.NextGroupId(CurTotalLength);
    const int regionId = endlessRandom.GetRegionId();
    const int sceneColorId = endlessRandom.GetSceneColor();
    const int weatherId = endlessRandom.GetWeather();
    // The first region's look goes straight into the new map info. Later regions are queued,
    // because their road is laid well before the car reaches it.
    if (!mapInfo) {
        mapInfo = std::make_unique<MapInfo>(sceneColorId, MapGridList{}, weatherId,
                                            StageMapCreator::kFinishTemplate);
        maxSpeed = endlessRandom.GetSpeed();
        if (m_groundApply) m_groundApply(GroundOf(ConfigMgr::GetInstance().GetSceneColor(sceneColorId)));
    } else if (regionId != m_curEndlessIndex) {
        const SceneColorCfg colour = ConfigMgr::GetInstance().GetSceneColor(sceneColorId);
        // The texture changes at once, since it belongs to the grids about to be laid; weather,
        // colours and speed wait in the queue.
        mapInfo->roadTexture = colour.texture;
        RegionStyle style;
        style.weather = weatherId;
        style.skyColor = SkyOf(colour);
        style.GroundColor = GroundOf(colour);
        style.maxSpeed = endlessRandom.GetSpeed();
        // The start is cut to a whole number: 812.7 is queued as 812.
        nextRegionList.emplace_back(int(endlessRandom.GetRegionStartLength()), style);
    }
    // Recorded even when no group was found, so that a retry in the same region does not queue its
    // look twice.
    m_curEndlessIndex = regionId;
    if (groupId < 0) return false;
    ++groupIndex;
    return AddGroupGrids(mapInfo->mapGrids, groupId, groupIndex, mapInfo->roadTexture);
}

void EndlessMapCreator::CreateView() {
    MapGridList* list = GetMapGrids();
    if (!list) return;
    MapGridList& grids = *list;
    // Only grids not yet placed are visited, so a call after an extension leaves the earlier road
    // alone.
    while (gridIndex < int(grids.size())) {
        const std::shared_ptr<MapGrid> grid = grids[size_t(gridIndex)];
        ++gridIndex;
        PlaceGrid(*grid, lastGrid ? *lastGrid : _originGrid);
        lastGrid = grid;
        // Pickups are spawned once per group, at its first grid.
        if (grid->groupInnerIndex == 0 && m_groupSpawn)
            m_groupSpawn(grid->groupId, grid->_position, true, NeedDoReviveRoad, m_curStyle);
    }
    // The revive flag holds for a single pass; groups added later spawn as ordinary ones.
    NeedDoReviveRoad = false;
    UpdateLengths(lastGrid ? *lastGrid : _originGrid);
}

void EndlessMapCreator::RemovePassedGrid() {
    MapGridList* list = GetMapGrids();
    if (!list) return;
    MapGridList& grids = *list;
    // The last laid grid stays: the next extension continues from it.
    size_t passed = 0;
    // The scan stops at the first grid still within the limit, so only an unbroken run from the
    // front is trimmed. For a grid ending at 135, a run length of 235 is not enough, as the passed
    // length must exceed 100.
    while (passed + 1 < grids.size() && grids[passed].get() != lastGrid.get() &&
           GetPassedLength(*grids[passed]) > GameConst::Endless_Road_Remove_Limit)
        ++passed;
    if (passed == 0) return;
    GridBuffer* buffer = GetGridBuffer();
    // Each trimmed grid that the road turns after recorded one turn point, the oldest ones kept:
    // they go with it (the later ones keep their numbers).
    int turns = 0;
    for (size_t i = 0; i < passed; ++i) {
        MapGrid& grid = *grids[i];
        // Only pairs with both grids placed are counted, because a grid still waiting in the list
        // has not been through CreateView.
        if (int(i) + 1 < gridIndex && IsTurn(grid, *grids[i + 1])) ++turns;
        if (buffer && grid.roadTrans.Get()) buffer->RecycleRoad(grid.roadTrans.Get());
        grid.roadTrans.Reset();
    }
    DropAutoPoints(turns);
    grids.erase(grids.begin(), grids.begin() + std::ptrdiff_t(passed));
    // The index follows the list: with 12 grids placed and 3 trimmed it becomes 9. Left at 12,
    // CreateView would skip new grids.
    gridIndex = std::max(0, gridIndex - int(passed));
}

void EndlessMapCreator::CheckWeatherChange() {
    if (nextRegionList.empty()) return;
    const int k = nextRegionList.front().first;
    // Both comparisons are strict: a region starting at 600 is applied once the distance is above
    // 600. At most one region is taken per call.
    if (!(float(k) < RunDistanceNow() && float(k) > m_lastChangeWeatherMiles + 10)) return;
    // Copied, because pop_front destroys the queued entry.
    const RegionStyle style = nextRegionList.front().second;
    nextRegionList.pop_front();
    m_lastChangeWeatherMiles = float(k);
    if (m_weatherApply) m_weatherApply(style.weather, style.skyColor, true);
    // The map info keeps the look now in force, which ApplyMapWeather reads after a revive.
    if (mapInfo) {
        mapInfo->skyColor = style.skyColor;
        mapInfo->weather = style.weather;
    }
    if (m_speedApply) m_speedApply(style.maxSpeed);
    if (m_groundApply) m_groundApply(style.GroundColor);
}

void EndlessMapCreator::UpdateMap() {
    const uint64_t frame = m_frameCount ? m_frameCount() : eng::Time::FrameCount();
    // Frames 0, 100, 200 and so on do the work; the others return here.
    if (frame % kUpdateEveryFrames != 0) return;
    ExtendRoad();
    RemovePassedGrid();
    CheckWeatherChange();
}

void EndlessMapCreator::ApplyMapWeather() {
    if (!m_weatherApply || !mapInfo) return;
    // After a revive the picker may already be regions ahead of the car, so the weather last
    // applied to the map is used instead.
    const int weather = _startGroup < 0 ? endlessRandom.GetWeather() : mapInfo->weather;
    m_weatherApply(weather, mapInfo->skyColor, false);
}

// Trimming shifts list positions but not grid numbers, hence the search by number.
int EndlessMapCreator::IndexOfGrid(int number) {
    MapGridList* list = GetMapGrids();
    if (!list) return -1;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i]->index == number) return int(i);
    return -1;
}

void EndlessMapCreator::ReviveMap(int deathGridIndex) {
    MapGridList* list = GetMapGrids();
    if (!list || list->empty()) {
        eng::Log::Error("endless revive without a road; nothing is laid out");
        return;
    }
    MapGridList& grids = *list;
    lastGrid.reset();
    int pos = IndexOfGrid(deathGridIndex + 1);
    if (pos < 0) {
        eng::Log::Error("endless revive: grid " + std::to_string(deathGridIndex + 1) +
                        " is no longer on the road; restarting from the oldest live grid");
        pos = 0;
    }
    const std::shared_ptr<MapGrid> c = grids[size_t(pos)];
    _startGroup = pos;
    // Every kept grid is placed again, beginning with the revive grid at the front of the new
    // list.
    gridIndex = 0;
    _posX = c->_position.x;
    _posZ = c->_position.z;
    const bool right = c->dir == GridDir::Right;
    const float width = right ? std::max(float(GameConst::Resurgence_Right_Width_Min), c->width) : c->width;
    const float length =
        right ? float(GameConst::Resurgence_Right_Length) : GameConst::Resurgence_Left_Length;
    std::shared_ptr<MapGrid> revive = CreateReviveGrid(*c, width, length);
    revive->RoadTexture = c->RoadTexture;
    MapGridList kept{revive};
    for (const auto& g : grids) {
        // Groups are kept whole: a restart in group 7 drops groups up to 6 and keeps all of 7 and
        // later.
        if (g->groupIndex >= c->groupIndex)
            kept.push_back(g);
        else
            g->roadTrans.Reset();
    }
    grids = std::move(kept);
    // The turn points are those of the road laid out now.
    ClearAutoPoints();
    // Set before CreateView, which hands it to the pickup spawner and then clears it.
    NeedDoReviveRoad = true;
    CreateView();
    _continuePos = revive->_position + glm::vec3(-revive->width / 2, 0, GameConst::OriginLength);
}
