// The track builder's layout, lengths and road pieces (see MapCreator.h).
#include "race/track/MapCreator.h"

#include <algorithm>
#include <cmath>

#include "data/ConfigMgr.h"
#include "data/GameConst.h"
#include "engine/log/Log.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/ResourceMgr.h"
#include "race/track/RoadItem.h"

namespace {

// The grid before the first real one: it has no size, lies at the origin and has direction Auto,
// so AdvanceCursor moves on by the gap alone and records no turn point.
MapGrid MakeOriginGrid() {
    MapGrid g;
    g.dir = GridDir::Auto;
    g.aligne = GridAlign::Left;
    g.scaleLength = g.scaleWidth = g.scaleX = g.scaleZ = 0;
    return g;
}

}  // namespace

MapCreator::MapCreator(GridBuffer* gridBuffer) : _gridBuffer(gridBuffer), _originGrid(MakeOriginGrid()) {}

MapCreator::~MapCreator() = default;

// A start position of (0, 0, 0) means "not set" and lets the next PlaceGrid choose it. The layout
// cursor and _startGroup are not touched here; the concrete builder resets them.
void MapCreator::InitMap() {
    ClearAutoPoints();
    _startPos = glm::vec3(0.0f);
    AmountTotalLength = 0;
    DefaultFinishLength = 0;
    mapInfo.reset();
    CurTotalLength = 0;
}

void MapCreator::ReviveMap(int /*startGridIndex*/) {}

void MapCreator::ClearMap() {
    if (GridBuffer* buffer = GetGridBuffer()) buffer->HideAll();
}

void MapCreator::PlaceFinish(eng::GameObject* /*piece*/, MapGrid& /*grid*/, const MapGrid& /*lastGrid*/,
                             int /*gap*/) {}

MapGridList* MapCreator::GetMapGrids() {
    return mapInfo ? &mapInfo->mapGrids : nullptr;
}

glm::vec3 MapCreator::GetAutoPoint(int i) const {
    // Numbers run on across drops: with 2 points dropped, number 3 is element 1, and number 1
    // becomes -1, which is out of range.
    i -= _autoPointBase;
    if (i < 0 || i >= int(_autoPoints.size())) return glm::vec3(0.0f);
    return _autoPoints[size_t(i)];
}

void MapCreator::ClearAutoPoints() {
    _autoPoints.clear();
    _autoPointBase = 0;
}

void MapCreator::DropAutoPoints(int n) {
    n = std::clamp(n, 0, int(_autoPoints.size()));
    _autoPoints.erase(_autoPoints.begin(), _autoPoints.begin() + n);
    _autoPointBase += n;
}

bool MapCreator::IsTurn(const MapGrid& last, const MapGrid& next) {
    return (last.dir == GridDir::Forward && next.dir == GridDir::Right) ||
           (last.dir == GridDir::Right && next.dir == GridDir::Forward);
}

GridBuffer* MapCreator::GetGridBuffer() {
    if (!_gridBuffer) {
        if (!m_ownBuffer) m_ownBuffer = std::make_unique<GridBuffer>();
        _gridBuffer = m_ownBuffer.get();
    }
    return _gridBuffer;
}

float MapCreator::AxisLength(float x, float z) {
    return std::fabs(x) + std::fabs(z);
}

int MapCreator::RoadLayer() {
    int layer = eng::Layers::NameToLayer(kRoadLayerName);
    if (layer < 0) layer = eng::Layers::Register(kRoadLayerName);
    return layer;
}

std::shared_ptr<MapGrid> MapCreator::CreateGrid(const GridCfg& row, int groupIndex, int groupId,
                                                int groupInnerIndex) {
    return std::make_shared<MapGrid>(MapGrid::Make(0, row.ID, groupIndex, groupId, groupInnerIndex, row.resId,
                                                   GridDir(row.dir), float(row.width), float(row.length),
                                                   float(row.height), row.liftHeight, GridAlign(row.align)));
}

// Builds the group aside, so a rejected one leaves `list` untouched. One grid of positive length
// keeps the whole group, its zero-length grids included; an empty group is rejected.
bool MapCreator::AddGroupGrids(MapGridList& list, int groupId, int groupIndex,
                               const std::string& roadTexture) {
    ConfigMgr& cfg = ConfigMgr::GetInstance();
    const GridGroupCfg group = cfg.GetGridGroup(groupId);
    MapGridList made;
    made.reserve(group.blocks.size());
    bool anyLength = false;
    for (size_t k = 0; k < group.blocks.size(); ++k) {
        made.push_back(CreateGrid(cfg.GetGrid(group.blocks[k]), groupIndex, groupId, int(k)));
        anyLength = anyLength || made.back()->length > 0;
    }
    if (!anyLength) {
        eng::Log::Error("grid group " + std::to_string(groupId) +
                        " has no grid of positive length; left out");
        return false;
    }
    for (auto& grid : made) {
        grid->index = list.empty() ? 1 : list.back()->index + 1;
        grid->RoadTexture = roadTexture;
        list.push_back(std::move(grid));
    }
    return true;
}

// `last` must already be placed: the cursor still stands at its corner, and the turn point reads
// its _position.
void MapCreator::AdvanceCursor(const MapGrid& grid, const MapGrid& last, float gap) {
    const bool lastRight = last.dir == GridDir::Right;
    const bool lastForward = last.dir == GridDir::Forward;
    const bool lastAuto = last.dir == GridDir::Auto;
    if (grid.dir == GridDir::Right) {
        if (lastRight || lastAuto) {
            _posX -= last.length + gap;
            // When the width changes, Left keeps the edges toward -Z in line; for Forward grids
            // below, Right does so toward -X. The first grid of a fresh layout skips this: after
            // an origin grid of width 0 it would move by its own full width.
            if (StartPosSet() && grid.aligne == GridAlign::Left) _posZ -= last.width - grid.width;
        } else if (lastForward) {
            // The new grid starts beside the last one, with their far ends in line. With gap 0, a
            // Forward grid at x 0, z 0, 12 wide and 40 long, then a Right grid 10 wide: the cursor
            // goes to x -12, z -30, the new grid covers z -40 to -30, and the turn point is x -6,
            // z -35.
            _posX -= last.width + gap;
            _posZ -= last.length - grid.width;
        }
    } else if (grid.dir == GridDir::Forward) {
        if (lastRight) {
            _posX -= last.length - grid.width;
            _posZ -= last.width + gap;
        } else if (lastForward || lastAuto) {
            _posZ -= last.length + gap;
            if (StartPosSet() && grid.aligne == GridAlign::Right) _posX -= last.width - grid.width;
        }
    }
    // The turn point: where the middle of the last grid meets the middle of the new one, the
    // corner the car turns around (the last grid's own position is its near corner, which for the
    // first grid is the origin, a point that reads as "no more turns").
    if (grid.dir == GridDir::Right && lastForward)
        _autoPoints.push_back({last._position.x - last.width / 2, grid.height, _posZ - grid.width / 2});
    else if (grid.dir == GridDir::Forward && lastRight)
        _autoPoints.push_back({_posX - grid.width / 2, grid.height, last._position.z - last.width / 2});
}

std::string MapCreator::TrackProblem() const {
    if (!mapInfo || mapInfo->mapGrids.empty()) return "no grid";
    const MapGrid& first = *mapInfo->mapGrids.front();
    if (!first.roadTrans.Get())
        return "no road piece on grid " + std::to_string(first.index) + " (\"gridres\" row " +
               std::to_string(first.resId) + ", piece \"" + first.name + "\")";
    return {};
}

// The finish gets its place from PlaceFinish. Other grids move the cursor even when they are gaps
// without a piece, so the next grid lands behind the gap.
MapGrid& MapCreator::PlaceGrid(MapGrid& grid, const MapGrid& lastGrid, bool isEnd) {
    const int gap = GameConst::Edit_Grid_Gap;
    GridBuffer* buffer = GetGridBuffer();
    eng::GameObject* piece = nullptr;
    if (isEnd) {
        const std::string finish = mapInfo ? mapInfo->finalTexture : std::string();
        piece = buffer->GetRoad(finish);
        // The pool can hand out a finish piece used before, with its RoadFinish still on it; a
        // second one must not be added.
        if (piece && !piece->GetComponent<RoadFinish>()) piece->AddComponent<RoadFinish>()->type = finish;
        UpdateLengths(lastGrid);
        PlaceFinish(piece, grid, lastGrid, gap);
    } else {
        if (grid.HasPiece()) {
            piece = buffer->GetRoad(grid.name);
            if (piece) piece->SetName(std::to_string(grid.index));
        }
        AdvanceCursor(grid, lastGrid, float(gap));
        grid._position = glm::vec3(_posX, grid.height, _posZ);
        if (piece) {
            piece->GetTransform().SetPosition(grid._position);
            ApplyRoadTexture(piece, grid, -_posZ, _posX);
            piece->SetLayer(RoadLayer());
        }
    }
    grid.roadTrans = piece;
    // Comes after AdvanceCursor, so the first grid is laid without an alignment shift. The value
    // outlives a second layout, which therefore has to begin at the same origin.
    if (!StartPosSet()) _startPos = glm::vec3(-grid.width / 2, 0.0f, GameConst::OriginLength);
    return grid;
}

// Half the width leads to the middle of the road. For a Forward grid at the origin, 12 wide and 40
// long, and a start at (-6, 0, -14): 0 + 40 + 6 - 20 = 26, its length less the 14 before the
// start.
float MapCreator::GetGridEndLength(const MapGrid& grid) const {
    return AxisLength(grid._position.x, grid._position.z) + grid.length + grid.width / 2 - GetStartLength();
}

// AmountTotalLength keeps the longest layout since the reset, so DefaultFinishLength is what a
// shorter one lacks: 1000 first, then 400, gives 600.
void MapCreator::UpdateLengths(const MapGrid& lastGrid) {
    CurTotalLength = GetGridEndLength(lastGrid);
    AmountTotalLength = std::max(AmountTotalLength, CurTotalLength);
    DefaultFinishLength = AmountTotalLength - CurTotalLength;
}

// Writes scale, texture, offset and tiling on each call, because a reused piece could otherwise
// show those of an earlier grid.
void MapCreator::ApplyRoadTexture(eng::GameObject* piece, const MapGrid& grid, float uvZ, float uvX) {
    const std::string& name = !grid.RoadTexture.empty() ? grid.RoadTexture
                              : mapInfo                 ? mapInfo->roadTexture
                                                        : grid.RoadTexture;
    const auto texture = ResourceMgr::LoadRoadTexture(name);
    piece->GetTransform().SetLocalScale(glm::vec3(grid.scaleZ, 1.0f, grid.scaleX));
    // The offset follows the world position, so the pattern does not start over at each piece: uvZ
    // 30 gives 6 / 12 = 0.5. fmod keeps the sign, so uvX -3 gives -0.25 before scaleX is taken
    // off.
    const glm::vec2 offset(std::fmod(uvZ, Grid_Texture_Width) / Grid_Texture_Width,
                           std::fmod(uvX, Grid_Texture_Width) / Grid_Texture_Width - grid.scaleX);
    const glm::vec2 scale(grid.scaleZ, grid.scaleX);
    for (eng::MeshRenderer* r : piece->GetComponentsInChildren<eng::MeshRenderer>(true)) {
        eng::Material& m = r->GetMaterial();
        m.SetTexture("_MainTex", texture ? texture->path : std::string());
        m.SetTextureOffset("_MainTex", offset);
        m.SetTextureScale("_MainTex", scale);
    }
}

// Inner index -1 keeps the stage builder from spawning a group on this grid, and sharing the group
// index of `first` keeps it from being skipped with the earlier groups.
std::shared_ptr<MapGrid> MapCreator::CreateReviveGrid(const MapGrid& first, float width, float length) {
    return std::make_shared<MapGrid>(MapGrid::Make(
        first.index - 1, first.gridId, first.groupIndex, first.groupId, -1, GameConst::Left_Normal_Grid_ResId,
        GridDir::Forward, width, length, first.height, first.liftHeight, GridAlign::Left));
}
