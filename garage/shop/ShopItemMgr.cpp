// The shop's card list.
#include "garage/shop/ShopItemMgr.h"

#include <algorithm>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"

std::vector<ShopItemEntry> ShopItemMgr::GetItemList() const {
    const PlayerData& p = PlayerDataHolder::Get();
    std::vector<ShopItemEntry> list;
    int prevType = -1;
    for (const ItemCfg& card : ConfigMgr::GetInstance().GetItemList()) {
        ShopItemState state = ShopItemState::UnLock;
        if (p.buyItemDic.contains(card.ID))
            state = ShopItemState::HaveBuy;
        else if (p.buyItemDic.contains(card.ID - 1) || prevType == -1 || card.type != prevType)
            state = ShopItemState::CanBuy;
        prevType = card.type;
        list.push_back({state, card});
    }
    std::stable_sort(list.begin(), list.end(), [](const ShopItemEntry& a, const ShopItemEntry& b) {
        // The enum's numbers are the display order, so renumbering ShopItemState reorders the
        // shop.
        if (a.curType != b.curType) return int(a.curType) < int(b.curType);
        return a.item.ID < b.item.ID;
    });
    return list;
}
