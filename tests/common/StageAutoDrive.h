// StageAutoDrive: the drift button timed from a stage track's grids, as a person plays it. Each
// turn starts one arc radius (the car's speed x its drift control) before the next grid's centre
// line, so that the quarter circle ends on it: a press for a turn from -Z toward -X, a release for
// the turn back toward -Z. The end-to-end race test records its input script with it and the race
// benchmarks drive the car with it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "race/track/MapGrid.h"

class CarControl;
namespace eng::test {
class Harness;
}

class StageAutoDrive {
public:
    // Where the drift button is pressed (the race page takes touches anywhere).
    static constexpr float kPressX = 360, kPressY = 900;

    // One turn of the track: whether the button is pressed (a turn from -Z toward -X) or
    // released (back toward -Z) for it, and where the car must end up across its new direction.
    struct Turn {
        bool press;
        float across;  // the z (press) or x (release) of the next grid's centre line
    };
    static std::vector<Turn> TurnsOf(const MapGridList& grids);

    explicit StageAutoDrive(const MapGridList& grids) : m_turns(TurnsOf(grids)) {}

    // Before a frame: presses or releases the button through `drive` when the car has reached the
    // next turn's start, and says which (true: pressed); nothing when no turn is due.
    std::optional<bool> Frame(const CarControl& car, eng::test::Harness& drive);
    // Presses (true) or releases the drift button through `drive`.
    static void Press(eng::test::Harness& drive, bool press);
    // How many turns have been started.
    std::size_t Started() const { return m_next; }
    std::size_t Turns() const { return m_turns.size(); }

private:
    std::vector<Turn> m_turns;
    std::size_t m_next = 0;
};
