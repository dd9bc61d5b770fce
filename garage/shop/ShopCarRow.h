// ShopCarRow: what one car row of the shop shows, without its widgets. Row index i is the car of
// id i + 1: its shadow icon (black while the car is locked and never reached), its name, how it
// is sold (coins at the discounted economy price, diamonds, or not yet), whether its buy button
// takes taps, the discount badge, and whether the row offers the car free for a video instead.
// Also the row the car list scrolls to when it opens.
#pragma once

#include <optional>
#include <string>

#include "data/GarageRecords.h"
#include "foundation/Decimal.h"
#include "garage/model/ShopMgr.h"

struct ShopCarRow {
    int id = 0;
    CarCfg car;
    ShopCarState state = ShopCarState::UnLock;
    Decimal price;  // coins for a coin car (discount applied), buy_diamond for a diamond car
    std::string iconSprite;
    bool iconBlack = false;
    bool currencyShown = true;
    std::string currencySprite;
    std::string priceText;
    bool buttonShown = true;
    bool buttonClickable = true;
    bool badgeShown = false;
    std::string badgeText;  // the discount in per cent, "5%"
    bool lockShown = false;
    bool videoShown = false;

    // The row of car table row `index`; false (nothing filled) past the table's end.
    static std::optional<ShopCarRow> Describe(int index);
    // The coin price a buyer pays now: the economy price times (1 - the discount buff).
    static Decimal CoinPrice(int carId);
    // The badge text of a discount fraction: the per cent in its shortest form and "%".
    static std::string DiscountText(float discount);
    // The top car's free car is offered for a video (cooldown over, the top car names one).
    static bool FreeCarOffered(int carId);
    // The free car's id when it is offered; -1 otherwise.
    static int OfferedFreeCar();
    // The data row the list scrolls to when it opens: the offered free car; else, when the last
    // diamond car's id is above 5, that id - 4; else none.
    static std::optional<int> FocusRow();
};
