// ShopPurchase: what the shop's buy buttons do, without widgets. A card is paid for and counted;
// a car is asked of the garage (a closed box in a random free slot) and paid only once a slot
// took it: coins at the price fixed when the button was pressed (counted in buyCarsNum, which
// raises the next price), diamonds at the car's buy_diamond (not counted). Diamonds are checked
// before anything is asked; a coin car the player cannot afford opens the free money page. The
// free video car starts its cooldown and is handed to the main page.
#pragma once

#include <functional>

#include "data/GarageRecords.h"
#include "data/PlayerRecords.h"

class GunItem;

class ShopPurchase {
public:
    enum class CarResult { Nothing, NoDiamonds, NoCoins, GarageFull, BoughtWithCoins, BoughtWithDiamonds };
    // Called with the slot of a bought car before the free upgrade offer (the row's pop).
    using SlotHook = std::function<void(GunItem*)>;

    // The buy button of car `carId`; `request` is filled and sent with the garage request.
    static CarResult BuyCar(int carId, CacheCarData& request, const SlotHook& placed = {});
    // The buy button of a card: false (tip "coinEnough") when the coins do not cover it.
    static bool BuyCard(const ItemCfg& card);
    // The free car video's answer: on success the cooldown starts and the main page gets the car.
    static void OnFreeCarVideo(bool success);

    // Analytics values of the free car video.
    static constexpr const char* kAdType = "激励视频";
    static constexpr const char* kAdPosition = "商店免费车";
    static constexpr const char* kAdReason = "商店界面";
};
