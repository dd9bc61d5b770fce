// Frame cost of the engine core: Runtime::Step over many components with an empty update.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace {

struct Empty : eng::Component {
    void Update() override {}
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

}  // namespace
