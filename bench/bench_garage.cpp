// Benchmark of the idle garage: one main-page frame with all 12 slots parked and earning, on the
// packaged data. BM_MainPageTick times the page's idle tick alone (slot earnings and labels, the
// timed drop, waiting boxes, the preview car, the trash hint); BM_GarageFrame times a whole
// runtime frame around it (UI layout, tweens, the object pool's recycling). BM_DrawnFrameAllocations
// counts the heap allocations of a whole frame drawn offscreen, after warm-up: this program
// replaces the global operator new to count the main thread's calls. BM_MainPageDraw540x960
// draws the real main page offscreen at 540 x 960 after a real boot, with eight parked cars of
// different levels (DRIFT_BENCH_PNG=FILE saves the drawn frame as a picture).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "data/TableReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/res/Resources.h"
#include "engine/ui/UiSystem.h"
#include "foundation/FoundationComponents.h"
#include "foundation/TimerMgr.h"
#include "frontend/OffscreenView.h"
#include "game/GameScenes.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GunItem.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "ui/UIPageMgr.h"

namespace {
// Counting is on only on the thread that asks for it, so the HTTP and save workers stay out.
thread_local bool t_countAllocations = false;
thread_local long long t_allocations = 0;
}  // namespace

// GCC flags free() of memory from a replaced operator new once it inlines both: they match here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (t_countAllocations) ++t_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (t_countAllocations) ++t_allocations;
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct GarageWorld {
    std::unique_ptr<GameHarness> game;
    eng::Runtime* rt = nullptr;
    eng::ManualClock* clock = nullptr;
    UIGameMain* page = nullptr;

    GarageWorld() {
        eng::Log::SetConsole(false);
        game = std::make_unique<GameHarness>();
        rt = &game->Rt();
        clock = &game->Clock();
        game->LoadTables();
        auto state = std::make_shared<PlayerData>();
        state->iGuideId = GuideId::Complete;
        state->IsCompleteTrashGuide = true;
        state->SetiPlayerLv(18);  // 12 slots
        state->SetiMaxLockedCarId(14);
        for (int i = 0; i < 12; ++i) state->curItemCarId[size_t(i)] = 1 + i;  // twelve different cars
        state->SetLastOffLineTime(clock->Now());
        game->UsePlayer(state);
        game->AddTimerHost();
        page = UIPageMgr::ShowPage<UIGameMain>();
        for (int i = 0; i < 120; ++i) Frame();  // warm: labels pooled, layout settled
    }
    void Frame() {
        clock->Advance(kDt);
        rt->Step(kDt);
        page->Tick(kDt);
    }
};

void BM_MainPageTick(benchmark::State& state) {
    GarageWorld w;
    int parked = 0;
    for (GunItem* s : w.page->m_MergeCarMgr->GetItems()) parked += s->HasCar() ? 1 : 0;
    if (parked != 12) state.SkipWithError("garage not full");
    for (auto _ : state) {
        w.clock->Advance(kDt);
        w.page->OnUpdate(kDt);
    }
    state.counters["slots"] = parked;
}
BENCHMARK(BM_MainPageTick)->Unit(benchmark::kMicrosecond);

void BM_GarageFrame(benchmark::State& state) {
    GarageWorld w;
    for (auto _ : state) w.Frame();
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawnFrameAllocations(benchmark::State& state) {
    GarageWorld w;
    eng::frontend::OffscreenView view(720, 1280);
    if (!view.Ok()) {
        state.SkipWithError("no offscreen view");
        return;
    }
    for (int i = 0; i < 60; ++i) {  // warm: draw lists, glyph caches and text layouts filled
        w.Frame();
        view.Render(*w.rt);
    }
    long long total = 0;
    for (auto _ : state) {
        t_allocations = 0;
        t_countAllocations = true;
        w.Frame();
        view.Render(*w.rt);
        t_countAllocations = false;
        total += t_allocations;
    }
    state.counters["allocs_per_frame"] = double(total) / double(state.iterations());
}
BENCHMARK(BM_DrawnFrameAllocations)->Unit(benchmark::kMicrosecond);

void BM_MainPageDraw540x960(benchmark::State& state) {
    eng::Log::SetConsole(false);
    TempDataFolder folder;
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    game.SavePlayerPastTutorial([](PlayerData& p) {
        p.SetiPlayerLv(8);  // 8 slots
        p.SetiMaxLockedCarId(12);
        const int cars[] = {1, 3, 5, 7, 8, 9, 11, 12};
        for (size_t i = 0; i < std::size(cars); ++i) p.curItemCarId[i] = cars[i];
    });
    if (!game.BootToMainPage({"server.mode=\"embedded\""})) {
        state.SkipWithError("the main page did not open");
        return;
    }
    game.StepSeconds(3);  // the page settled, slots earning
    eng::frontend::OffscreenView& view = game.Drive().View();
    if (const char* png = std::getenv("DRIFT_BENCH_PNG")) game.Drive().Screenshot(png);
    for (auto _ : state) view.Render(game.Rt());
}
BENCHMARK(BM_MainPageDraw540x960)->Unit(benchmark::kMillisecond);

}  // namespace
