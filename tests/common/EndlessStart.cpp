/*
 * Brings the main page to a fixed frame phase, seeds, taps, then steps until the car's state
 * counts as running.
 */
#include "tests/common/EndlessStart.h"

#include "engine/core/Runtime.h"
#include "race/car/CarControl.h"
#include "race/car/RaceCarMgr.h"
#include "race/track/EndlessMapCreator.h"
#include "tests/common/GameHarness.h"

bool StartSeededEndless(GameHarness& game, std::uint64_t seed, double maxSeconds) {
    while (eng::Time::FrameCount() % EndlessMapCreator::kUpdateEveryFrames != 0) game.Step();
    // Seeded after the waiting steps, so random numbers drawn during them cannot shift the race's
    // sequence.
    game.Rt().Random().Seed(seed);
    if (!game.Drive().Tap("*/centerNode/btnEndless")) return false;
    return game.StepUntil(
        [] {
            const CarControl* car = RaceCarMgr::Instance().GetCurCar();
            return car && IsRunningState(car->State());
        },
        maxSeconds);
}
