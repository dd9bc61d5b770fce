// ShopItemMgr: the shop's card list in display order. A card is bought (HaveBuy), buyable
// (CanBuy: the first card of its type in the table, or the one after a bought card) or locked
// behind the card before it (UnLock); the list shows the buyable cards first, then the locked,
// then the bought, each group by id. Rebuilt on every call from the table and the player state.
#pragma once

#include <vector>

#include "data/GarageRecords.h"
#include "foundation/Singleton.h"

enum class ShopItemState { CanBuy = 0, UnLock = 1, HaveBuy = 2 };

struct ShopItemEntry {
    ShopItemState curType = ShopItemState::UnLock;
    ItemCfg item;
};

class ShopItemMgr {
public:
    static ShopItemMgr& Instance() { return Singleton<ShopItemMgr>::Instance(); }

    std::vector<ShopItemEntry> GetItemList() const;
};
