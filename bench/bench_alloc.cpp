// Heap allocations per steady drawn frame: the program's malloc, calloc, realloc and aligned
// allocations (operator new and delete go through them) are counted, SDL's and the libraries'
// included, and each benchmark reports the allocations of one frame (the game's step with its
// input, then the offscreen drawing at 540 x 960 as the screenshots draw) on the frame's thread,
// split into the step and the drawing, and those of every other thread (the HTTP client, the
// stand-in servers) over the same frames. Frames: the stage race of level 1 from its first drift
// on (StageAutoDrive), a match against 3 AI cars, and the main page after the start-up's
// attribution replays are over. Iterations are frames; the first drawn frames of a scene (120,
// 300 for the match) are not counted (caches, pools and lists reach their size in them), so the
// figures are those of steady frames.
//
// DRIFT_ALLOC_STACKS=N writes the call stacks of the first N counted allocations of the frame's
// thread that SDL does not make itself (with DRIFT_ALLOC_SDL set, those too) to stderr
// (backtrace_symbols_fd: "program(+offset)" lines; `addr2line
// -f -C -e program offset` names them).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#include "data/PlayerData.h"
#include "engine/log/Log.h"
#include "frontend/OffscreenView.h"
#include "race/car/CarControl.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/RaceMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/StageAutoDrive.h"
#include "tests/common/TempDataFolder.h"

// glibc's own allocator, under the names it exports for interposers.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<std::uint64_t> g_allocations{0};   // every thread's
thread_local std::uint64_t t_allocations = 0;  // this thread's
// Stacks still to print (DRIFT_ALLOC_STACKS); only the thread that set it prints them.
thread_local int t_stacksLeft = 0;
thread_local bool t_inStack = false;
bool g_sdlStacks = false;  // DRIFT_ALLOC_SDL: SDL's own allocations too

// Not inlined, so that the stack reads: this function, the allocation function, its caller.
__attribute__((noinline)) void PrintStack() {
    t_inStack = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    // SDL's own allocations (the software renderer's) are left out: the draw count holds them.
    Dl_info info;
    if (!g_sdlStacks && n > 2 && dladdr(frames[2], &info) && info.dli_fname &&
        std::strstr(info.dli_fname, "libSDL2")) {
        t_inStack = false;
        return;
    }
    static const char kRule[] = "---- allocation\n";
    (void)!write(2, kRule, sizeof(kRule) - 1);
    backtrace_symbols_fd(frames + 2, n - 2, 2);
    --t_stacksLeft;
    t_inStack = false;
}

inline void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    if (t_stacksLeft > 0 && !t_inStack) PrintStack();
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    Count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count();
    void* p = __libc_memalign(alignment, size);
    if (!p && size != 0) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"

void* operator new(std::size_t size) {
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = memalign(static_cast<std::size_t>(align), size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

bool CarRunning() {
    const CarControl* car = RaceCarMgr::Instance().GetCurCar();
    return car && IsRunningState(car->State());
}

// Seconds on the main page before a race: the start-up's attribution replays are over by then.
constexpr double kSettleSeconds = 20;
// Drawn frames of a scene before the counting starts: the renderer keeps a text picture or layout
// for 60 frames after its last use, so from the 61st drawn frame on a changed text takes the room
// of one dropped before; glyphs, trails, particles and lists reach their size in these frames.
// The stage race of level 1 is short, so it warms for fewer frames than the match.
constexpr int kWarmFrames = 120;
constexpr int kMatchWarmFrames = 300;

// A booted game at 540 x 960 in a data folder of its own, a player past the tutorial; `Frame`
// is one drawn frame (the drift button pressed or released when a turn is due in a race).
struct DrawnGame {
    TempDataFolder folder;
    GameHarness game;
    std::optional<StageAutoDrive> autoDrive;

    explicit DrawnGame(int mapLevel) : game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960) {
        eng::Log::SetConsole(false);
        game.SavePlayerPastTutorial([mapLevel](PlayerData& p) { p.iMapLevel = mapLevel; });
    }
    bool Boot() {
        if (!game.BootToMainPage({"server.mode=\"embedded\""})) return false;
        game.StepSeconds(kSettleSeconds);
        return true;
    }
    bool Race(const char* button, const char* hintButton = nullptr) {
        if (!game.Drive().Tap(button)) return false;
        if (hintButton && !game.StepUntil([&] { return game.Drive().Tap(hintButton); }, 5)) return false;
        if (!game.StepUntil(CarRunning, 10)) return false;
        autoDrive.emplace(*RaceMgr::Inst()->RoadGrids());
        return true;
    }
    void Step() {
        if (autoDrive)
            if (CarControl* car = RaceCarMgr::Instance().GetCurCar()) autoDrive->Frame(*car, game.Drive());
        game.Step();
    }
    void Draw() { game.Drive().View().Render(game.Rt()); }
};

// Counts the allocations of the benchmark's frames; `stillThere` says whether the scene held
// through them.
template <class StillThere>
void CountFrames(benchmark::State& state, DrawnGame& g, StillThere stillThere, int warmFrames = kWarmFrames) {
    for (int i = 0; i < warmFrames; ++i) {
        g.Step();
        g.Draw();
    }
    if (const char* n = std::getenv("DRIFT_ALLOC_STACKS")) {
        void* warm[4];
        backtrace(warm, 4);  // its first call loads the unwinder, which allocates
        t_stacksLeft = std::atoi(n);
        g_sdlStacks = std::getenv("DRIFT_ALLOC_SDL") != nullptr;
    }
    std::uint64_t step = 0, draw = 0, worst = 0;
    const std::uint64_t allBefore = g_allocations.load();
    const std::uint64_t mineBefore = t_allocations;
    for (auto _ : state) {
        const std::uint64_t a = t_allocations;
        g.Step();
        const std::uint64_t b = t_allocations;
        g.Draw();
        const std::uint64_t c = t_allocations;
        step += b - a;
        draw += c - b;
        worst = std::max(worst, c - a);
    }
    t_stacksLeft = 0;
    const double frames = double(state.iterations());
    const std::uint64_t mine = t_allocations - mineBefore;
    state.counters["allocs"] = double(step + draw) / frames;
    state.counters["step"] = double(step) / frames;
    state.counters["draw"] = double(draw) / frames;
    state.counters["worst"] = double(worst);
    state.counters["other_threads"] = double(g_allocations.load() - allBefore - mine) / frames;
    if (!stillThere()) state.SkipWithError("the scene ended inside the counted frames");
}

void BM_StageRaceFrameAllocs(benchmark::State& state) {
    DrawnGame g(1);
    if (!g.Boot() || !g.Race("*/centerNode/btnFight")) {
        state.SkipWithError("the race did not start");
        return;
    }
    for (int i = 0; i < 60 * 20 && g.autoDrive->Started() == 0; ++i) g.Step();
    CountFrames(state, g, CarRunning);
}
BENCHMARK(BM_StageRaceFrameAllocs)->Iterations(240);

void BM_MatchFrameAllocs(benchmark::State& state) {
    DrawnGame g(10);
    if (!g.Boot()) {
        state.SkipWithError("the game did not reach the main page");
        return;
    }
    g.game.Rt().Random().Seed(1);
    if (!g.Race("*/centerNode/btnMatch", "*/UIGuideMatchFight/btnOk")) {
        state.SkipWithError("the match race did not start");
        return;
    }
    CountFrames(state, g, CarRunning, kMatchWarmFrames);
}
BENCHMARK(BM_MatchFrameAllocs)->Iterations(240);

void BM_MainPageFrameAllocs(benchmark::State& state) {
    DrawnGame g(1);
    if (!g.Boot()) {
        state.SkipWithError("the game did not reach the main page");
        return;
    }
    CountFrames(state, g, [] { return true; });
}
BENCHMARK(BM_MainPageFrameAllocs)->Iterations(240);

}  // namespace
