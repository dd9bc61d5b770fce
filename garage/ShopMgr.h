// ShopMgr: the shop's rule keeper. Here: the two shop buffs that the economy applies (the earnings
// card and the discount card). The card lists, the car currencies and the red point are entry
// points the shop feature fills; until then they answer "nothing to offer".
#pragma once

#include "foundation/Singleton.h"

// Kinds of shop card.
enum class ShopBuffType { Add = 1, Discount = 2 };

class ShopMgr {
public:
    static ShopMgr& Instance() { return Singleton<ShopMgr>::Instance(); }
    static void ResetForTests() { Singleton<ShopMgr>::Reset(); }

    // The fraction (0.05 for a 5 % card) of the bought card of that type with the highest id;
    // 0 when none is bought. Cards of one type do not add up.
    float GetShopBuff(ShopBuffType type) const;

    // Whether a card not bought yet is affordable (entry point of the shop feature: false for now).
    bool HasAffordableNewItem() const { return false; }
};
