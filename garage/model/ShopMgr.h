// ShopMgr: the shop's rule keeper. It turns the cards the player bought into the two shop buffs
// the economy applies (the earnings card and the discount card), tells for each car whether it
// is sold for coins, for diamonds or not yet, and decides whether a card not bought yet is
// affordable (the red points of the shop and of the main page's shop button).
#pragma once

#include <map>
#include <vector>

#include "data/GarageRecords.h"
#include "foundation/Singleton.h"

// Kinds of shop card.
enum class ShopBuffType { Add = 1, Discount = 2 };
// How a car of the shop is sold.
enum class ShopCarState { Coin = 0, Diamond = 1, UnLock = 2 };

class ShopMgr {
public:
    static ShopMgr& Instance() { return Singleton<ShopMgr>::Instance(); }
    static void ResetForTests() { Singleton<ShopMgr>::Reset(); }

    // The fraction (0.05 for a 5 % card) of the bought card of that type with the highest id;
    // 0 when none is bought. Cards of one type do not add up.
    float GetShopBuff(ShopBuffType type) const;
    // The cards of a type sorted by id (read once per type and kept: the table does not change).
    const std::vector<ItemCfg>& GetItemsOfType(int type);
    // Whether a card not bought yet costs no more than the coins, earnings cards first (locked
    // cards of a chain count as well).
    bool HasAffordableNewItem();
    // Coin up to the top car's unlock_buy_gold_level, diamonds up to its
    // unlock_buy_diamond_level, else not for sale yet.
    static ShopCarState GetCarBuyCurrency(int carId);

private:
    std::map<int, std::vector<ItemCfg>> m_ItemTypeDic;
};
