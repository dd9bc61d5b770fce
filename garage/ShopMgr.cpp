// The shop buff rule.
#include "garage/ShopMgr.h"

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"

// The highest id wins, whatever its value and the order of the entries: bought Add cards 3 (value
// 10) and 7 (value 5) give 5 / 100 = 0.05, not 0.10 or 0.15.
float ShopMgr::GetShopBuff(ShopBuffType type) const {
    const PlayerData& p = PlayerDataHolder::Get();
    int best = -1;
    int bestValue = 0;
    for (const auto& [id, count] : p.buyItemDic) {
        (void)count;
        ItemCfg card = ConfigMgr::GetInstance().GetItem(id);
        if (card.ID != id) continue;  // a card id the table does not know
        if (card.type != int(type)) continue;
        if (id > best) {
            best = id;
            bestValue = card.value;
        }
    }
    if (best < 0) return 0.0f;
    return float(bestValue) / 100.0f;
}
