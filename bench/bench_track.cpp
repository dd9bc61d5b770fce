// Benchmark of the stage track builder on the packaged data: BM_BuildLongestLevel lays out the
// packaged stage or match level with the most grids from its table row (grids from their groups,
// pieces from the warm pool, textures, turn points, lengths and the finish), after hiding the
// previous layout as a race end does; BM_ReviveLongestLevel lays the same level out again from the
// middle of the track with a revive grid in front. BM_PoolPrewarm creates the road-piece pool
// with its 79 pieces. BM_EndlessUpdateWorkingFrame is the endless road's update on a frame where
// it works (every 100th): the road extended ahead, the passed grids trimmed and a region look
// checked, for a stand-in car at 24 units a second (40 units per working frame), with no pickups
// spawned. BM_RaceCameraFrameLongestTrack draws one frame of the longest level from the
// race camera after a real boot (DRIFT_BENCH_PNG=FILE saves it as a picture).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/ConfigMgr.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "frontend/OffscreenView.h"
#include "garage/main/UIGameMain.h"
#include "race/modes/RaceMgr.h"
#include "race/modes/TrackComponents.h"
#include "race/track/EndlessMapCreator.h"
#include "race/track/GridBuffer.h"
#include "race/track/StageMapCreator.h"
#include "race/world/CameraMgr.h"
#include "race/world/CameraTarget.h"
#include "race/world/WeatherMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"

namespace {

// Builds every packaged stage and match level and leaves the longest (the most grids once its
// groups are expanded) built; returns its number of grids.
int BuildLongest(StageMapCreator& builder) {
    StageMapCreator::LevelSource longest;
    int grids = 0;
    for (bool match : {false, true}) {
        ConfigMgr& cfg = ConfigMgr::GetInstance();
        for (const RoadCfg& r : match ? cfg.GetMatchRoadList() : cfg.GetRoadList()) {
            auto source = match ? StageMapCreator::MatchLevel(r.ID) : StageMapCreator::StageLevel(r.ID);
            builder.SetLevelSource(source);
            builder.ClearMap();
            builder.InitMap();
            const int n = int(builder.GetMapGrids()->size());
            if (n > grids) {
                grids = n;
                longest = source;
            }
        }
    }
    builder.SetLevelSource(longest);
    builder.ClearMap();
    builder.InitMap();
    return grids;
}

struct TrackWorld {
    std::unique_ptr<GameHarness> game;
    std::unique_ptr<GridBuffer> pool;
    std::unique_ptr<StageMapCreator> builder;
    int grids = 0;

    TrackWorld() {
        eng::Log::SetConsole(false);
        game = std::make_unique<GameHarness>();
        game->LoadTables();
        RegisterTrackComponents();
        pool = std::make_unique<GridBuffer>();
        builder = std::make_unique<StageMapCreator>(pool.get());
        grids = BuildLongest(*builder);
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

void BM_EndlessUpdateWorkingFrame(benchmark::State& state) {
    TrackWorld w;
    w.game->Rt().Random().Seed(7);
    EndlessMapCreator road(w.pool.get());
    float run = 0;
    uint64_t frame = 0;
    road.SetRunLength([&run] { return run; });
    road.SetRunDistance([&run] { return run; });
    road.SetFrameCount([&frame] { return frame; });
    road.InitMap();
    constexpr float kPerWorkingFrame = 24.0f * EndlessMapCreator::kUpdateEveryFrames / 60.0f;
    // A minute of driving first, so that the road is trimmed as well as extended.
    for (int i = 0; i < 36; ++i) {
        run += kPerWorkingFrame;
        frame += EndlessMapCreator::kUpdateEveryFrames;
        road.UpdateMap();
    }
    const int groupsBefore = road.GroupCount();
    for (auto _ : state) {
        run += kPerWorkingFrame;
        frame += EndlessMapCreator::kUpdateEveryFrames;
        road.UpdateMap();
    }
    state.counters["groups_per_call"] = double(road.GroupCount() - groupsBefore) / double(state.iterations());
    state.counters["grids"] = double(road.GetMapGrids()->size());
    state.counters["pieces"] = double(w.pool->DataList().size());
}
BENCHMARK(BM_EndlessUpdateWorkingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// A car standing still for the camera to follow.
class StandingCar : public CameraTarget {
public:
    bool isFinish() const override { return false; }
};

// One frame of the longest track from the race camera, drawn offscreen at 540 x 960 after a real
// boot: the level's weather, four cars on the start, no page over the world.
void BM_RaceCameraFrameLongestTrack(benchmark::State& state) {
    eng::Log::SetConsole(false);
    TempDataFolder folder;
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    game.SavePlayerPastTutorial();
    if (!game.BootToMainPage({"server.mode=\"embedded\""})) {
        state.SkipWithError("the game did not reach the main page");
        return;
    }
    eng::Runtime& rt = game.Rt();
    UIGameMain::Instance()->ShowBackground(false);
    for (const char* root : {"UIRoot", "NewCarRoot"})
        if (eng::GameObject* go = rt.FindRoot(root)) go->SetActive(false);
    RaceMgr* race = RaceMgr::Inst();
    StageMapCreator track(&race->gridBuffer());
    const int grids = BuildLongest(track);
    track.SetWeatherApply(
        [](int id, const glm::vec4& sky) { WeatherMgr::Instance().ApplyWeather(id, sky, false); });
    track.ApplyMapWeather();
    StandingCar* first = nullptr;
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* car =
            eng::Resources::Instantiate("Prefab/Car/car_0" + std::to_string(i + 1), nullptr);
        if (!car) continue;
        car->GetTransform().SetPosition(track.GetStartPos() + glm::vec3(3.5f * float(i) - 5.25f, 0, 0));
        if (!first) first = car->AddComponent<StandingCar>();
    }
    race->IsPlaying = true;
    CameraMgr::Inst()->SetTarget(first);
    CameraMgr::Inst()->ChangeRunState();
    game.StepSeconds(0.5);
    eng::frontend::OffscreenView& view = game.Drive().View();
    if (const char* png = std::getenv("DRIFT_BENCH_PNG")) game.Drive().Screenshot(png);
    for (auto _ : state) view.Render(rt);
    state.counters["grids"] = grids;
    race->IsPlaying = false;
}
BENCHMARK(BM_RaceCameraFrameLongestTrack)->Unit(benchmark::kMillisecond);
