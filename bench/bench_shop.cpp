// Benchmark of the shop on the packaged data (every car of the car table is a data row of its car
// list). BM_ShopFirstOpen times the first opening of the shop over the main page: the template
// loaded and instantiated, both recycled lists built and bound, and one frame, each iteration in a
// fresh game world (the world's set-up is not timed). BM_ShopScrollFrame times one frame of the open
// car list scrolled by a row and a half (rows recycled and re-bound), back and forth.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "garage/main/UIGameMain.h"
#include "garage/shop/UIShop.h"
#include "garage/shop/UIShopCarListView.h"
#include "tests/common/GameHarness.h"
#include "ui/UIPageMgr.h"
#include "ui/VerticalScrollMove.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct ShopWorld {
    std::unique_ptr<GameHarness> game;
    eng::Runtime* rt = nullptr;
    UIGameMain* page = nullptr;

    ShopWorld() {
        eng::Log::SetConsole(false);
        game = std::make_unique<GameHarness>();
        rt = &game->Rt();
        game->LoadTables();
        auto state = std::make_shared<PlayerData>();
        state->iGuideId = GuideId::Complete;
        state->IsCompleteTrashGuide = true;
        state->SetiMaxLockedCarId(14);
        state->nOwnMoney = Decimal(1000000);
        state->SetLastOffLineTime(game->Clock().Now());
        game->UsePlayer(state);
        game->AddTimerHost();
        page = UIPageMgr::ShowPage<UIGameMain>();
        for (int i = 0; i < 30; ++i) Frame();
    }
    void Frame() {
        game->Clock().Advance(kDt);
        rt->Step(kDt);
        page->Tick(kDt);
    }
};

void BM_ShopFirstOpen(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<ShopWorld>();
        state.ResumeTiming();
        UIShop* shop = UIPageMgr::ShowPage<UIShop>();
        w->Frame();
        benchmark::DoNotOptimize(shop);
        state.PauseTiming();
        if (VerticalScrollMove* list = shop->m_ShopScrollMove->UiList()) rows = list->itemYCount;
        w.reset();
        state.ResumeTiming();
    }
    state.counters["car_rows"] = rows;
}
BENCHMARK(BM_ShopFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ShopScrollFrame(benchmark::State& state) {
    ShopWorld w;
    UIShop* shop = UIPageMgr::ShowPage<UIShop>();
    for (int i = 0; i < 30; ++i) w.Frame();  // the show animation and the focus scroll are over
    VerticalScrollMove* list = shop->m_ShopScrollMove->UiList();
    if (!list || !list->gridRect) {
        state.SkipWithError("no car list");
        return;
    }
    const float step = list->itemHeight * 1.5f;
    const float bottom = list->itemHeight * float(list->itemYCount) - list->scrollRectHeight;
    float y = 0;
    float dir = 1;
    for (auto _ : state) {
        y += dir * step;
        if (y > bottom || y < 0) {
            dir = -dir;
            y += 2 * dir * step;
        }
        list->gridRect->SetAnchoredPosition({0, y});
        list->OnScrollValueChanged({0, 0});
        w.Frame();
    }
    state.counters["ring_rows"] = list->RowCount();
    state.counters["car_rows"] = list->itemYCount;
}
BENCHMARK(BM_ShopScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
