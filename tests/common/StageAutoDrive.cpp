/*
 * Turns a grid list into an ordered list of button changes and works through it one entry at a
 * time, at most one a frame.
 */
#include "tests/common/StageAutoDrive.h"

#include <glm/glm.hpp>

#include "race/car/CarControl.h"
#include "tests/common/Harness.h"

std::vector<StageAutoDrive::Turn> StageAutoDrive::TurnsOf(const MapGridList& grids) {
    std::vector<Turn> turns;
    for (std::size_t i = 0; i + 1 < grids.size(); ++i) {
        const MapGrid& a = *grids[i];
        // Only these two direction changes make a turn; any other neighbouring pair adds nothing.
        const MapGrid& b = *grids[i + 1];
        if (a.dir == GridDir::Forward && b.dir == GridDir::Right)
            turns.push_back({true, b._position.z - b.width / 2});
        else if (a.dir == GridDir::Right && b.dir == GridDir::Forward)
            turns.push_back({false, b._position.x - b.width / 2});
    }
    return turns;
}

std::optional<bool> StageAutoDrive::Frame(const CarControl& car, eng::test::Harness& drive) {
    if (m_next >= m_turns.size()) return std::nullopt;
    const Turn& turn = m_turns[m_next];
    const glm::vec3 at = car.GetTransform().Position();
    const float r = car.CurMoveSpeed() * car.DriftControl;
    const float along = turn.press ? at.z : at.x;
    // Both directions run toward smaller coordinates, so with the line at -40 and a radius of 6
    // the turn is due once the car is at -34 or below.
    if (along - r > turn.across) return std::nullopt;
    Press(drive, turn.press);
    ++m_next;
    return turn.press;
}

void StageAutoDrive::Press(eng::test::Harness& drive, bool press) {
    if (press)
        drive.Down(kPressX, kPressY);
    else
        drive.Up(kPressX, kPressY);
}
