// Seeded fuzzing of the start-up on damaged data. Each case damages some packaged tables (bytes,
// cells, rows, columns) and a real save (bytes and JSON-aware edits), starts the game core on them
// in a game context of its own and idles the garage for a few seconds, then checks what must hold
// whatever the input: nothing escapes, every stage is reached within its frame budget, coins and
// earnings are not negative, timers are finite, slot cars are cars of the car table, levels lie
// within their tables, the state the game would save reads back, and a required table that did
// not load stops the start-up instead of letting it run on.
//
// Three depths, cheapest first (most cases take the first):
// - the core: the start-up's steps in its order through the real code ("conf" at once, the player
//   state, every table through the table loader), then the game scene (table checks, managers,
//   main page) and the idle garage with a pause of an hour;
// - the real start-up (settings, embedded servers, loading page), with the load time-out brought
//   forward once the tables are in (the time-out's own path to the game scene);
// - the whole boot to the main page, preloads included.
//
// Replay: a failure (or a crash, a sanitizer report, a case past its wall-clock limit) names its
// case family, index and seed. DRIFT_FUZZ_CASE=<index> runs that case alone with the log on the
// console (with --gtest_filter=StartupFuzzTest.<the family's test>); DRIFT_FUZZ_SEED=<number>
// picks another seed and DRIFT_FUZZ_CASES=<count> another number of cases (longer hunts by hand).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "data/TableReader.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "foundation/SaveTool.h"
#include "game/GameInit.h"
#include "game/GameScenes.h"
#include "game/LoadingMgr.h"
#include "game/UILoading.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/GunItem.h"
#include "garage/model/MergeCarMgr.h"
#include "tests/common/EditedAssets.h"
#include "tests/common/GameHarness.h"
#include "tests/common/InputMutator.h"
#include "tests/common/SourceTree.h"
#include "tests/common/TempDataFolder.h"
#include "ui/UIPageMgr.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

// The sanitizer build runs this fraction of the cases (tests/CMakeLists.txt sets it).
#ifndef DRIFT_FUZZ_DIVISOR
#define DRIFT_FUZZ_DIVISOR 1
#endif

namespace {

constexpr std::uint64_t kSeed = 0x5EED'2026'0301'D21FULL;

enum class Family : std::uint64_t { Tables = 1, Saves = 2, Startup = 3, Boot = 4 };

const char* FamilyName(Family f) {
    switch (f) {
        case Family::Tables:
            return "tables";
        case Family::Saves:
            return "saves";
        case Family::Startup:
            return "start-up";
        case Family::Boot:
            return "boot";
    }
    return "?";
}

// Frame budgets (seconds of 1/60 s frames): a stage not reached within its budget is a hang.
constexpr double kTablesBudget = 2.0;    // 30 tables, one frame apart
constexpr double kMainPageBudget = 3.0;  // the game scene to the main page
constexpr double kStartupBudget = 6.0;   // settings, servers and the tables of the real start-up
// The whole boot: the load time-out guarantees the game scene whatever the preloads do.
constexpr double kBootBudget = LoadingMgr::kMaxTimeOut + 10.0;
// Wall-clock seconds one case may take before the run is stopped as hung inside a frame.
constexpr int kCaseWallSeconds = 120;

std::optional<long long> EnvNumber(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::strtoll(v, nullptr, 0);
}

// ---- what a crash or a hang names -----------------------------------------------------------

char g_note[512];
std::atomic<long long> g_caseStartMs{-1};

void WriteNote() {
    const ssize_t ignored = ::write(2, g_note, std::strlen(g_note));
    (void)ignored;
}

void OnFatalSignal(int sig) {
    WriteNote();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// While alive: a crash, a sanitizer report or a case that runs past kCaseWallSeconds prints the
// case that was running, and the console stays quiet unless a single case is replayed.
class CaseGuard {
public:
    explicit CaseGuard(bool quiet) : m_quiet(quiet) {
        if (m_quiet) eng::Log::SetConsole(false);
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(&WriteNote);
#else
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, &OnFatalSignal);
#endif
        std::signal(SIGABRT, &OnFatalSignal);
        m_watchdog = std::thread([this] {
            while (!m_stop.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                const long long start = g_caseStartMs.load();
                if (start >= 0 && NowMs() - start > kCaseWallSeconds * 1000LL) {
                    WriteNote();
                    const char why[] = "startup fuzz: the case above ran past its wall-clock limit\n";
                    const ssize_t ignored = ::write(2, why, sizeof why - 1);
                    (void)ignored;
                    std::abort();
                }
            }
        });
    }
    ~CaseGuard() {
        m_stop.store(true);
        m_watchdog.join();
        g_caseStartMs.store(-1);
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(nullptr);
#else
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, SIG_DFL);
#endif
        std::signal(SIGABRT, SIG_DFL);
        if (m_quiet) eng::Log::SetConsole(true);
    }
    CaseGuard(const CaseGuard&) = delete;
    CaseGuard& operator=(const CaseGuard&) = delete;

    static void Begin(const std::string& name) {
        std::snprintf(g_note, sizeof g_note, "\nstartup fuzz: this happened in %s\n", name.c_str());
        g_caseStartMs.store(NowMs());
    }

private:
    bool m_quiet;
    std::atomic<bool> m_stop{false};
    std::thread m_watchdog;
};

// ---- the inputs -----------------------------------------------------------------------------

using testdata::ReadFile;

struct BaseInputs {
    std::map<std::string, std::string> tables;  // every packaged table of the load list, by name
    std::vector<std::string> tableNames;
    std::vector<std::pair<std::string, std::string>> saves;  // how it came about, its text
};

// The game core's start on the inputs already in place (tables in the resource store, the save in
// the data folder); see RunCase.
void StartCore(GameHarness& game, std::vector<std::string>& problems);

// The packaged tables, and the saves the cases start from: the checked-in save with every field
// set, one the game writes after a short new game, and that one past the tutorial.
const BaseInputs& Bases() {
    static const BaseInputs bases = [] {
        BaseInputs b;
        EditedAssets packaged;
        for (const char* name : ConfigMgr::TableNameList) {
            b.tables[name] = packaged.PackagedTable(name);
            b.tableNames.push_back(name);
        }
        b.saves.emplace_back("the save with every field set",
                             ReadFile(std::filesystem::path(DRIFT_SOURCE_DIR) /
                                      "tests/data/fixtures/PlayerDataV1EveryFieldSet.data"));
        std::string written;
        {
            const TempDataFolder folder;
            GameHarness game;
            std::vector<std::string> problems;
            StartCore(game, problems);
            for (const std::string& p : problems) ADD_FAILURE() << "the start for a save of the game: " << p;
            game.StepSeconds(5);
            PlayerDataHolder::Get().Save();
            SaveTool::WaitForPendingSaves();
            written = ReadFile(SaveTool::PathFor(PlayerData::kSaveTypeName));
        }
        b.saves.emplace_back("a save the game wrote", written);
        nlohmann::json past = nlohmann::json::parse(written);
        past["iGuideId"] = static_cast<int>(GuideId::Complete);
        past["IsCompleteTrashGuide"] = true;
        b.saves.emplace_back("a save the game wrote, past the tutorial", past.dump());
        return b;
    }();
    return bases;
}

struct Case {
    std::string name;                                          // family, index and seed
    std::map<std::string, std::optional<std::string>> tables;  // replaced tables (nullopt: no file)
    std::optional<std::string> save;                           // nullopt: no save file
    std::string what;                                          // what was done to them
};

// What a report calls a case, with how to run it alone.
std::string CaseName(Family family, std::uint64_t seed, std::uint64_t index) {
    char name[160];
    std::snprintf(
        name, sizeof name, "%s case %llu of seed 0x%llx (DRIFT_FUZZ_CASE=%llu DRIFT_FUZZ_SEED=0x%llx)",
        FamilyName(family), static_cast<unsigned long long>(index), static_cast<unsigned long long>(seed),
        static_cast<unsigned long long>(index), static_cast<unsigned long long>(seed));
    return name;
}

Case MakeCase(Family family, std::uint64_t seed, std::uint64_t index) {
    const BaseInputs& base = Bases();
    const std::uint64_t caseSeed = fuzz::CaseSeed(seed, static_cast<std::uint64_t>(family), index);
    fuzz::Rng r(caseSeed);
    Case c;
    c.name = CaseName(family, seed, index);
    const bool both = family == Family::Startup || family == Family::Boot;
    const bool damageTables = family == Family::Tables || (both && !r.OneIn(3));
    const bool damageSave = family == Family::Saves || (both && !r.OneIn(3));

    if (!r.OneIn(12)) {
        const auto& [how, text] = base.saves[r.Below(base.saves.size())];
        c.what += "save: " + how + "; ";
        c.save = damageSave ? fuzz::MutateSave(r, text, c.what) : text;
    } else {
        c.what += "no save; ";
    }
    if (damageTables) {
        for (std::size_t t = 0, n = r.OneIn(3) ? 2 + r.Below(2) : 1; t < n; ++t) {
            // The required tables a third of the time: they decide whether the game may start.
            const std::string& table =
                r.OneIn(3) ? std::string(r.Pick(std::vector<std::string>(ConfigMgr::RequiredTableList.begin(),
                                                                         ConfigMgr::RequiredTableList.end())))
                           : r.Pick(base.tableNames);
            std::string text =
                c.tables.count(table) && c.tables[table] ? *c.tables[table] : base.tables.at(table);
            c.what += "table " + table + ": ";
            if (r.OneIn(25)) {
                c.tables[table] = std::nullopt;
                c.what += "no file; ";
                continue;
            }
            for (std::size_t m = 0, k = 1 + r.Below(3); m < k; ++m) text = fuzz::MutateTable(r, text, c.what);
            c.tables[table] = std::move(text);
        }
    }
    return c;
}

// ---- running a case -------------------------------------------------------------------------

bool MainPageShown() {
    return UIGameMain::Instance() && UIGameMain::Instance()->isActive;
}

// The start-up stopped for a required table: it says so and asks to quit, the table is not in
// the store, and no game scene follows.
void CheckStopped(GameHarness& game, std::vector<std::string>& problems) {
    const std::string why = LoadingMgr::StartupError();
    if (why.empty())
        problems.push_back("a required table did not load, yet the start-up does not say it stopped");
    if (!game.Rt().QuitRequested())
        problems.push_back("the start-up stopped without asking the frame loop to quit");
    bool named = false;
    for (const char* table : ConfigMgr::RequiredTableList) {
        if (why.find(std::string("the required table \"") + table + "\"") != 0) continue;
        named = true;
        if (TableReader::HasTable(table))
            problems.push_back(std::string("the start-up stopped for \"") + table + "\", which is loaded");
    }
    if (!why.empty() && !named) problems.push_back("the start-up stopped for no required table: " + why);
    game.StepSeconds(1);
    if (GameInit::g_Init() || UIGameMain::Instance())
        problems.push_back("the game scene started after the start-up stopped");
}

void CheckState(std::vector<std::string>& problems) {
    auto problem = [&](const std::string& text) { problems.push_back(text); };
    for (const char* table : ConfigMgr::RequiredTableList)
        if (!TableReader::HasTable(table))
            problem(std::string("the game runs without the required table ") + table);
    PlayerData& p = PlayerDataHolder::Get();
    if (p.nOwnMoney.IsNegative()) problem("coins below 0: " + p.nOwnMoney.ToString());
    if (p.iOwnDiamond < 0) problem("diamonds below 0: " + std::to_string(p.iOwnDiamond));
    UIGameMain* main = UIGameMain::Instance();
    if (main && main->moneySpeed.IsNegative()) problem("earnings below 0: " + main->moneySpeed.ToString());
    const std::pair<const char*, float> timers[] = {
        {"fFreeGetCarTime", p.fFreeGetCarTime},
        {"FreeBonusTime", p.FreeBonusTime},
        {"Money5Time", p.Money5Time},
        {"ShowFreeBonusTime", p.ShowFreeBonusTime},
        {"SpinFreeTime", p.SpinFreeTime},
        {"speedUp.durationTime", p.speedUp ? p.speedUp->durationTime : 0.0f},
    };
    for (const auto& [name, value] : timers)
        if (!std::isfinite(value)) problem(std::string(name) + " is not finite");

    ConfigMgr& cfg = ConfigMgr::GetInstance();
    try {
        std::set<int> cars;
        for (const CarCfg& car : cfg.GetCarList()) cars.insert(car.ID);
        if (!cars.empty()) {
            auto checkCar = [&](int id, const std::string& where) {
                if (id != -1 && id != 0 && !cars.count(id))
                    problem(where + " holds car " + std::to_string(id) + ", which the car table lacks");
            };
            for (std::size_t i = 0; i < p.curItemCarId.size(); ++i)
                checkCar(p.curItemCarId[i], "garage slot " + std::to_string(i));
            if (main && main->m_MergeCarMgr) {
                const std::vector<GunItem*> items = main->m_MergeCarMgr->GetItems();
                for (std::size_t i = 0; i < items.size(); ++i)
                    if (items[i]) checkCar(items[i]->GetCarId(), "grid slot " + std::to_string(i));
            }
            if (p.CacheCarDataList)
                for (const CacheCarData& box : *p.CacheCarDataList) checkCar(box.carId, "a waiting box");
            if (!cars.count(p.iCurUsedCarId))
                problem("the used car " + std::to_string(p.iCurUsedCarId) + " is no car");
            if (p.m_iMaxLockedCarId < *cars.begin() || p.m_iMaxLockedCarId > *cars.rbegin())
                problem("the unlocked car " + std::to_string(p.m_iMaxLockedCarId) +
                        " is outside the car table");
        }
        const std::vector<UserLevelCfg>& levels = cfg.GetUserLevelList();
        if (!levels.empty()) {
            int lo = levels.front().user_level, hi = lo;
            for (const UserLevelCfg& l : levels)
                lo = std::min(lo, l.user_level), hi = std::max(hi, l.user_level);
            if (p.m_iPlayerLv < lo || p.m_iPlayerLv > hi)
                problem("player level " + std::to_string(p.m_iPlayerLv) + " is outside the level table");
        }
    } catch (const TableFormatError& e) {
        problem(std::string("a loaded table does not read: ") + e.what());
    }
    auto within = [&](const char* key, int value, const char* what) {
        try {
            const int max = ConfKey::GetInt(key);
            if (max >= 1 && (value < 1 || value > max))
                problem(std::string(what) + " " + std::to_string(value) + " is outside [1, " + key + "]");
        } catch (const TableFormatError&) {
        }
    };
    within(ConfKey::RoadMax, p.iMapLevel, "map level");
    within(ConfKey::matchRoadMax, p.iMatchMapLevel, "match level");

    // Whatever the game holds, its own save of it reads back.
    PlayerData back;
    std::string error;
    if (!PlayerData::LoadText(p.SaveText(), back, error))
        problem("the game's own save does not read back: " + error);
}

// A few seconds of the idle garage, an hour's pause (saved on the way out, settled on return) and
// a few more, then the checks.
void IdleAndCheck(GameHarness& game, std::vector<std::string>& problems) {
    game.StepSeconds(2);
    game.Drive().Pause();
    game.Drive().AdvanceClock(3600);
    game.Drive().Resume();
    game.StepSeconds(1.5);
    if (!MainPageShown()) problems.push_back("the main page closed while idle");
    CheckState(problems);
}

void StartCore(GameHarness& game, std::vector<std::string>& problems) {
    // "conf" at once and the player state after it, as the loading scene starts.
    const ConfigMgr::TableLoad conf = ConfigMgr::GetInstance().LoadConfTable({});
    if (!conf.ok) {
        LoadingMgr::StopForTable(conf.name, conf.error);
        CheckStopped(game, problems);
        return;
    }
    LoadingMgr::StartPlayerState(true);
    // Every table through the loader; a required one that fails stops the start-up, as on the
    // loading page.
    eng::Component* host = game.AddTimerHost();
    std::size_t reported = 0;
    bool stopped = false;
    host->StartRoutine(ConfigMgr::LoadAllTables([&](const ConfigMgr::TableLoad& table) {
        ++reported;
        if (!table.ok && table.Required()) {
            LoadingMgr::StopForTable(table.name, table.error);
            stopped = true;
        }
    }));
    if (!game.StepUntil([&] { return stopped || reported == ConfigMgr::TableNameList.size(); },
                        kTablesBudget)) {
        problems.push_back("the tables did not settle within " + std::to_string(kTablesBudget) +
                           " s of frames");
        return;
    }
    if (stopped) {
        CheckStopped(game, problems);
        return;
    }
    game.Rt().LoadScene(kGameSceneName);
    if (!game.StepUntil(MainPageShown, kMainPageBudget)) {
        problems.push_back("the main page did not show within " + std::to_string(kMainPageBudget) +
                           " s of frames");
        return;
    }
}

void StartUp(GameHarness& game, std::vector<std::string>& problems) {
    game.Boot();
    auto tablesIn = [] {
        const UILoading* page = UIPageMgr::Get<UILoading>();
        return page && page->TableCount > 0 && page->m_CurCount >= page->TableCount;
    };
    if (!game.StepUntil([&] { return !LoadingMgr::StartupError().empty() || tablesIn(); }, kStartupBudget)) {
        problems.push_back("the start-up neither stopped nor loaded its tables within " +
                           std::to_string(kStartupBudget) + " s of frames");
        return;
    }
    if (!LoadingMgr::StartupError().empty()) {
        CheckStopped(game, problems);
        return;
    }
    if (LoadingMgr* loading = LoadingMgr::Inst()) loading->m_CurTimeOut = 1e-3f;
    if (!game.StepUntil(MainPageShown, kMainPageBudget))
        problems.push_back("the main page did not show within " + std::to_string(kMainPageBudget) +
                           " s of frames after the load time-out");
}

void Boot(GameHarness& game, std::vector<std::string>& problems) {
    game.Boot();
    if (!game.StepUntil([] { return !LoadingMgr::StartupError().empty() || MainPageShown(); }, kBootBudget)) {
        problems.push_back("the boot neither stopped nor showed the main page within " +
                           std::to_string(kBootBudget) + " s of frames");
        return;
    }
    if (!LoadingMgr::StartupError().empty()) CheckStopped(game, problems);
}

struct Outcome {
    std::vector<std::string> problems;
    bool stopped = false;   // the start-up stopped for a required table
    bool mainPage = false;  // the main page showed
};

// Runs one case in a game of its own on a data folder of its own.
Outcome RunCase(Family family, const Case& c) {
    Outcome out;
    std::vector<std::string>& problems = out.problems;
    const TempDataFolder folder;
    if (c.save) std::ofstream(SaveTool::PathFor(PlayerData::kSaveTypeName), std::ios::binary) << *c.save;
    eng::LogCapture log;
    try {
        GameHarness game;
        auto assets = std::make_shared<EditedAssets>();
        for (const auto& [table, text] : c.tables) assets->Replace("Data/" + table + ".txt", text);
        eng::Resources::SetStore(assets);
        const std::size_t before = problems.size();
        switch (family) {
            case Family::Tables:
            case Family::Saves:
                StartCore(game, problems);
                break;
            case Family::Startup:
                StartUp(game, problems);
                break;
            case Family::Boot:
                Boot(game, problems);
                break;
        }
        out.stopped = !LoadingMgr::StartupError().empty();
        out.mainPage = MainPageShown();
        if (problems.size() == before && !out.stopped) IdleAndCheck(game, problems);
    } catch (const std::exception& e) {
        problems.push_back(std::string("an exception escaped: ") + e.what());
    } catch (...) {
        problems.push_back("an exception of unknown type escaped");
    }
    // Exceptions that the frame loop or the start-up caught on their way out.
    for (const char* sign : {"routine stopped by an exception", "routine stopped by an unknown exception",
                             "InitPlayerDataError"})
        if (log.Contains(sign)) problems.push_back(std::string("the log says: ") + sign);
    return out;
}

// Runs `count` cases of a family (or the one DRIFT_FUZZ_CASE names) and reports the failures.
void RunFamily(Family family, int count) {
    const std::uint64_t seed = static_cast<std::uint64_t>(EnvNumber("DRIFT_FUZZ_SEED").value_or(kSeed));
    const std::optional<long long> only = EnvNumber("DRIFT_FUZZ_CASE");
    count = static_cast<int>(EnvNumber("DRIFT_FUZZ_CASES").value_or(count));
    CaseGuard guard(!only);
    Bases();
    int failed = 0, stopped = 0, shown = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long long i = only.value_or(0); i < (only ? *only + 1 : count); ++i) {
        CaseGuard::Begin(CaseName(family, seed, static_cast<std::uint64_t>(i)));
        const Case c = MakeCase(family, seed, static_cast<std::uint64_t>(i));
        CaseGuard::Begin(c.name + "\n  input: " + c.what.substr(0, 300));
        if (only) std::printf("%s\n  input: %s\n", c.name.c_str(), c.what.c_str());
        const Outcome outcome = RunCase(family, c);
        stopped += outcome.stopped;
        shown += outcome.mainPage;
        const std::vector<std::string>& problems = outcome.problems;
        if (problems.empty()) continue;
        if (++failed > 10) continue;  // the first ten in full, then only the count
        std::string all;
        for (const std::string& p : problems) all += "\n  - " + p;
        ADD_FAILURE() << c.name << all << "\n  input: " << c.what;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(failed, 0) << "failing cases among " << count << " of the " << FamilyName(family) << " family";
    std::printf(
        "startup fuzz: %d %s cases in %.1f s (%d showed the main page, %d stopped for a required table)\n",
        only ? 1 : count, FamilyName(family), seconds, shown, stopped);
}

TEST(StartupFuzzTest, DamagedTablesStartTheCoreOrStopIt) {
    RunFamily(Family::Tables, 1500 / DRIFT_FUZZ_DIVISOR);
}

TEST(StartupFuzzTest, DamagedSavesStartTheCore) {
    RunFamily(Family::Saves, 1200 / DRIFT_FUZZ_DIVISOR);
}

TEST(StartupFuzzTest, DamagedTablesAndSavesGoThroughTheRealStartUp) {
    RunFamily(Family::Startup, 300 / DRIFT_FUZZ_DIVISOR);
}

TEST(StartupFuzzTest, DamagedTablesAndSavesBootToTheMainPage) {
    RunFamily(Family::Boot, 100 / DRIFT_FUZZ_DIVISOR);
}

}  // namespace
