// Benchmark of the stage track builder on the packaged data: BM_BuildLongestLevel lays out the
// packaged stage or match level with the most grids from its table row (grids from their groups,
// pieces from the warm pool, textures, turn points, lengths and the finish), after hiding the
// previous layout as a race end does; BM_ReviveLongestLevel lays the same level out again from the
// middle of the track with a revive grid in front. BM_PoolPrewarm creates the road-piece pool
// with its 79 pieces.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "data/ConfigMgr.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "race/GridBuffer.h"
#include "race/StageMapCreator.h"
#include "race/TrackComponents.h"
#include "tests/common/GameHarness.h"

namespace {

// The packaged assets, with a small stand-in picture for any road texture that is not there yet,
// so that the figures are those of a build whose textures load (and are kept) as in the game.
struct WithRoadTextures : eng::ResourceStore {
    eng::FileStore files{eng::Resources::DefaultAssetRoot()};
    std::optional<std::string> Read(const std::string& path, const std::string& ext) const override {
        auto bytes = files.Read(path, ext);
        if (!bytes && ext == ".png" && path.rfind("Texture/Road/", 0) == 0) {
            std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x04", 24);
            return png + std::string(5, '\0');
        }
        return bytes;
    }
};

struct TrackWorld {
    std::unique_ptr<GameHarness> game;
    std::unique_ptr<GridBuffer> pool;
    std::unique_ptr<StageMapCreator> builder;
    int grids = 0;

    TrackWorld() {
        eng::Log::SetConsole(false);
        game = std::make_unique<GameHarness>();
        game->LoadTables();
        eng::Resources::SetStore(std::make_shared<WithRoadTextures>());
        RegisterTrackComponents();
        pool = std::make_unique<GridBuffer>();
        builder = std::make_unique<StageMapCreator>(pool.get());
        // The longest level: the most grids once its groups are expanded.
        StageMapCreator::LevelSource longest;
        for (bool match : {false, true}) {
            ConfigMgr& cfg = ConfigMgr::GetInstance();
            for (const RoadCfg& r : match ? cfg.GetMatchRoadList() : cfg.GetRoadList()) {
                auto source = match ? StageMapCreator::MatchLevel(r.ID) : StageMapCreator::StageLevel(r.ID);
                builder->SetLevelSource(source);
                builder->ClearMap();
                builder->InitMap();
                const int n = int(builder->GetMapGrids()->size());
                if (n > grids) {
                    grids = n;
                    longest = source;
                }
            }
        }
        builder->SetLevelSource(longest);
        builder->ClearMap();
        builder->InitMap();
    }
};

void BM_BuildLongestLevel(benchmark::State& state) {
    TrackWorld w;
    for (auto _ : state) {
        w.builder->ClearMap();
        w.builder->InitMap();
    }
    state.counters["grids"] = w.grids;
    state.counters["pieces"] = double(w.pool->DataList().size());
}
BENCHMARK(BM_BuildLongestLevel)->Unit(benchmark::kMicrosecond);

void BM_ReviveLongestLevel(benchmark::State& state) {
    TrackWorld w;
    for (auto _ : state) {
        state.PauseTiming();
        w.builder->ClearMap();
        w.builder->InitMap();
        w.builder->ClearMap();
        state.ResumeTiming();
        w.builder->ReviveMap(w.grids / 2);
    }
    state.counters["grids"] = w.grids;
}
BENCHMARK(BM_ReviveLongestLevel)->Unit(benchmark::kMicrosecond);

void BM_PoolPrewarm(benchmark::State& state) {
    TrackWorld w;
    for (auto _ : state) {
        GridBuffer pool;
        benchmark::DoNotOptimize(pool.DataList().size());
        state.PauseTiming();
        // the pool's own "MapRoot" goes with it at the end of the frame
        w.game->Rt().Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PoolPrewarm)->Unit(benchmark::kMicrosecond);

}  // namespace
