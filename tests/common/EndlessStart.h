// The start of an endless race from the main page that is the same race each time for one seed:
// the endless road extends, trims and changes region on frames whose frame count is a multiple
// of EndlessMapCreator::kUpdateEveryFrames, so the tap waits for a fixed phase of that count (a
// boot that took other frames would start another race), and the random source is seeded then.
#pragma once

#include <cstdint>

class GameHarness;

// Taps Endless on the main page (which must show, with a ticket to spend) and steps until the
// player car runs; false when it does not within `maxSeconds`.
bool StartSeededEndless(GameHarness& game, std::uint64_t seed, double maxSeconds = 10);
