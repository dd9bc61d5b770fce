// Benchmark of a match race of the real game after a real boot: match level 1 started with the
// Match button (its hint closed), the player car driven with the drift button timed from the
// track's grids (StageAutoDrive) against the largest AI count, 3. BM_MatchFrameLogic is one
// frame of the game (input, then Runtime::Step, no drawing) while the player and the AI cars
// run, over a window that holds the straights and the first turns. BM_MatchFrameDraw draws one
// mid-race frame offscreen at 540 x 960 with the cars in view. DRIFT_BENCH_PNG=FILE saves the
// drawn frame as a picture.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

#include "data/ConfKey.h"
#include "data/PlayerData.h"
#include "engine/log/Log.h"
#include "frontend/OffscreenView.h"
#include "race/car/CarAIControl.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/RaceMgr.h"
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

// AI cars still driving.
int AIRunning() {
    int n = 0;
    for (auto& c : RaceCarMgr::Instance().CurRaceCarList())
        if (auto* ai = dynamic_cast<CarAIControl*>(c.Get()); ai && IsRunningState(ai->State())) ++n;
    return n;
}

// Seconds on the main page before Match (as in bench_race: the start-up's attribution replays
// are over by then).
constexpr double kSettleSeconds = 20;

struct MatchRace {
    TempDataFolder folder;
    GameHarness game;
    std::optional<StageAutoDrive> autoDrive;

    MatchRace(int width, int height) : game(eng::DateTime(2026, 3, 1, 10, 0, 0), width, height) {
        eng::Log::SetConsole(false);
        game.SavePlayerPastTutorial([](PlayerData& p) { p.iMapLevel = 10; });
    }
    bool Start() {
        if (!game.BootToMainPage({"server.mode=\"embedded\""})) return false;
        game.StepSeconds(kSettleSeconds);
        game.Rt().Random().Seed(1);
        if (!game.Drive().Tap("*/centerNode/btnMatch")) return false;
        if (!game.StepUntil([this] { return game.Drive().Tap("*/UIGuideMatchFight/btnOk"); }, 5))
            return false;
        if (!game.StepUntil(CarRunning, 10)) return false;
        autoDrive.emplace(*RaceMgr::Inst()->RoadGrids());
        return true;
    }
    void Frame() {
        if (CarControl* car = Car()) autoDrive->Frame(*car, game.Drive());
        game.Step();
    }
};

constexpr int kLeadFrames = 30;
constexpr int kWindowFrames = 240;

void BM_MatchFrameLogic(benchmark::State& state) {
    MatchRace race(720, 1280);
    if (!race.Start()) {
        state.SkipWithError("the match race did not start");
        return;
    }
    for (int i = 0; i < kLeadFrames; ++i) race.Frame();
    const int aiAtStart = AIRunning();
    for (auto _ : state) race.Frame();
    if (!CarRunning()) state.SkipWithError("the player car stopped inside the measured window");
    state.counters["ai_cars"] = double(aiAtStart);
    state.counters["ai_cars_at_end"] = double(AIRunning());
}
BENCHMARK(BM_MatchFrameLogic)->Unit(benchmark::kMicrosecond)->Iterations(kWindowFrames);

void BM_MatchFrameDraw(benchmark::State& state) {
    MatchRace race(540, 960);
    if (!race.Start()) {
        state.SkipWithError("the match race did not start");
        return;
    }
    for (int i = 0; i < 60; ++i) race.Frame();
    eng::frontend::OffscreenView& view = race.game.Drive().View();
    if (const char* png = std::getenv("DRIFT_BENCH_PNG")) race.game.Drive().Screenshot(png);
    state.counters["ai_cars"] = double(AIRunning());
    for (auto _ : state) view.Render(race.game.Rt());
}
BENCHMARK(BM_MatchFrameDraw)->Unit(benchmark::kMillisecond);

}  // namespace
