// StageMapCreator: the track builder of stage and match races. A level row lists grid groups;
// the builder expands them into grids, closes the track with a final grid carrying the finish
// piece, lays everything out from the origin and has each group's pickups spawned at the group's
// first grid. A revive lays the track out again from one group before the group of the grid the
// car last left (never earlier than a previous revive), with a straight revive grid in front,
// keeping the start position of the first layout.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "data/RaceRecords.h"
#include "race/track/MapCreator.h"

class StageMapCreator : public MapCreator {
public:
    // The level row of the race being built (the race flow's GetRoadDesc of its current level).
    using LevelSource = std::function<RoadCfg()>;
    // Spawns a group's pickups at a grid: group id, the grid's position, running flag, revive
    // flag, scenery style.
    using GroupSpawn =
        std::function<void(int groupId, const glm::vec3& position, bool running, bool revive, int style)>;
    // Applies a weather row with the track's sky colour at once.
    using WeatherApply = std::function<void(int weatherId, const glm::vec4& skyColor)>;

    static constexpr int kFinalGroupIndex = 10000;
    static constexpr const char* kFinishTemplate = "zhongdian";

    explicit StageMapCreator(GridBuffer* gridBuffer = nullptr);

    // Without a source the builder reads the "road" table's default row.
    void SetLevelSource(LevelSource source) { m_levelSource = std::move(source); }
    static LevelSource StageLevel(int level);  // "road"
    static LevelSource MatchLevel(int level);  // "match_road"
    void SetGroupSpawn(GroupSpawn spawn) { m_groupSpawn = std::move(spawn); }
    void SetWeatherApply(WeatherApply apply) { m_weatherApply = std::move(apply); }

    void InitMap() override;
    void CreateMap() override;
    // Lays out again from the group before that of the grid at list position `startGridIndex`,
    // with fresh turn points. A position outside the list (or the finish) keeps the start group as
    // it is.
    void ReviveMap(int startGridIndex) override;
    // Also: no grid before the finish, or no finish piece (the race could never end).
    std::string TrackProblem() const override;
    void UpdateMap() override {}
    void ApplyMapWeather() override;
    void CreateView() override;
    void OnViewCreated() override {}
    void PlaceFinish(eng::GameObject* piece, MapGrid& grid, const MapGrid& lastGrid, int gap) override;

    void LoadLevel();
    void SetStartGroup(int group);
    // The groupIndex of the grid at a list position; -1 outside the list.
    int GetGroupIndex(int listPosition);
    bool IsStartGroup(const MapGrid& grid) const { return grid.groupIndex == _startGroup; }

    const RoadCfg& LevelCfg() const { return levelCfg; }
    int StartGroup() const { return _startGroup; }

    // The final grid after `last` (Forward when there is no last grid).
    static std::shared_ptr<MapGrid> CreateFinalGrid(const MapGrid* last);

private:
    // The first grid of the start group (or of the first later group that has grids) and the
    // revive grid put in front of it.
    void InsertReviveGrid(MapGridList& grids);

    RoadCfg levelCfg;
    LevelSource m_levelSource;
    GroupSpawn m_groupSpawn;
    WeatherApply m_weatherApply;
};
