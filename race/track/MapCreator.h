// MapCreator: the abstract track builder. It lays a list of grids out in the world one after
// another from a layout cursor, records the turn points, measures the track, and fetches, scales
// and textures a road piece for each grid from the road-piece pool. Concrete builders fill the
// grid list and say where the layout starts (the stage and match builder, the endless builder,
// the level preview).
//
// Lengths are axis lengths: the track only advances toward -X and -Z, so |x| + |z| of a point on
// it grows with the distance driven. The start position is set by the first grid laid after a
// reset (14 units into it, across its middle) and kept until the next reset.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "data/RaceRecords.h"
#include "race/track/GridBuffer.h"
#include "race/track/MapGrid.h"
#include "race/track/MapInfo.h"

class MapCreator {
public:
    static constexpr float Grid_Texture_Width = 12;  // world units of one road texture repeat
    static constexpr float ScheduleMeshLength = 2;
    static constexpr const char* kRoadLayerName = "Road";

    // Lays out with `gridBuffer` (the race manager's); without one the builder makes its own pool
    // when it first needs one.
    explicit MapCreator(GridBuffer* gridBuffer = nullptr);
    virtual ~MapCreator();
    MapCreator(const MapCreator&) = delete;
    MapCreator& operator=(const MapCreator&) = delete;

    // Resets (no turn points, start position (0, 0, 0), lengths 0, no MapInfo); overrides extend
    // it and build the track.
    virtual void InitMap();
    virtual void ReviveMap(int startGridIndex);
    // Hides every road piece of the pool.
    virtual void ClearMap();
    virtual void UpdateMap() = 0;
    virtual void ApplyMapWeather() = 0;
    virtual void CreateMap() = 0;
    virtual void CreateView() = 0;
    virtual void OnViewCreated() = 0;
    virtual void PlaceFinish(eng::GameObject* piece, MapGrid& grid, const MapGrid& lastGrid, int gap);

    // Why the track laid out by InitMap cannot be raced, empty when it can: no grid, or no road
    // piece on the grid the car starts on (a damaged table can name pieces that do not exist).
    virtual std::string TrackProblem() const;

    // The grid list of the current MapInfo; null when there is none.
    MapGridList* GetMapGrids();
    const MapInfo* GetMapInfo() const { return mapInfo.get(); }
    glm::vec3 GetStartPos() const { return _startPos; }
    glm::vec3 GetContinuePos() const { return _continuePos; }
    float GetStartLength() const { return AxisLength(_startPos.x, _startPos.z); }
    // The turn point numbered i (numbered from 0 in layout order since the last reset); (0, 0, 0)
    // past the end and for a number already dropped.
    glm::vec3 GetAutoPoint(int i) const;
    // The turn points kept, and the number of the first of them.
    int GetAutoPointCount() const { return int(_autoPoints.size()); }
    int FirstAutoPoint() const { return _autoPointBase; }
    // Whether laying `next` after `last` turns the road (a turn point is recorded there).
    static bool IsTurn(const MapGrid& last, const MapGrid& next);
    float GetCurTotalLength() const { return CurTotalLength; }
    float GetAmountTotalLength() const { return AmountTotalLength; }
    float GetDefaultFinishLength() const { return DefaultFinishLength; }
    float GetMaxSpeed() const { return maxSpeed; }
    void SetMaxSpeed(float v) { maxSpeed = v; }
    GridBuffer* GetGridBuffer();
    void SetGridBuffer(GridBuffer* buffer) { _gridBuffer = buffer; }

    static float AxisLength(float x, float z);

    // Appends the grids of the "gridgroup" row `groupId`, numbered on from the list's last grid.
    // A group without a grid of positive length is logged and adds nothing (false).
    bool AddGroupGrids(MapGridList& list, int groupId, int groupIndex, const std::string& roadTexture);
    // A grid (index 0) from a "grid" row.
    static std::shared_ptr<MapGrid> CreateGrid(const GridCfg& row, int groupIndex, int groupId,
                                               int groupInnerIndex);
    // Lays `grid` out after `lastGrid` (the finish when isEnd); returns the grid, the next last grid.
    MapGrid& PlaceGrid(MapGrid& grid, const MapGrid& lastGrid, bool isEnd = false);
    void UpdateLengths(const MapGrid& lastGrid);
    float GetGridEndLength(const MapGrid& grid) const;
    void ApplyRoadTexture(eng::GameObject* piece, const MapGrid& grid, float uvZ, float uvX);
    // The straight Forward grid a revive restarts on, numbered before `first`. It is always
    // aligned Left: laid first after the origin, a Right alignment would shift it sideways off the
    // kept start position.
    static std::shared_ptr<MapGrid> CreateReviveGrid(const MapGrid& first, float width, float length);

    // The layer index of "Road" (named when it is not yet).
    static int RoadLayer();

protected:
    GridBuffer* _gridBuffer = nullptr;
    std::unique_ptr<GridBuffer> m_ownBuffer;
    float maxSpeed = 0;
    float CurTotalLength = 0;
    float AmountTotalLength = 0;
    float DefaultFinishLength = 0;
    std::unique_ptr<MapInfo> mapInfo;
    MapGrid _originGrid;
    glm::vec3 _startPos{0.0f};
    glm::vec3 _continuePos{0.0f};
    int _startGroup = 0;
    float _posZ = 0;
    float _posX = 0;
    std::vector<glm::vec3> _autoPoints;
    int _autoPointBase = 0;  // turn points dropped in front of _autoPoints
    // No turn points; numbering starts again at 0.
    void ClearAutoPoints();
    // Drops the first `n` kept turn points; the others keep their numbers.
    void DropAutoPoints(int n);

private:
    // Moves the cursor to where `grid` begins after `lastGrid`; records a turn point on a turn.
    void AdvanceCursor(const MapGrid& grid, const MapGrid& lastGrid, float gap);
    bool StartPosSet() const { return _startPos != glm::vec3(0.0f); }
};
