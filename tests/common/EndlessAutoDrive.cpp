/*
 * Scans neighbouring grids for the first turn not yet started and answers once the car is close
 * enough to begin its arc. Due marks the turn as it answers, so asking again in the same frame,
 * directly or through Frame, loses the press.
 */
#include "tests/common/EndlessAutoDrive.h"

#include "race/car/CarControl.h"
#include "race/track/MapCreator.h"
#include "tests/common/StageAutoDrive.h"

std::optional<bool> EndlessAutoDrive::Due(const CarControl& car, const MapGridList& grids) {
    for (std::size_t i = 0; i + 1 < grids.size(); ++i) {
        const MapGrid& a = *grids[i];
        const MapGrid& b = *grids[i + 1];
        if (b.index <= m_last || !MapCreator::IsTurn(a, b)) continue;
        const bool press = a.dir == GridDir::Forward;
        const float across = press ? b._position.z - b.width / 2 : b._position.x - b.width / 2;
        const glm::vec3 at = car.GetTransform().Position();
        const float r = car.CurMoveSpeed() * car.DriftControl;
        // Travel lowers z or x: with r = 4 and the line at -15, a car at -10 waits (-14 > -15),
        // and at -11 it starts.
        if ((press ? at.z : at.x) - r > across) return std::nullopt;
        m_last = b.index;
        ++m_started;
        return press;
    }
    return std::nullopt;
}

std::optional<bool> EndlessAutoDrive::Frame(const CarControl& car, const MapGridList& grids,
                                            eng::test::Harness& drive) {
    const auto press = Due(car, grids);
    if (press) StageAutoDrive::Press(drive, *press);
    return press;
}
