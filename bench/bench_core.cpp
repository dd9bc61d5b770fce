// Frame cost of the engine core: Runtime::Step over many components with an empty update.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace {

struct Empty : eng::Component {
    void Update() override {}
};

// A component with no per-frame call, like most of a scene (renderers, colliders, widgets).
struct Still : eng::Component {
    int value = 0;
};

struct Ticking : eng::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_RuntimeStep(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::Runtime rt;
    const int n = int(state.range(0));
    // 100 objects with 100 components each, like a populated scene.
    for (int i = 0; i < n / 100; ++i) {
        auto* go = eng::GameObject::Create("obj" + std::to_string(i));
        for (int k = 0; k < 100; ++k) go->AddComponent<Empty>();
    }
    rt.Step(1 / 60.f);  // starts
    for (auto _ : state) rt.Step(1 / 60.f);
    state.counters["ns_per_component"] = benchmark::Counter(
        double(state.iterations()) * double(n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RuntimeStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A crowded scene where few things move: 2,000 objects with two still components each, of
// which 50 also carry one that updates. The frame should cost what the 50 cost.
void BM_RuntimeStepFewUpdating(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::Runtime rt;
    const int objects = int(state.range(0));
    const int updating = int(state.range(1));
    const int every = objects / updating;
    for (int i = 0; i < objects; ++i) {
        auto* go = eng::GameObject::Create("obj" + std::to_string(i));
        go->AddComponent<Still>();
        if (i % every == 0) go->AddComponent<Ticking>();
        go->AddComponent<Still>();
    }
    rt.Step(1 / 60.f);  // starts
    for (auto _ : state) rt.Step(1 / 60.f);
    state.counters["objects"] = objects;
    state.counters["updating"] = updating;
}
BENCHMARK(BM_RuntimeStepFewUpdating)->Args({2000, 50})->Args({200, 50})->Unit(benchmark::kMicrosecond);

}  // namespace
