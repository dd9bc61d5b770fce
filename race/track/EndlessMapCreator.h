// EndlessMapCreator: the track builder of the endless race. It appends grid groups picked by
// EndlessRandom while 150 units of road or less lie ahead of the player car, trims the grids the
// car has left more than 100 units behind (their pieces go back to the pool), and queues the look
// of every region a new group opens, applied once the car's run distance passes the region's
// start (the distance it has driven, which falls behind its run length on every turn, where the
// car cuts across both axes at once). The builder works on every 100th frame only. A revive lays
// the road out again from the grid the car last left, behind a straight revive grid.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <utility>

#include "race/track/EndlessRandom.h"
#include "race/track/MapCreator.h"

// The look that takes over when the car reaches a region.
struct RegionStyle {
    int weather = 0;
    glm::vec4 skyColor{0.0f};
    glm::vec4 GroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    float maxSpeed = 0;
};

class EndlessMapCreator : public MapCreator {
public:
    // The player car's run length (its axis length minus the start length while racing, else 0),
    // or its run distance (the distance driven; 0 without a car).
    using RunLength = std::function<float()>;
    // Spawns a group's pickups at a grid: group id, the grid's position, running flag, revive
    // flag, scenery style.
    using GroupSpawn =
        std::function<void(int groupId, const glm::vec3& position, bool running, bool revive, int style)>;
    // Applies a weather row with a sky colour, at once or as a transition.
    using WeatherApply = std::function<void(int weatherId, const glm::vec4& skyColor, bool transition)>;
    using SpeedApply = std::function<void(float maxSpeed)>;
    using GroundApply = std::function<void(const glm::vec4& groundColor)>;
    using FrameCount = std::function<uint64_t()>;

    static constexpr int kUpdateEveryFrames = 100;
    static constexpr const char* kMaxStyleKey = "EndlessMaxStyleNum";
    // Groups in a row that add no road before an extension gives up for this call.
    static constexpr int kMaxFailedGroups = 8;

    explicit EndlessMapCreator(GridBuffer* gridBuffer = nullptr);

    void SetRunLength(RunLength f) { m_runLength = std::move(f); }
    // Without one no region look is ever applied.
    void SetRunDistance(RunLength f) { m_runDistance = std::move(f); }
    void SetGroupSpawn(GroupSpawn f) { m_groupSpawn = std::move(f); }
    void SetWeatherApply(WeatherApply f) { m_weatherApply = std::move(f); }
    void SetSpeedApply(SpeedApply f) { m_speedApply = std::move(f); }
    void SetGroundApply(GroundApply f) { m_groundApply = std::move(f); }
    // Without one the runtime's frame count.
    void SetFrameCount(FrameCount f) { m_frameCount = std::move(f); }

    void InitMap() override;
    void CreateMap() override;
    void CreateView() override;
    void OnViewCreated() override {}
    // Restarts from the grid numbered `deathGridIndex` + 1; a number no longer listed (trimmed)
    // restarts from the oldest live grid.
    void ReviveMap(int deathGridIndex) override;
    void UpdateMap() override;
    void ApplyMapWeather() override;

    void ResetEndless();
    void ExtendRoad();
    // False when the group picked adds no grid.
    bool AddRegionGroup();
    // Trims every grid already more than 100 units behind the car, with the turn points recorded
    // at them (the later turn points keep their numbers).
    void RemovePassedGrid();
    void CheckWeatherChange();
    float GetRemainLength() const;
    float GetPassedLength(const MapGrid& grid) const;
    static float GetGridFarLength(const MapGrid& grid);
    // The list position of the grid numbered `number`; -1 when it is not listed.
    int IndexOfGrid(int number);

    int CurStyle() const { return m_curStyle; }
    int CurEndlessIndex() const { return m_curEndlessIndex; }
    int GroupCount() const { return groupIndex; }
    int StartGroup() const { return _startGroup; }
    size_t PendingRegionCount() const { return nextRegionList.size(); }
    float LastChangeWeatherMiles() const { return m_lastChangeWeatherMiles; }
    EndlessRandom& Random() { return endlessRandom; }

private:
    float RunLengthNow() const { return m_runLength ? m_runLength() : 0.0f; }
    float RunDistanceNow() const { return m_runDistance ? m_runDistance() : 0.0f; }
    static int DrawStyle();

    EndlessRandom endlessRandom;
    int gridIndex = 0;
    int groupIndex = 0;
    std::shared_ptr<MapGrid> lastGrid;  // null: the origin grid
    std::deque<std::pair<int, RegionStyle>> nextRegionList;
    float m_lastChangeWeatherMiles = 0;
    bool NeedDoReviveRoad = false;
    int m_curEndlessIndex = 0;
    int m_curStyle = 1;

    RunLength m_runLength;
    RunLength m_runDistance;
    GroupSpawn m_groupSpawn;
    WeatherApply m_weatherApply;
    SpeedApply m_speedApply;
    GroundApply m_groundApply;
    FrameCount m_frameCount;
};
