/*
 * Draw turns the rows' weights into one random integer and hands it to Pick, which maps it to a
 * row index. Grant is the separate last step: it takes the chosen row and changes the player's
 * state.
 */
#include "garage/rewards/FreeBonusDraw.h"

#include <algorithm>
#include <climits>

#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/MessageMgr.h"
#include "garage/model/EarningsMgr.h"

int FreeBonusDraw::Pick(const std::vector<FreeBonusCfg>& rows, std::int64_t draw) {
    std::vector<int> ids, weights;
    for (size_t i = 0; i < rows.size(); ++i) {
        ids.push_back(int(i));
        weights.push_back(rows[i].weigth);
    }
    const int picked = EarningsMgr::PickWeighted(ids, weights, draw);
    return picked < 0 ? 0 : picked;
}

int FreeBonusDraw::Draw(const std::vector<FreeBonusCfg>& rows) {
    std::int64_t sum = 0;
    // A negative weight adds nothing here, and the 64-bit sum cannot overflow on large int
    // weights.
    for (const FreeBonusCfg& r : rows) sum += std::max(0, r.weigth);
    if (sum <= 0) {
        eng::Log::Warn("\"FreeBonus\" weights sum to 0: the airdrop gives its first row");
        return 0;
    }
    eng::Runtime* rt = eng::Runtime::Current();
    // Weights 3 and 7 give Range(0, 10). Without a runtime the draw is 0.
    const int draw = rt ? rt->Random().Range(0, int(std::min<std::int64_t>(sum, INT_MAX))) : 0;
    return Pick(rows, draw);
}

void FreeBonusDraw::Grant(const FreeBonusCfg& row) {
    if (row.type == 1) {
        PlayerDataHolder::Get().Money5Time += float(row.time);
        MessageMgr::Send(MessageKeys::Refresh_5_SpeedUp);
        return;
    }
    EarningsMgr::DropFreeCars(kFreeCars, true);
}
