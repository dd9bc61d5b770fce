/*
 * Runs a booted runtime to its end, in a window or headless, and gathers the outcome in an
 * AppRunResult. Both ways share the same parts: an InputDriver, an optional ScriptPlayer that
 * feeds it, and a shoot function that writes a picture for the script or for the timed screenshot.
 * Headless, RunHeadless drives the frames and calls back with the time; in a window, RunApp steps,
 * presents and paces each frame itself.
 */
#include "frontend/AppRun.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "frontend/InputDriver.h"
#include "frontend/OffscreenView.h"
#include "frontend/ScriptPlayer.h"
#include "frontend/SdlAudioMixer.h"
#include "frontend/Window.h"

namespace eng::frontend {

namespace {

// Frame times are sums of fractions such as 1/60, so a time meant to be 1.0 may come out a hair
// below it. The slack keeps that from delaying a due event by a whole frame.
constexpr double kTimeSlack = 1e-6;
constexpr float kMaxFrame = 0.1f;  // a stalled frame (dragging the window) counts as 100 ms

// A screenshot asked for on the command line, taken once its time has come.
struct TimedShot {
    std::string file;
    double at = 0;
    bool pending = false;
    bool Due(double t) const { return pending && t + kTimeSlack >= at; }
};

void ReportMissedShot(const TimedShot& shot) {
    char at[32];
    std::snprintf(at, sizeof at, "%g", shot.at);
    Log::Error(std::string("the run ended before ") + at + " s: screenshot " + shot.file + " not written");
}

AppRunResult RunHeadlessApp(Runtime& rt, const AppRunSettings& s) {
    AppRunResult result;
    rt.Module<UiSystem>().SetScreenSize(s.width, s.height);
    std::unique_ptr<OffscreenView> view;
    auto shoot = [&](const std::string& file) {
        // The off-screen view is made for the first picture only, so a run without pictures does
        // not need one.
        if (!view) view = std::make_unique<OffscreenView>(s.width, s.height);
        if (!view->Ok()) return false;
        view->Render(rt);
        return view->SavePng(file);
    };
    InputDriver driver(rt);
    std::unique_ptr<ScriptPlayer> player;
    if (s.script) player = std::make_unique<ScriptPlayer>(*s.script, s.scriptName, driver, shoot);
    TimedShot shot{s.screenshot, s.screenshotAt, !s.screenshot.empty()};
    bool shotFailed = false;

    auto run = RunHeadless(rt, HeadlessSeconds(s), [&](double t) {
        if (player) player->Advance(t);
        if (shot.Due(t)) {
            // Cleared before the attempt, so a failed screenshot is not tried again on later
            // frames. The failure is kept in shotFailed.
            shot.pending = false;
            shotFailed = !shoot(shot.file);
        }
    });
    // A screenshot at the very end of the run: the state after the last frame.
    if (shot.pending && !run.quitRequested && shot.at <= double(run.frames) / 60.0 + kTimeSlack) {
        // After 300 frames the time is 300 / 60 = 5 s, so a screenshot asked for at 5 s is still
        // taken here.
        shot.pending = false;
        shotFailed = !shoot(shot.file);
    }
    result.frames = run.frames;
    result.quitRequested = run.quitRequested;
    result.scriptFailures = player ? player->Failures() : 0;
    if (shot.pending) ReportMissedShot(shot);
    result.screenshotMissing = shot.pending || shotFailed;
    return result;
}

}  // namespace

double HeadlessSeconds(const AppRunSettings& s) {
    // A given length wins even when it is too short for the script or the screenshot. A screenshot
    // left over is then reported as missing.
    if (s.seconds >= 0) return s.seconds;
    double len = kDefaultHeadlessSeconds;
    // Two frames beyond the last event, so that a final tap's release is played too.
    if (s.script) len = std::max(len, s.script->EndTime() + 2.0 / 60.0);
    // With no script and a screenshot at 8 s, the length is the larger of 5 and 8 + 1/60, about
    // 8.017 s.
    if (!s.screenshot.empty()) len = std::max(len, s.screenshotAt + 1.0 / 60.0);
    return len;
}

AppRunResult RunApp(Runtime& rt, const AppRunSettings& s) {
    if (s.headless) return RunHeadlessApp(rt, s);
    auto window = std::make_unique<Window>(s.width, s.height);
    if (!window->Ok()) {
        Log::Warn(window->Error() + "; running headless");
        // The failed window is released before the headless run begins.
        window.reset();
        return RunHeadlessApp(rt, s);
    }

    AppRunResult result;
    result.windowed = true;
    rt.SetPacedByDisplay(true);
    auto mixer = std::make_shared<SdlAudioMixer>();
    if (mixer->Ok()) rt.Module<AudioSystem>().SetMixer(mixer);

    auto shoot = [&](const std::string& file) { return window->Screenshot(rt, file); };
    InputDriver driver(rt);
    std::unique_ptr<ScriptPlayer> player;
    if (s.script) player = std::make_unique<ScriptPlayer>(*s.script, s.scriptName, driver, shoot);
    TimedShot shot{s.screenshot, s.screenshotAt, !s.screenshot.empty()};
    bool shotFailed = false;

    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    float dt = 1.0f / 60.0f;
    window->PollEvents(rt);
    while (!rt.QuitRequested()) {
        const double t = rt.GetTime().realTime;
        // Tested before the time limit below, so a screenshot due exactly at the end of the run is
        // still taken. It shows the state left by the previous step.
        if (shot.Due(t)) {
            shot.pending = false;
            shotFailed = !shoot(shot.file);
        }
        if (s.seconds >= 0 && t + kTimeSlack >= s.seconds) break;
        if (player) player->Advance(t);
        rt.Step(dt);
        ++result.frames;
        // A minimised window is not drawn, but the game goes on stepping.
        if (!window->Minimised()) window->Present(rt);

        // Pace to the target frame rate when the display's vertical sync does not.
        const int fps = std::max(1, rt.TargetFrameRate());
        const double frameSeconds = double(SDL_GetPerformanceCounter() - last) / double(freq);
        // At a target of 60, a frame that took 10 ms leaves 16.67 - 10 = 6.67 ms, cut to a delay
        // of 6 whole milliseconds.
        if (frameSeconds < 1.0 / fps) SDL_Delay(Uint32((1.0 / fps - frameSeconds) * 1000.0));
        // Read after the delay, so the next step's dt covers the whole frame, waiting included.
        const Uint64 now = SDL_GetPerformanceCounter();
        dt = std::clamp(float(double(now - last) / double(freq)), 0.0f, kMaxFrame);
        last = now;
        window->PollEvents(rt);
    }
    result.quitRequested = rt.QuitRequested();
    rt.SendQuit();
    result.scriptFailures = player ? player->Failures() : 0;
    if (shot.pending) ReportMissedShot(shot);
    result.screenshotMissing = shot.pending || shotFailed;
    // Undoes the SetMixer call above, so the audio system does not keep this mixer after the run.
    if (mixer->Ok()) rt.Module<AudioSystem>().SetMixer(nullptr);
    rt.SetPacedByDisplay(false);
    return result;
}

}  // namespace eng::frontend
