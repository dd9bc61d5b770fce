// The shop's purchases.
#include "garage/shop/ShopPurchase.h"

#include "data/ConfKey.h"
#include "data/PlayerDataHolder.h"
#include "foundation/CommonTool.h"
#include "foundation/MessageMgr.h"
#include "foundation/SoundMgr.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/MergeCarMgr.h"
#include "garage/model/ShopMgr.h"
#include "garage/shop/ShopCarRow.h"
#include "services/AdsManager.h"
#include "services/AppLogEvent.h"
#include "services/ServerMgr.h"
#include "services/StatEvent.h"
#include "ui/TipsMgr.h"

ShopPurchase::CarResult ShopPurchase::BuyCar(int carId, CacheCarData& request, const SlotHook& placed) {
    SoundMgr::Instance().Play(SoundType::BuyCar);
    PlayerData& p = PlayerDataHolder::Get();
    const CarCfg car = EarningsMgr::Car(carId);
    // Read once, before the request; the reply below charges by this same state.
    const ShopCarState state = ShopMgr::GetCarBuyCurrency(carId);
    Decimal price;
    switch (state) {
        case ShopCarState::UnLock:
            // A car not for sale ends here, after the click sound but before the garage is asked.
            return CarResult::Nothing;
        case ShopCarState::Diamond:
            if (!p.HasDiamond(car.buy_diamond)) {
                TipsMgr::Instance().ShowTips("DiamondUnEnoug");
                return CarResult::NoDiamonds;
            }
            break;
        case ShopCarState::Coin:
            // This price is both checked here and charged in the reply. Computing it again after
            // the count has gone up would give a different amount.
            price = ShopCarRow::CoinPrice(carId);
            if (!p.HasMoney(price)) {
                GarageLinks::OpenPage("UIFreeMoney");
                if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
                return CarResult::NoCoins;
            }
            break;
    }
    request.Set(carId, CarBoxType::Type01, false);
    // The garage answers inside the send.
    CarResult result = CarResult::GarageFull;
    // The reply captures these locals by reference, so it must run before BuyCar returns. The
    // result starts as GarageFull, which therefore covers both a null slot and no answer at all.
    bool answered = false;
    MergeCarMgr::SlotCallback reply = [&](GunItem* slot) {
        answered = true;
        if (!slot) {
            TipsMgr::Instance().ShowTips("GarageFull");
            return;
        }
        if (state == ShopCarState::Coin) {
            // Coins and count change before the messages go out, so that listeners reading the
            // player data see the new balance and the next price.
            p.ConsumeMoney(price);
            TipsMgr::Instance().ShowTips("BuySucessed");
            // The counts are indexed from 0, so car 3 is counted in entry 2. An id outside the
            // array is still paid for and placed but not counted.
            if (carId >= 1 && carId <= int(p.buyCarsNum.size())) p.buyCarsNum[size_t(carId - 1)] += 1;
            ServerMgr::GetInstance().SyncCarBuyNumList();
            MessageMgr::Send(MessageKeys::GetCar, car.level);
            MessageMgr::Send(MessageKeys::RefreshBuyGunBtn, EarningsMgr::GetBestBuyCarId());
            MessageMgr::Send(MessageKeys::RefreshShopCarList);
            if (placed) placed(slot);
            EarningsMgr::TryOfferFreeUpgrade(slot);
            result = CarResult::BoughtWithCoins;
        } else {
            // A diamond purchase leaves the coin counts alone, so no coin price moves and the
            // price refreshes of the other branch are not sent.
            p.ConsumeDiamond(car.buy_diamond);
            TipsMgr::Instance().ShowTips("BuySucessed");
            MessageMgr::Send(MessageKeys::GetCar, car.level);
            if (placed) placed(slot);
            result = CarResult::BoughtWithDiamonds;
        }
    };
    MessageMgr::Send(MessageKeys::CreateBoxCar, request, reply);
    // No garage answered (the main page is not loaded): as full, nothing spent.
    if (!answered) TipsMgr::Instance().ShowTips("GarageFull");
    return result;
}

bool ShopPurchase::BuyCard(const ItemCfg& card) {
    SoundMgr::Instance().Play(SoundType::umenucl01);
    PlayerData& p = PlayerDataHolder::Get();
    if (!p.HasMoney(card.price)) {
        TipsMgr::Instance().ShowTips("coinEnough");
        return false;
    }
    p.ConsumeMoney(card.price);
    // The first purchase creates the entry, and its presence is what ShopItemMgr takes as bought;
    // it also makes the card with the next id buyable.
    p.buyItemDic[card.ID] += 1;
    if (card.type == int(ShopBuffType::Discount)) {
        StatEvent::SendBuyDiscountCard(card.level);
        // Sent after the count is updated. Every card type other than Discount goes down the gain
        // road below.
        ServerMgr::GetInstance().SyncCarReducePriceLevel();
    } else {
        StatEvent::SendBuyGainCard(card.level);
        ServerMgr::GetInstance().SyncCarAddBuffLevel();
    }
    // Comes last, so that a list rebuilt on this message already finds the card among the bought
    // ones.
    MessageMgr::Send(MessageKeys::RefreshShopOtherList);
    return true;
}

void ShopPurchase::OnFreeCarVideo(bool success) {
    if (!success) return;
    PlayerData& p = PlayerDataHolder::Get();
    // Taken from the top car, as in ShopCarRow::OfferedFreeCar.
    const int free = EarningsMgr::Car(p.iMaxLockedCarId()).bonusCar_level;
    // Set before the messages: once this time is not 0 the offer counts as taken, and rows
    // refreshed by them show the normal buy button.
    p.fFreeGetCarTime = float(ConfKey::GetInt(ConfKey::FreeGetCarTime));
    MessageMgr::Send(MessageKeys::RefreshFreeGetCar, free);
    MessageMgr::Send(MessageKeys::RefreshShopRedPoint);
    // The cooldown and the car do not depend on the language; only these two statistics do.
    if (CommonTool::CurLanguage() == LanguageType::Chinese) {
        StatEvent::SendStat(StatEventType::free_car_csj);
        AppLogEvent::SendAdShow(kAdType, kAdPosition, kAdReason, 0);
    }
}
