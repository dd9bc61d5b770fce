// Benchmark of a stage race of the real game after a real boot: level 1 started with the Play
// button and driven with the drift button timed from the track's grids (StageAutoDrive).
// BM_RaceFrameLogic is one frame of the game (input, then Runtime::Step, no drawing) while the
// player car runs, over a window of the race that holds the straights, both turns and the
// pickups along them. BM_RaceFrameDraw draws one mid-race frame offscreen at 540 x 960, the car
// in its first drift with its trails. BM_StageRaceHeadless plays the whole race from the Play tap
// to the finish and reports milliseconds of wall time per second of race (the boot is not
// counted). BM_EndlessRaceHeadless boots a player at stage level 5 with endless tickets, taps
// Endless (seeded, at a fixed phase of the frame count: StartSeededEndless) and drives ten
// minutes of game time through the turns of the growing road (EndlessAutoDrive), and reports the
// wall seconds of those ten minutes. BM_EndlessRaceLong drives such a race for thirty
// game-minutes and reports the resident memory and the cost of a logic frame at five and at
// thirty minutes: a road that never ends must not cost more the farther the car gets.
// DRIFT_BENCH_PNG=FILE saves the drawn frame as a picture. BM_RaceFrameWindow draws the frame of
// BM_RaceFrameDraw in a 540 x 960 window on the software path (SDL's render driver "software": no
// accelerated renderer, the frame goes to the window's surface) and shows it; it needs a display,
// e.g. Xvfb, and is skipped without one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "data/PlayerData.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "frontend/OffscreenView.h"
#include "frontend/Window.h"
#include "race/car/CarControl.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/RaceMgr.h"
#include "tests/common/EndlessAutoDrive.h"
#include "tests/common/EndlessStart.h"
#include "tests/common/GameHarness.h"
#include "tests/common/StageAutoDrive.h"
#include "tests/common/TempDataFolder.h"

namespace {

CarControl* Car() {
    return RaceCarMgr::Instance().GetCurCar();
}

bool CarRunning() {
    return Car() && IsRunningState(Car()->State());
}

// Seconds on the main page before Play: the first app version replays its attribution events
// once a second for the first seventeen seconds after the start, each stored in the preferences
// (written a moment later by their writer thread); a player who taps Play at once races through
// them.
constexpr double kSettleSeconds = 20;

// A booted game in a data folder of its own, a player past the tutorial on level 1.
struct StageRace {
    TempDataFolder folder;
    GameHarness game;
    std::optional<StageAutoDrive> autoDrive;

    StageRace(int width, int height) : game(eng::DateTime(2026, 3, 1, 10, 0, 0), width, height) {
        eng::Log::SetConsole(false);
        game.SavePlayerPastTutorial();
    }

    // Boots to the main page and stays there `settle` seconds; then Play, and frames until the
    // player car runs.
    bool Boot(double settle = kSettleSeconds) {
        if (!game.BootToMainPage({"server.mode=\"embedded\""})) return false;
        game.StepSeconds(settle);
        return true;
    }
    bool Play() {
        if (!game.Drive().Tap("*/centerNode/btnFight") || !game.StepUntil(CarRunning, 10)) return false;
        autoDrive.emplace(*RaceMgr::Inst()->RoadGrids());
        return true;
    }

    // One frame with the drift button pressed or released when a turn is due.
    void Frame() {
        if (CarControl* car = Car()) autoDrive->Frame(*car, game.Drive());
        game.Step();
    }
    bool Finished() const { return Car() && Car()->isFinish(); }
};

// The measured window of the race: from half a second after the car starts, six seconds of
// frames (the car finishes level 1 about eight and a half seconds after it starts).
constexpr int kLeadFrames = 30;
constexpr int kWindowFrames = 360;

void BM_RaceFrameLogic(benchmark::State& state) {
    StageRace race(720, 1280);
    if (!race.Boot() || !race.Play()) {
        state.SkipWithError("the race did not start");
        return;
    }
    for (int i = 0; i < kLeadFrames; ++i) race.Frame();
    for (auto _ : state) race.Frame();
    if (!CarRunning()) state.SkipWithError("the car stopped running inside the measured window");
    state.counters["turns"] = double(race.autoDrive->Started());
}
BENCHMARK(BM_RaceFrameLogic)->Unit(benchmark::kMicrosecond)->Iterations(kWindowFrames);

// Boots and drives into the first drift, a few frames on for the trails to show; false (the
// benchmark skipped) when it did not get there.
bool IntoFirstDrift(StageRace& race, benchmark::State& state) {
    if (!race.Boot() || !race.Play()) {
        state.SkipWithError("the race did not start");
        return false;
    }
    for (int i = 0; i < 60 * 20 && race.autoDrive->Started() == 0; ++i) race.Frame();
    for (int i = 0; i < 10; ++i) race.Frame();
    if (!CarRunning() || !Car()->isDrifting()) {
        state.SkipWithError("the car is not drifting");
        return false;
    }
    return true;
}

void BM_RaceFrameDraw(benchmark::State& state) {
    StageRace race(540, 960);
    if (!IntoFirstDrift(race, state)) return;
    eng::frontend::OffscreenView& view = race.game.Drive().View();
    if (const char* png = std::getenv("DRIFT_BENCH_PNG")) race.game.Drive().Screenshot(png);
    for (auto _ : state) view.Render(race.game.Rt());
}
BENCHMARK(BM_RaceFrameDraw)->Unit(benchmark::kMillisecond);

void BM_RaceFrameWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (DISPLAY unset)");
        return;
    }
    StageRace race(540, 960);
    if (!IntoFirstDrift(race, state)) return;
    // The software path of the window, and no waiting for the display between frames.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    eng::frontend::Window window(540, 960);
    if (!window.Ok()) {
        state.SkipWithError(window.Error().c_str());
        return;
    }
    window.PollEvents(race.game.Rt());
    for (auto _ : state) window.Present(race.game.Rt());
}
BENCHMARK(BM_RaceFrameWindow)->Unit(benchmark::kMillisecond);

// The reported time is wall time per second of race (manual time: the wall seconds of a race
// divided by its seconds of game time). The argument is the seconds on the main page before
// Play: 0 races through the start-up event replay.
void BM_StageRaceHeadless(benchmark::State& state) {
    double raceSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        StageRace race(720, 1280);
        if (!race.Boot(double(state.range(0)))) {
            state.SkipWithError("the game did not reach the main page");
            return;
        }
        const double start = race.game.Drive().Now();
        const auto wallStart = std::chrono::steady_clock::now();
        if (!race.Play()) {
            state.SkipWithError("the race did not start");
            return;
        }
        for (int i = 0; i < 60 * 60 && !race.Finished() && Car() && !Car()->isDie(); ++i) race.Frame();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const double seconds = race.game.Drive().Now() - start;
        if (!race.Finished()) {
            state.SkipWithError("the car did not finish");
            return;
        }
        state.SetIterationTime(wall / seconds);
        raceSeconds += seconds;
        wallSeconds += wall;
    }
    const double n = double(state.iterations());
    state.counters["race_s"] = raceSeconds / n;
    state.counters["wall_ms"] = wallSeconds * 1000 / n;
}
BENCHMARK(BM_StageRaceHeadless)
    ->ArgName("settle_s")
    ->Arg(0)
    ->Arg(int(kSettleSeconds))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// Ten minutes of an endless race at 60 frames a second, the drift button pressed through the
// race page when a turn is due; the manual time is the wall seconds of the ten minutes. Every
// run is the same race: one seed, started at one phase of the frame count.
constexpr std::uint64_t kEndlessSeed = 5489;
// Boots a player at stage level 5 with endless tickets, past the tutorial, and starts the seeded
// endless race; false, with the benchmark's error set, when it does not get there.
bool BootSeededEndless(benchmark::State& state, GameHarness& game) {
    eng::Log::SetConsole(false);
    game.SavePlayerPastTutorial([](PlayerData& p) { p.iMapLevel = 5; });
    if (!game.BootToMainPage({"server.mode=\"embedded\""})) {
        state.SkipWithError("the game did not reach the main page");
        return false;
    }
    game.StepSeconds(kSettleSeconds);
    if (!StartSeededEndless(game, kEndlessSeed)) {
        state.SkipWithError("the endless race did not start");
        return false;
    }
    return true;
}

void BM_EndlessRaceHeadless(benchmark::State& state) {
    constexpr int kFrames = 10 * 60 * 60;
    double wallSeconds = 0, metres = 0;
    for (auto _ : state) {
        TempDataFolder folder;
        GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 720, 1280);
        if (!BootSeededEndless(state, game)) return;
        EndlessAutoDrive autoDrive;
        const auto wallStart = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames && CarRunning(); ++i) {
            autoDrive.Frame(*Car(), *RaceMgr::Inst()->RoadGrids(), game.Drive());
            game.Step();
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (!CarRunning()) {
            state.SkipWithError("the car left the road");
            return;
        }
        metres += RaceCarMgr::Instance().GetRunDistance();
        state.SetIterationTime(wall);
        wallSeconds += wall;
    }
    const double n = double(state.iterations());
    state.counters["wall_s"] = wallSeconds / n;
    state.counters["metres"] = metres / n;
}
BENCHMARK(BM_EndlessRaceHeadless)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(2);

// Resident memory of this process in megabytes (the second field of /proc/self/statm, in pages);
// 0 where it cannot be read.
double ResidentMegabytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%lu %lu", &pages, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Thirty minutes of the seeded endless race at 60 frames a second, driven as above. At five and at
// thirty minutes: the resident memory, and the mean wall time of a logic frame over the minute
// before (so every 100th frame's road work is in it). The manual time is the wall seconds of the
// thirty minutes.
void BM_EndlessRaceLong(benchmark::State& state) {
    constexpr int kMinute = 60 * 60;
    constexpr int kEarly = 5, kLate = 30;
    for (auto _ : state) {
        TempDataFolder folder;
        GameHarness race(eng::DateTime(2026, 3, 1, 10, 0, 0), 720, 1280);
        if (!BootSeededEndless(state, race)) return;
        EndlessAutoDrive steer;
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto minuteStart = start;
        for (int minute = 1; minute <= kLate; ++minute) {
            for (int i = 0; i < kMinute && CarRunning(); ++i) {
                steer.Frame(*Car(), *RaceMgr::Inst()->RoadGrids(), race.Drive());
                race.Step();
            }
            if (!CarRunning()) {
                state.SkipWithError(("the car left the road in minute " + std::to_string(minute)).c_str());
                return;
            }
            const auto now = Clock::now();
            if (minute == kEarly || minute == kLate) {
                const std::string at = std::to_string(minute) + "min";
                state.counters["frame_us_" + at] =
                    std::chrono::duration<double, std::micro>(now - minuteStart).count() / kMinute;
                state.counters["rss_MB_" + at] = ResidentMegabytes();
            }
            minuteStart = now;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.counters["metres"] = RaceCarMgr::Instance().GetRunDistance();
    }
    state.counters["rss_MB_growth"] = state.counters["rss_MB_30min"] - state.counters["rss_MB_5min"];
}
BENCHMARK(BM_EndlessRaceLong)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
