// FreeBonusDraw: the airdrop's reward without widgets. The draw over the "FreeBonus" rows (an
// integer in [0, sum of weights), the first row whose running weight sum reaches it; a table
// whose weights sum to 0 has no draw to make and gives its first row, with a log line), and the
// grant: five-fold earnings time for type 1, four free cars in the waiting list otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "data/GarageRecords.h"

class FreeBonusDraw {
public:
    static constexpr int kFreeCars = 4;

    // The row index picked by `draw` (the first one when none is reached).
    static int Pick(const std::vector<FreeBonusCfg>& rows, std::int64_t draw);
    // A uniform draw over the rows' weights (the first row when they sum to 0, logged).
    static int Draw(const std::vector<FreeBonusCfg>& rows);
    // Gives the reward of `row`.
    static void Grant(const FreeBonusCfg& row);
};
