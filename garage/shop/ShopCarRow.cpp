// The shop's car row rules.
#include "garage/shop/ShopCarRow.h"

#include <cstdio>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "foundation/GameTool.h"
#include "garage/model/EarningsMgr.h"

std::optional<ShopCarRow> ShopCarRow::Describe(int index) {
    const auto& cars = ConfigMgr::GetInstance().GetCarList();
    // Checked on both sides, since a recycled list may ask for a row outside the table; the caller
    // hides the row on an empty result.
    if (index < 0 || index >= int(cars.size())) return std::nullopt;
    const PlayerData& p = PlayerDataHolder::Get();
    ShopCarRow row;
    row.id = index + 1;
    row.car = cars[size_t(index)];
    row.iconSprite = "UIAtlas/Shadow/shadow_" + std::to_string(row.car.icon);
    row.state = ShopMgr::GetCarBuyCurrency(row.id);
    switch (row.state) {
        case ShopCarState::Coin: {
            row.price = CoinPrice(row.id);
            row.currencySprite = "UIAtlas/Common/money";
            row.priceText = GameTool::FormatMoney(row.price, 2);
            // A coin car's button takes taps only when the coins cover the price. A diamond car
            // keeps the default of true, and a shortage is answered by a tip in
            // ShopPurchase::BuyCar.
            row.buttonClickable = p.HasMoney(row.price);
            const float discount = ShopMgr::Instance().GetShopBuff(ShopBuffType::Discount);
            // With no discount the badge stays off, so "0%" is never shown.
            if (discount > 0) {
                row.badgeShown = true;
                row.badgeText = DiscountText(discount);
            }
            break;
        }
        case ShopCarState::Diamond:
            row.price = Decimal(row.car.buy_diamond);
            row.currencySprite = "UIAtlas/Common/diamond";
            row.priceText = GameTool::FormatMoney(row.price, 2);
            break;
        case ShopCarState::UnLock:
            // With iMaxLockedCarId at 8, car 9 is drawn black while car 8, though not for sale,
            // keeps its colours.
            row.iconBlack = row.id > p.iMaxLockedCarId();
            row.currencyShown = false;
            row.lockShown = true;
            row.buttonClickable = false;
            break;
    }
    // Runs after the switch so that the free offer overrides the button and badge chosen there,
    // whatever the car's currency. The state and price stay as set.
    if (FreeCarOffered(row.id)) {
        row.buttonShown = false;
        row.badgeShown = false;
        row.videoShown = true;
    }
    return row;
}

Decimal ShopCarRow::CoinPrice(int carId) {
    return EarningsMgr::GetDiscountedCarPrice(carId);
}

std::string ShopCarRow::DiscountText(float discount) {
    // Seven significant digits, as a float holds them: 0.15f * 100 reads 15, not 15.000001.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", double(discount * 100.0f));
    // A discount of 0.125 gives "12.5%", and 0.05 gives "5%" without trailing zeros.
    return std::string(buf) + "%";
}

int ShopCarRow::OfferedFreeCar() {
    const PlayerData& p = PlayerDataHolder::Get();
    // Any cooldown other than exactly 0 withholds the offer.
    if (p.fFreeGetCarTime != 0) return -1;
    // The top car names the free car in bonusCar_level, used here as a car id; -1 means it names
    // none.
    const int free = EarningsMgr::Car(p.iMaxLockedCarId()).bonusCar_level;
    return free == -1 ? -1 : free;
}

bool ShopCarRow::FreeCarOffered(int carId) {
    const int free = OfferedFreeCar();
    return free != -1 && free == carId;
}

std::optional<int> ShopCarRow::FocusRow() {
    const auto& cars = ConfigMgr::GetInstance().GetCarList();
    const int free = OfferedFreeCar();
    int lastDiamond = -1;
    for (const CarCfg& car : cars) {
        // The free car wins as soon as it is met, even after diamond cars. Car 7 gives row 6.
        if (free != -1 && car.ID == free) return free - 1;
        // Overwritten by each diamond car, so the last one in table order remains.
        if (ShopMgr::GetCarBuyCurrency(car.ID) == ShopCarState::Diamond) lastDiamond = car.ID;
    }
    // With the last diamond car at id 9 the result is row 5, which is car 6, so the list opens
    // three rows above the diamond car. An id of 5 or less asks for no scrolling.
    if (lastDiamond > 5) return lastDiamond - 4;
    return std::nullopt;
}
