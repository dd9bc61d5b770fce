// EndlessRandom: picks the grid groups of the endless road. The "endless" rows are regions: each
// covers a stretch of road and offers two weighted candidate lists of group ids, used
// alternately (left list first). A date window and a per-race card cap decide whether the
// off-groups (conf "OffGroupIDList") may be picked; the window is read from the local clock of the
// current runtime. The off-group settings and the card count belong to the game context.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "data/RaceRecords.h"
#include "engine/core/DateTime.h"
#include "race/track/MapGrid.h"

class EndlessRandom {
public:
    // The race's collected card total.
    using CardCount = std::function<int()>;

    // The group for the side after the last one, from the region at road length `roadLength`;
    // -1 when the region offers no candidate (logged).
    int NextGroupId(float roadLength);
    // The region covering `roadLength`, moving on through the rows as the road passes their ends.
    // Rows of a range of 0 or less are passed over; a table without a positive range keeps the
    // region it stopped at for the rest of the run (logged).
    const RegionDesc& GetRegionDesc(float roadLength);
    static const std::vector<WeightCandidate>& GetGroupList(const RegionDesc& region, GridDir side);
    // -1 when there is nothing to pick.
    int PickGroupId(const std::vector<WeightCandidate>& candidates);
    // The candidate drawn by weight; while the off-groups are barred, only among those without an
    // off-group id (and among all when that leaves none, logged). Null without a candidate that
    // has an id.
    const WeightCandidate* PickCandidate(const std::vector<WeightCandidate>& candidates);
    // By weight among the candidates that have an id; with a total weight of 0 the last of them.
    static const WeightCandidate* PickByWeight(const std::vector<const WeightCandidate*>& set);
    // The candidate the draw `r` in [0, total weight) falls on; candidates without an id take no
    // share; past the total the last candidate with an id. Null when none has an id.
    static const WeightCandidate* ChooseByWeight(const std::vector<const WeightCandidate*>& set, long long r);
    static long long TotalWeight(const std::vector<const WeightCandidate*>& set);
    static int PickRandom(const std::vector<int>& ids);

    int GetRegionId() const { return regionDesc.ID; }
    float GetRegionStartLength() const { return lastRange; }
    int GetSceneColor() const { return regionDesc.sceneColor; }
    int GetWeather() const { return regionDesc.weather; }
    float GetSpeed() const { return regionDesc.speed; }
    GridDir LastDir() const { return lastDir; }
    void ResetRandom();

    // Shared by every instance, read once when the game scene starts.
    static void LoadOffGroupConfig();
    // "month.day.hour:minute:second" in the current year; false (and `out` the current time)
    // for a bad text.
    static bool ParseOffDate(std::string_view text, eng::DateTime& out);
    static void RefreshOffDate();
    static bool IsCardLimitReached();
    static void SetCardCount(CardCount count);

    // The off-group settings, kept by the game context (a second context starts without them).
    static std::vector<int>& OffGroupIDList();
    static eng::DateTime& OffGroupStartTime();
    static eng::DateTime& OffGroupEndTime();
    static int& nMaxCount();  // -1 until read
    static bool& bInOffDate();

private:
    static eng::DateTime Now();
    static bool IsOffGroup(const WeightCandidate& c);

    GridDir lastDir = GridDir::Auto;
    RegionDesc regionDesc;
    float totalRange = 0;
    float lastRange = 0;
};
