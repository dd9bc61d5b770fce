// The prize wheel's numbers (see WheelRules.h).
#include "progression/wheel/WheelRules.h"

#include <algorithm>
#include <climits>

#include "engine/core/Services.h"

std::vector<PrizeCfg> WheelRules::Sectors(const std::vector<PrizeCfg>& rows) {
    // The smaller count keeps the end iterator inside the table: four rows give four sectors, nine
    // give six.
    return {rows.begin(), rows.begin() + std::ptrdiff_t(std::min<size_t>(rows.size(), kSectors))};
}

std::int64_t WheelRules::WeightSum(const std::vector<PrizeCfg>& sectors) {
    // The sum is 64 bits wide, so adding several large int weights cannot overflow.
    std::int64_t sum = 0;
    for (const PrizeCfg& p : sectors) sum += p.weight;
    return sum;
}

std::string WheelRules::CheckTables(const std::vector<PrizeCfg>& sectors, size_t hintRows,
                                    std::int64_t cost) {
    if (sectors.empty()) return "the \"prize\" table has no rows";
    for (const PrizeCfg& p : sectors)
        if (p.weight < 0)
            return "prize " + std::to_string(p.ID) + " has the weight " + std::to_string(p.weight);
    // Negative weights are already ruled out, so this catches a table whose weights are all 0.
    if (WeightSum(sectors) <= 0) return "the prize weights sum to 0";
    if (cost < 1) return "the spin price \"wheelsurfCost\" is " + std::to_string(cost);
    // The prize number picks the "hint" row, so each sector needs a row of its own.
    if (hintRows < sectors.size())
        return "the \"hint\" table has " + std::to_string(hintRows) + " rows for " +
               std::to_string(sectors.size()) + " prizes";
    return {};
}

int WheelRules::PickPrize(const std::vector<PrizeCfg>& sectors, std::int64_t a) {
    if (a < 0) return 0;
    std::int64_t running = 0;
    for (size_t i = 0; i < sectors.size(); ++i) {
        // A zero weight leaves the sum where it was, so that sector cannot win. With weights 10,
        // 0, 30 a draw of 9 gives prize 1 and a draw of 10 gives prize 3.
        running += std::max(0, sectors[i].weight);
        if (running > a) return int(i) + 1;
    }
    return 0;
}

int WheelRules::Draw(const std::vector<PrizeCfg>& sectors, eng::RandomSource& random) {
    // Range is called with ints, so the sum is capped before the cast.
    const std::int64_t sum = std::min<std::int64_t>(WeightSum(sectors), INT_MAX);
    return PickPrize(sectors, random.Range(0, int(sum)));
}

std::string WheelRules::OddsText(int weight, std::int64_t sum) {
    if (sum <= 0) return "0%";
    // Tenths of a percent, rounded half up.
    const std::int64_t tenths = (std::int64_t(std::max(0, weight)) * 2000 + sum) / (2 * sum);
    // Weight 1 of 8 gives 2008 / 16 = 125 and prints "12.5%"; weight 1 of 4 gives 250 and prints
    // "25%" without a decimal.
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10) text += "." + std::to_string(tenths % 10);
    return text + "%";
}
