// SpinPrize: pays one prize of the wheel, by the kind of its "hint" row: 1 `num` hours of the
// garage's earnings in coins (its per-second sum x num x 3600, so an empty garage pays 0), 2 `num`
// free cars of the video kind for the waiting list, 3 `num` more seconds of doubled production,
// 4 `num` more seconds of five-fold earnings, 5 `num` diamonds. Another kind pays nothing
// (logged).
#pragma once

#include "foundation/Decimal.h"

struct HintCfg;

class SpinPrize {
public:
    // The coins of a kind-1 prize of `hours` hours for the main page's garage.
    static Decimal Coins(int hours);
    // Pays `row`; false for a kind it does not know.
    static bool Pay(const HintCfg& row);
};
