// Foundation costs on the main thread: capturing a full player state for a save (the bytes the
// save worker then writes), and the money text of the pages.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/GameTool.h"

namespace {

// A late-game state: every list and map filled as far as the game fills them.
PlayerData FullState() {
    // Built field by field from loop indexes, with no randomness or clock, so each call returns
    // the same state and byte counts stay comparable between runs.
    PlayerData p;
    // Parsed from text because 26 digits do not fit a 64-bit integer literal.
    p.nOwnMoney = Decimal::Parse("79228162514264337593543950");
    p.iOwnDiamond = 12345;
    for (int i = 0; i < PlayerData::kSlotCount; ++i) p.curItemCarId[size_t(i)] = 30 + i;
    for (int i = 0; i < PlayerData::kCarCount; ++i) p.buyCarsNum[size_t(i)] = 100 + i;
    for (int i = 1; i <= 40; ++i) p.buyItemDic[i] = i * 3;
    for (int i = 1; i <= 60; ++i)
        p.TaskInfoDic[i] = TaskProgressInfo(i, 1 + i % 2, 1 + i % 2, i, 50, 40, i % 3 == 0);
    std::vector<CacheCarData> boxes;
    // Numbers run from 1 to 20 and the type cycles through 0 to 4, giving four boxes of each type.
    for (int i = 0; i < 20; ++i) boxes.push_back({i + 1, CarBoxType(i % 5), false});
    p.CacheCarDataList = boxes;
    for (RankType t : {RankType::EndLess, RankType::MapLevel}) {
        // A reference, so the rows below land in the player's own entry; a copy would be dropped
        // at the end of each pass.
        RankServerData& r = p.RankDataDic()[t];
        r.result.gameID = "game";
        for (int i = 0; i < 50; ++i)
            r.result.ranks.push_back({"player name " + std::to_string(i), 1000.5 * i, i});
        r.result.mySort = 7;
        r.response = std::string(200, 'r');
    }
    // Odd keys get -1 and even keys 3, so both kinds of value are in the text.
    for (int i = 1; i <= 20; ++i) p.CarModelDataDic()[i] = {i, 1, i % 2 ? -1 : 3};
    p.sPlayerName = "Ana 安娜";
    return p;
}

void BM_CaptureFullStateForSave(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::Runtime rt;
    // Built once outside the timed loop, so only SaveText and the release of its string are
    // measured.
    const PlayerData p = FullState();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string captured = p.SaveText();
        bytes = captured.size();
        benchmark::DoNotOptimize(captured);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_CaptureFullStateForSave)->Unit(benchmark::kMicrosecond);

void BM_FormatMoney(benchmark::State& state) {
    // From three digits up to 2^96 - 1, the last two parsed from text.
    const std::vector<Decimal> amounts = {Decimal(999), Decimal(1234), Decimal(999999),
                                          Decimal::Parse("123456789012"),
                                          Decimal::Parse("79228162514264337593543950335")};
    size_t i = 0;
    for (auto _ : state) {
        // The index wraps around the five amounts, so the reported time is a mean over them, not
        // the cost of one.
        std::string text = GameTool::FormatMoney(amounts[i++ % amounts.size()], 2);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatMoney)->Unit(benchmark::kNanosecond);

}  // namespace
