// Benchmark of the idle garage: one main-page frame with all 12 slots parked and earning, on the
// packaged data. BM_MainPageTick times the page's idle tick alone (slot earnings and labels, the
// timed drop, waiting boxes, the preview car, the trash hint); BM_GarageFrame times a whole
// runtime frame around it (UI layout, tweens, the object pool's recycling).
#include <benchmark/benchmark.h>

#include <memory>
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
#include "game/GameScenes.h"
#include "garage/EarningsMgr.h"
#include "garage/GunItem.h"
#include "garage/UIGameMain.h"
#include "tests/common/GameHarness.h"
#include "ui/UIPageMgr.h"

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

}  // namespace
