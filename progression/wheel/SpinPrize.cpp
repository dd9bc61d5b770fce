// The wheel's prizes (see SpinPrize.h).
#include "progression/wheel/SpinPrize.h"

#include <algorithm>

#include "data/PlayerDataHolder.h"
#include "data/ProgressionRecords.h"
#include "engine/log/Log.h"
#include "foundation/MessageMgr.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GarageMainPage.h"
#include "garage/model/MergeCarMgr.h"
#include "services/AppLogEvent.h"

Decimal SpinPrize::Coins(int hours) {
    GarageMainPage* main = GarageMainPage::Current();
    MergeCarMgr* grid = main ? main->MainGrid() : nullptr;
    // Without a main page there is no grid to sum, and the prize is worth 0 coins.
    if (!grid || hours <= 0) return Decimal(0);
    // Earnings are per second, hence the 3600: a garage earning 50 a second gives 50 x 2 x 3600 =
    // 360000 coins for 2 hours.
    return EarningsMgr::SumCarEarnings(grid->GetItems()) * Decimal(hours) * Decimal(3600);
}

bool SpinPrize::Pay(const HintCfg& row) {
    PlayerData& p = PlayerDataHolder::Get();
    // A negative number in the table counts as 0, so a prize can never take anything away.
    const int num = std::max(0, row.num);
    switch (row.type) {
        case 1:
            // The coins follow the cars in the grid when the prize is paid, not when it was drawn.
            p.AddMoney(Coins(num));
            return true;
        case 2:
            EarningsMgr::DropFreeCars(num, true);
            return true;
        case 3:
            p.StartSpeedUp(num);
            return true;
        case 4:
            p.Money5Time += float(num);
            MessageMgr::Send(MessageKeys::Refresh_5_SpeedUp);
            return true;
        case 5:
            p.AddDiamond(num);
            // Logged after the diamonds are added, so the balance reported includes them.
            AppLogEvent::SendGetCoins("钻石", "大转盘奖励", num, p.iOwnDiamond);
            return true;
        default:
            eng::Log::Warn("[UiSpinreward] prize " + std::to_string(row.ID) + " has the unknown kind " +
                           std::to_string(row.type) + "; nothing paid");
            return false;
    }
}
