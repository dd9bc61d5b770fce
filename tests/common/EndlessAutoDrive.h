// EndlessAutoDrive: the drift button timed from the live grids of an endless road, which grows
// ahead and is trimmed behind while the car drives. As StageAutoDrive, each turn starts one arc
// radius (the car's speed x its drift control) before the next grid's centre line: a press for a
// turn from -Z toward -X, a release for the turn back toward -Z. It remembers the number of the
// grid after the last turn it started (not the grid itself: the road trims grids behind the car,
// and a new grid may take a trimmed one's memory), so a road laid out again (a revive, which
// numbers its grids anew) needs Reset.
#pragma once

#include <cstddef>
#include <optional>

#include "race/track/MapGrid.h"

class CarControl;
namespace eng::test {
class Harness;
}

class EndlessAutoDrive {
public:
    // Before a frame: true (press) or false (release) when the car has reached the start of the
    // next turn on `grids`, which then counts as started; nothing when no turn is due.
    std::optional<bool> Due(const CarControl& car, const MapGridList& grids);
    // Due, with the drift button pressed or released through `drive` as it says.
    std::optional<bool> Frame(const CarControl& car, const MapGridList& grids, eng::test::Harness& drive);
    // The road was laid out again: the next turn is the first one on it.
    void Reset() { m_last = 0; }
    std::size_t Started() const { return m_started; }

private:
    int m_last = 0;  // the number (index) of the grid after the last turn started
    std::size_t m_started = 0;
};
