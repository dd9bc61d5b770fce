/*
 * Drives a runtime frame by frame, checking the stop condition before each step.
 */
#include "engine/core/HeadlessLoop.h"

namespace eng {

HeadlessRunResult RunHeadless(Runtime& rt, double seconds, const std::function<void(double)>& beforeFrame) {
    HeadlessRunResult r;
    // Count frames instead of summing floats, so N seconds is exactly N * 60 frames.
    const long long total = seconds < 0 ? -1 : (long long)(seconds * 60.0 + 0.5);
    // The total is fixed up front: 0.5 s gives 30 frames, and a negative time leaves only
    // QuitRequested to end the loop.
    for (long long i = 0; total < 0 || i < total; ++i) {
        if (rt.QuitRequested()) {
            r.quitRequested = true;
            break;
        }
        if (beforeFrame) beforeFrame(double(i) / 60.0);
        rt.Step(kFixedFrame);
        ++r.frames;
    }
    rt.SendQuit();
    return r;
}

bool StepUntil(Runtime& rt, const std::function<bool()>& done, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        rt.Step(dt);
    }
    // Catches a condition that the last permitted step fulfilled.
    return done();
}

}  // namespace eng
