// How the executable runs a booted runtime: in the window when one can be opened (falling
// back to a headless run when there is no display), or headless; either way playing an input
// script and taking the screenshot asked for on the command line. No SDL types here.
#pragma once

#include <optional>
#include <string>

#include "frontend/InputScript.h"

namespace eng {
class Runtime;
}

namespace eng::frontend {

struct AppRunSettings {
    bool headless = false;
    // Seconds of game time to run; < 0: a window runs until closed, a headless run for
    // kDefaultHeadlessSeconds, stretched to cover the script and the screenshot.
    double seconds = -1;
    std::string screenshot;  // PNG written at `screenshotAt` seconds (empty: none)
    double screenshotAt = 0;
    std::optional<InputScript> script;
    std::string scriptName;
    int width = 540, height = 960;  // window size, and the picture size of a headless run
};

struct AppRunResult {
    bool windowed = false;
    int frames = 0;
    bool quitRequested = false;  // the game (or the script, or the player) asked to quit
    int scriptFailures = 0;
    bool screenshotMissing = false;  // asked for, but not written
    bool Ok() const { return scriptFailures == 0 && !screenshotMissing; }
};

constexpr double kDefaultHeadlessSeconds = 5.0;

// The length of a headless run for these settings.
double HeadlessSeconds(const AppRunSettings& settings);
// Runs until the time is up or quit is requested, then sends the application-quit calls.
AppRunResult RunApp(Runtime& runtime, const AppRunSettings& settings);

}  // namespace eng::frontend
