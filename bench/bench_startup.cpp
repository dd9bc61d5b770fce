// A headless start from a fresh process state to the main page shown: start-up object, "conf",
// player state, loading page, the 30 tables, the sound, effect and texture preloads, the game
// scene and the main page. Frames run back to back, so the loading chain's own pauses between
// steps (0.01 s per table, 0.1 s per preloaded row) cost frames but no waiting.
#include <benchmark/benchmark.h>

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
#include "foundation/startup/GameBoot.h"
#include "foundation/startup/GameReset.h"
#include "foundation/startup/GameScenes.h"
#include "foundation/startup/LoadingMgr.h"
#include "services/AdsManager.h"
#include "services/StatEvent.h"
#include "ui/MoneyFlyHelper.h"
#include "ui/TipsMgr.h"
#include "ui/UIPageMgr.h"

namespace {

void ResetAll() {
    ResetGameSingletons();
}

void BM_HeadlessStartToMainPage(benchmark::State& state) {
    eng::Log::SetConsole(false);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "drift-bench-startup";
    std::filesystem::create_directories(dir);
    eng::DataFolder::SetOverride(dir);
    eng::Resources::UseFileStore(std::string(DRIFT_SOURCE_DIR) + "/assets");
    int frames = 0;
    for (auto _ : state) {
        ResetAll();
        auto rt = std::make_unique<eng::Runtime>();
        RegisterGameScenes(*rt);
        StartGame(*rt, StartupSwitches{false, false, false});
        frames = 0;
        while (frames < 60 * 40) {
            UIPage* main = UIPageMgr::Find("UIGameMain");
            if (main && main->IsShowing()) break;
            rt->Step(1.0f / 60.0f);
            ++frames;
        }
        state.PauseTiming();
        UIPage* main = UIPageMgr::Find("UIGameMain");
        if (!main || !main->IsShowing()) state.SkipWithError("the main page never showed");
        ResetAll();
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartToMainPage)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The same start through the game's boot with its stand-in servers in-process on loopback: the
// sign-in and configuration requests are in flight while the loading chain runs.
void BM_HeadlessStartToMainPageWithServers(benchmark::State& state) {
    eng::Log::SetConsole(false);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "drift-bench-startup-servers";
    std::filesystem::create_directories(dir);
    eng::DataFolder::SetOverride(dir);
    eng::Resources::UseFileStore(std::string(DRIFT_SOURCE_DIR) + "/assets");
    nlohmann::json settings;
    std::string error;
    if (!LoadSettings(DefaultSettingsFile(), {}, settings, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        ResetAll();
        auto rt = std::make_unique<eng::Runtime>();
        auto boot = std::make_unique<GameBoot>();
        boot->Start(*rt, settings);
        frames = 0;
        while (frames < 60 * 40) {
            UIPage* main = UIPageMgr::Find("UIGameMain");
            if (main && main->IsShowing()) break;
            rt->Step(1.0f / 60.0f);
            ++frames;
        }
        state.PauseTiming();
        UIPage* main = UIPageMgr::Find("UIGameMain");
        if (!main || !main->IsShowing()) state.SkipWithError("the main page never showed");
        ResetAll();
        rt.reset();
        boot.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartToMainPageWithServers)->Unit(benchmark::kMillisecond)->Iterations(10);
