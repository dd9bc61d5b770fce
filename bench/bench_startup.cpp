// A headless start from a fresh process state to the main page shown: start-up object, "conf",
// player state, loading page, the 30 tables, the sound, effect and texture preloads, the game
// scene and the main page. Frames run back to back, so the loading chain's own pauses between
// steps (0.01 s per table, 0.1 s per preloaded row) cost frames but no waiting.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "data/TableReader.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/store/DataFolder.h"
#include "foundation/MessageMgr.h"
#include "foundation/ResourceMgr.h"
#include "foundation/SaveTool.h"
#include "foundation/SoundMgr.h"
#include "foundation/TimerMgr.h"
#include "game/GameBoot.h"
#include "game/GameScenes.h"
#include "game/LoadingMgr.h"
#include "services/AdsManager.h"
#include "services/StatEvent.h"
#include "tests/common/GameHarness.h"
#include "ui/MoneyFlyHelper.h"
#include "ui/TipsMgr.h"
#include "ui/UIPageMgr.h"

namespace {

// Both through the test harness's game context: without servers the game starts through
// StartGame alone; with them, through the harness's boot with the stand-in servers started beside
// the game in-process on loopback, so that the sign-in and configuration requests are in flight
// while the loading chain runs.
void BM_HeadlessStartToMainPage(benchmark::State& state, bool withServers) {
    eng::Log::SetConsole(false);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      (withServers ? "drift-bench-startup-servers" : "drift-bench-startup");
    std::filesystem::create_directories(dir);
    eng::DataFolder::SetOverride(dir);
    eng::Resources::UseFileStore(std::string(DRIFT_SOURCE_DIR) + "/assets");
    nlohmann::json settings;
    std::string error;
    if (withServers && !LoadSettings(DefaultSettingsFile(), {}, settings, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int frames = 0;
    double stepSeconds = 0;  // the frames alone, without the boot (and its servers' start)
    for (auto _ : state) {
        auto game = std::make_unique<GameHarness>();
        eng::Runtime* rt = &game->Rt();
        if (withServers)
            game->BootOn(settings);
        else
            StartGame(*rt, StartupSwitches{false, false, false});
        frames = 0;
        const auto stepStart = std::chrono::steady_clock::now();
        while (frames < 60 * 40) {
            UIPage* main = UIPageMgr::Find("UIGameMain");
            if (main && main->IsShowing()) break;
            rt->Step(1.0f / 60.0f);
            ++frames;
        }
        stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
        state.PauseTiming();
        UIPage* main = UIPageMgr::Find("UIGameMain");
        if (!main || !main->IsShowing()) state.SkipWithError("the main page never showed");
        game.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["step_ms"] = 1000.0 * stepSeconds / double(state.iterations());
    std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_HeadlessStartToMainPage, NoServers, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_HeadlessStartToMainPage, WithServers, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
