// The shop's buffs, car currencies and card red point.
#include "garage/model/ShopMgr.h"

#include <algorithm>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "garage/model/EarningsMgr.h"

// Answers the shop's questions from the player's state and the card and car tables. The purchases
// in buyItemDic decide both the buff and which cards count as new. Only the card lists per type
// are kept between calls; money and purchases are read afresh each time.
float ShopMgr::GetShopBuff(ShopBuffType type) const {
    const PlayerData& p = PlayerDataHolder::Get();
    int best = -1;
    int bestValue = 0;
    for (const auto& [id, count] : p.buyItemDic) {
        (void)count;
        ItemCfg card = ConfigMgr::GetInstance().GetItem(id);
        if (card.ID != id) continue;  // a card id the table does not know
        if (card.type != int(type)) continue;
        // The highest id wins even with a smaller value: cards 3 and 5 with values 20 and 10 give
        // 0.1.
        if (id > best) {
            best = id;
            bestValue = card.value;
        }
    }
    if (best < 0) return 0.0f;
    return float(bestValue) / 100.0f;
}

const std::vector<ItemCfg>& ShopMgr::GetItemsOfType(int type) {
    auto it = m_ItemTypeDic.find(type);
    if (it != m_ItemTypeDic.end()) return it->second;
    std::vector<ItemCfg> cards;
    for (const ItemCfg& card : ConfigMgr::GetInstance().GetItemList())
        if (card.type == type) cards.push_back(card);
    std::sort(cards.begin(), cards.end(), [](const ItemCfg& a, const ItemCfg& b) { return a.ID < b.ID; });
    // Map entries stay in place when other types are added, so references returned earlier remain
    // valid. A type without cards is stored as an empty list.
    return m_ItemTypeDic.emplace(type, std::move(cards)).first->second;
}

bool ShopMgr::HasAffordableNewItem() {
    const PlayerData& p = PlayerDataHolder::Get();
    for (ShopBuffType type : {ShopBuffType::Add, ShopBuffType::Discount})
        for (const ItemCfg& card : GetItemsOfType(int(type)))
            if (!p.buyItemDic.contains(card.ID) && card.price <= p.nOwnMoney) return true;
    return false;
}

ShopCarState ShopMgr::GetCarBuyCurrency(int carId) {
    // The limits come from this one car's row, not from the row of carId: with limits 5 and 8, car
    // 5 costs coins, 6 to 8 diamonds, and 9 is UnLock.
    const CarCfg top = EarningsMgr::Car(PlayerDataHolder::Get().iMaxLockedCarId());
    if (carId <= top.unlock_buy_gold_level) return ShopCarState::Coin;
    if (carId <= top.unlock_buy_diamond_level) return ShopCarState::Diamond;
    return ShopCarState::UnLock;
}
