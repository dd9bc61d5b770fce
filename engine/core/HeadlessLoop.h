// Runs a runtime without a window: fixed frames of 1/60 s as fast as the machine allows, both
// clocks advancing by the frame time, so a run is repeatable.
#pragma once

#include <functional>

#include "engine/core/Runtime.h"

namespace eng {

constexpr float kFixedFrame = 1.0f / 60.0f;

struct HeadlessRunResult {
    int frames = 0;
    bool quitRequested = false;  // the game asked to quit before the time ran out
};

// Steps until `seconds` of real game time have passed (negative: until quit is requested) and
// then quits the way a player closing the game would: the application-quit calls run.
// `beforeFrame` runs before every frame with the frame's start time (scripted input).
HeadlessRunResult RunHeadless(Runtime& rt, double seconds,
                              const std::function<void(double)>& beforeFrame = {});

// Steps frames until `done()` holds or `maxFrames` were run; true when it held.
bool StepUntil(Runtime& rt, const std::function<bool()>& done, int maxFrames, float dt = kFixedFrame);

}  // namespace eng
