// Benchmarks of the game data: loading and parsing every packaged table from assets/Data (file
// reads, table parsing and every record list), parsing alone, and money arithmetic per operation.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/ConfigMgr.h"
#include "data/TableReader.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "foundation/Context.h"
#include "foundation/Decimal.h"

namespace {

// DRIFT_SOURCE_DIR is a string set by the build, so the benchmarks find the assets from whatever
// folder they are started in.
const std::string kAssets = std::string(DRIFT_SOURCE_DIR) + "/assets";

// One table file stands for the whole set; without it the benchmarks of the tables report an error
// instead of timing empty work.
bool HavePackagedData() {
    return std::filesystem::exists(kAssets + "/Data/car.txt");
}

// Asks for each list so that its records get built, and passes the size to DoNotOptimize so that
// the compiler cannot drop the call. A new table's records are timed only once its getter is added
// here.
void ParseEveryList(ConfigMgr& m) {
    benchmark::DoNotOptimize(m.GetCarList().size());
    benchmark::DoNotOptimize(m.GetSoundList().size());
    benchmark::DoNotOptimize(m.GetItemList().size());
    benchmark::DoNotOptimize(m.GetTaskList().size());
    benchmark::DoNotOptimize(m.GetBoostPriceList().size());
    benchmark::DoNotOptimize(m.GetGridList().size());
    benchmark::DoNotOptimize(m.GetGridGroupList().size());
    benchmark::DoNotOptimize(m.GetGridResList().size());
    benchmark::DoNotOptimize(m.GetRoadList().size());
    benchmark::DoNotOptimize(m.GetSceneColorList().size());
    benchmark::DoNotOptimize(m.GetDaysLoginList().size());
    benchmark::DoNotOptimize(m.GetPrizeList().size());
    benchmark::DoNotOptimize(m.GetAdCarsList().size());
    benchmark::DoNotOptimize(m.GetFreeBonusList().size());
    benchmark::DoNotOptimize(m.GetFreeCarsLevelUpList().size());
    benchmark::DoNotOptimize(m.GetFreeCarsList().size());
    benchmark::DoNotOptimize(m.GetOfflineRewardList().size());
    benchmark::DoNotOptimize(m.GetEffectList().size());
    benchmark::DoNotOptimize(m.GetHintList().size());
    benchmark::DoNotOptimize(m.GetUserLevelList().size());
    benchmark::DoNotOptimize(m.GetWeatherList().size());
    benchmark::DoNotOptimize(m.GetEndlessList().size());
    benchmark::DoNotOptimize(m.GetSceneObjList().size());
    benchmark::DoNotOptimize(m.GetStageFreeCarList().size());
    benchmark::DoNotOptimize(m.GetCarAILevelList().size());
    benchmark::DoNotOptimize(m.GetMatchRoadList().size());
    benchmark::DoNotOptimize(m.GetCarModelList().size());
}

// Reads every table file, stores it and builds every record list (what the game does between
// the loading page and its first minutes of play), from a cold resource cache.
void BM_LoadAndParseAllTables(benchmark::State& state) {
    if (!HavePackagedData()) {
        // SkipWithError only marks the run as failed; the return is what keeps the code below from
        // running.
        state.SkipWithError("no packaged tables under assets/Data");
        return;
    }
    eng::Log::SetConsole(false);
    eng::Resources::UseFileStore(kAssets);
    Context game;  // the tables and the configuration manager live in the game's context
    for (auto _ : state) {
        // The three resets drop what the last pass loaded; without them later passes would find
        // the data ready and time almost nothing. They sit inside the timed loop, so their cost is
        // part of the figure. The system's own file cache is not emptied, so later passes may not
        // read from the disk.
        TableReader::Clear();
        ConfigMgr::ResetForTests();
        eng::Resources::ClearCache();
        // Fetched in each pass, after the reset, so that it refers to this pass's manager.
        ConfigMgr& m = ConfigMgr::GetInstance();
        m.LoadConfTable({});
        // Each name is used twice: behind "Data/" as the resource path and alone as the table's
        // name.
        for (const char* name : ConfigMgr::TableNameList) m.LoadTable(std::string("Data/") + name, name, {});
        ParseEveryList(m);
        // Overwritten in each pass, so the report shows the last count; a 0 there would mean the
        // car table gave no records.
        state.counters["cars"] = double(m.GetCarList().size());
    }
    // Leaves no tables behind for benchmarks that run later in the same process, and turns the
    // console log on again.
    TableReader::Clear();
    ConfigMgr::ResetForTests();
    eng::Log::SetConsole(true);
}
BENCHMARK(BM_LoadAndParseAllTables)->Unit(benchmark::kMillisecond);

// Splitting the table texts alone (already in memory).
void BM_ParseTableTexts(benchmark::State& state) {
    if (!HavePackagedData()) {
        state.SkipWithError("no packaged tables under assets/Data");
        return;
    }
    eng::Resources::UseFileStore(kAssets);
    std::vector<std::string> texts;
    std::size_t bytes = 0;
    for (const char* name : ConfigMgr::TableNameList) {
        if (auto t = eng::Resources::LoadText(std::string("Data/") + name)) {
            // The size has to be read before the text is moved away on the next line. A table that
            // does not load adds neither text nor bytes.
            bytes += t->size();
            texts.push_back(std::move(*t));
        }
    }
    for (auto _ : state)
        for (const std::string& t : texts) benchmark::DoNotOptimize(TableData::Parse(t, "t").Rows.size());
    // One iteration parses all the texts, so the total is their size times the iterations, which
    // the library reports as bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ParseTableTexts)->Unit(benchmark::kMillisecond);

// Money arithmetic on amounts the economy handles: a balance plus an earning tick, a price times
// a growth factor, a price divided by per-second earnings.
void BM_MoneyAdd(benchmark::State& state) {
    // The balance carries over from pass to pass, so each addition waits for the one before. The
    // first gives 123456789012349999.5, and from then on the amounts have a decimal place.
    Decimal balance = Decimal::Parse("123456789012345678");
    const Decimal earning = Decimal::Parse("4321.5");
    for (auto _ : state) {
        benchmark::DoNotOptimize(balance = balance + earning);
    }
}
BENCHMARK(BM_MoneyAdd);

void BM_MoneyAddMixedScale(benchmark::State& state) {
    // One amount has 26 whole digits and the other only decimals far behind the point, so they
    // must be brought to a common scale before they can be added.
    const Decimal a = Decimal::Parse("79228162514264337593543950");
    const Decimal b = Decimal::Parse("0.0000000000000000000001");
    for (auto _ : state) benchmark::DoNotOptimize(a + b);
}
BENCHMARK(BM_MoneyAddMixedScale);

void BM_MoneyMultiply(benchmark::State& state) {
    const Decimal price = Decimal::Parse("250000000000");
    // The factor is multiplied out in float first and converted once, outside the timing; it is
    // about 1.52, so the product is near 380 billion.
    const Decimal factor = Decimal::FromFloat(1.15f * 1.15f * 1.15f);
    for (auto _ : state) benchmark::DoNotOptimize(price * factor);
}
BENCHMARK(BM_MoneyMultiply);

void BM_MoneyMultiplyRounded(benchmark::State& state) {
    // The operands have 26 and 19 digits; their exact product would need 45, 17 of them decimals.
    const Decimal a = Decimal::Parse("12345678901234567.123456789");
    const Decimal b = Decimal::Parse("98765432109.87654321");
    for (auto _ : state) benchmark::DoNotOptimize(a * b);
}
BENCHMARK(BM_MoneyMultiplyRounded);

void BM_MoneyDivideExact(benchmark::State& state) {
    // Divides evenly to 2000000000, so no digits follow the point.
    const Decimal price = Decimal::Parse("250000000000");
    const Decimal perSecond = Decimal::Parse("125");
    for (auto _ : state) benchmark::DoNotOptimize(price / perSecond);
}
BENCHMARK(BM_MoneyDivideExact);

void BM_MoneyDivideRounded(benchmark::State& state) {
    // The quotient 83333333333.33... never ends, so the division has to go on to the limit of the
    // type's precision.
    const Decimal price = Decimal::Parse("250000000000");
    const Decimal perSecond = Decimal::Parse("3");
    for (auto _ : state) benchmark::DoNotOptimize(price / perSecond);
}
BENCHMARK(BM_MoneyDivideRounded);

void BM_MoneyFromFloat(benchmark::State& state) {
    // A float cannot hold 1.15 exactly, so the conversion starts from a value slightly off it.
    float f = 1.15f;
    for (auto _ : state) benchmark::DoNotOptimize(Decimal::FromFloat(f));
}
BENCHMARK(BM_MoneyFromFloat);

}  // namespace
