// The shop on the packaged tables: the card buffs and the card list's order and states, the car
// rows by currency, buying cars with coins and diamonds (and with the garage full), the free
// video car, the tabs and the card tab's red point.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "garage/shop/ShopCarItem.h"
#include "garage/shop/ShopCarRow.h"
#include "garage/shop/ShopItemMgr.h"
#include "garage/shop/ShopOtherItem.h"
#include "garage/shop/ShopPurchase.h"
#include "garage/shop/UIShop.h"
#include "garage/shop/UIShopCarListView.h"
#include "garage/shop/UIShopOtherListView.h"
#include "services/ServerMgr.h"
#include "tests/garage/GarageFixture.h"
#include "ui/VerticalScrollMove.h"

namespace {

// Exercises the shop both through its static row, buff and purchase functions and through the
// opened page, by calling the click handlers of its list entries. Both ways read the shared
// Player() record, so a test sets coins, diamonds, bought cards and the highest locked car there
// first. Results are read back from Player(), the garage slots, the current tip and the recorded
// message keys. The lists show their data through a ring of entries, so a test finds an entry by
// the data row it shows and looks it up again once the order has changed.
class ShopTest : public GarageTest {
protected:
    // The main page goes up before the shop, and a Step() follows because callers look up list
    // rows on the returned page at once.
    UIShop* OpenShop() {
        ShowMain();
        UIShop* shop = UIPageMgr::ShowPage<UIShop>();
        Step();
        return shop;
    }
    VerticalScrollMove* CarList(UIShop* shop) { return shop->m_ShopScrollMove->UiList(); }
    VerticalScrollMove* CardList(UIShop* shop) { return shop->m_OtherScrollMove->UiList(); }
    // The ring entry showing data row `index`, or null when none shows it.
    template <class Item>
    static Item* RowShowing(VerticalScrollMove* list, int index) {
        // Position in the ring says nothing about the data row shown, so every entry is compared
        // by CurIndex. The result is also null when the entry is not an Item, because of the
        // dynamic_cast.
        for (int k = 0; k < list->RowCount(); ++k)
            for (UIListItem* e : list->RowAt(k))
                if (e->CurIndex == index) return dynamic_cast<Item*>(e);
        return nullptr;
    }
    // A null reference counts as not shown, so only a true result proves that the widget exists.
    static bool Shown(const eng::Ref<eng::Text>& t) { return t && t->GetGameObject().ActiveSelf(); }
    static bool Shown(const eng::Ref<eng::Button>& b) { return b && b->GetGameObject().ActiveSelf(); }
    // Writes car 1 into the player's record rather than into the slots, so the tests call it
    // before OpenShop() shows the main page.
    void FillGarage() {
        for (int i = 0; i < 4; ++i) Player().curItemCarId[size_t(i)] = 1;
    }
    std::string Tip() const { return TipsMgr::Instance().list.key; }
};

TEST_F(ShopTest, CardsOfATypeDoNotAddUpAndTheListShowsBuyableThenLockedThenBought) {
    EXPECT_EQ(ShopMgr::Instance().GetShopBuff(ShopBuffType::Add), 0.0f);
    EXPECT_EQ(ShopMgr::Instance().GetShopBuff(ShopBuffType::Discount), 0.0f);
    EXPECT_EQ(ShopCarRow::CoinPrice(1), EarningsMgr::GetCarPrice(1));  // no card: no discount

    // The level 5 card alone sets the buff, so the result is 0.25 and not a larger sum. The Add
    // type stays at zero, because each type looks only at its own cards.
    Player().buyItemDic = {{9, 1}, {11, 1}};  // discount cards of level 3 and 5
    EXPECT_FLOAT_EQ(ShopMgr::Instance().GetShopBuff(ShopBuffType::Discount), 0.25f);
    EXPECT_EQ(ShopMgr::Instance().GetShopBuff(ShopBuffType::Add), 0.0f);
    EXPECT_EQ(ShopCarRow::DiscountText(0.25f), "25%");
    EXPECT_EQ(ShopCarRow::DiscountText(0.15f), "15%");  // not 15.000001%

    // Cards 1 to 6 and 7 to 12 form two chains, and in each one only the card after the last
    // bought is buyable. With 1, 2 and 7 bought, those are 3 and 8.
    Player().buyItemDic = {{1, 1}, {2, 1}, {7, 1}};
    std::vector<std::pair<int, ShopItemState>> got;
    for (const ShopItemEntry& e : ShopItemMgr::Instance().GetItemList())
        got.push_back({e.item.ID, e.curType});
    using S = ShopItemState;
    // State decides the order first and the ID second, so the two chains mix within a state:
    // locked card 9 follows locked card 6.
    const std::vector<std::pair<int, ShopItemState>> want = {
        {3, S::CanBuy},  {8, S::CanBuy},  {4, S::UnLock},  {5, S::UnLock},  {6, S::UnLock},  {9, S::UnLock},
        {10, S::UnLock}, {11, S::UnLock}, {12, S::UnLock}, {1, S::HaveBuy}, {2, S::HaveBuy}, {7, S::HaveBuy}};
    EXPECT_EQ(got, want);
    // The list is worked out from buyItemDic on each call. With nothing bought, only the head of
    // each chain is buyable.
    Player().buyItemDic.clear();
    got.clear();
    for (const ShopItemEntry& e : ShopItemMgr::Instance().GetItemList())
        if (e.curType == S::CanBuy) got.push_back({e.item.ID, e.curType});
    EXPECT_EQ(got, (std::vector<std::pair<int, ShopItemState>>{{1, S::CanBuy}, {7, S::CanBuy}}));
}

TEST_F(ShopTest, BuyingACardChargesItOnceRaisesEarningsAndUnlocksTheNext) {
    // Enough for card 1 at 50000, and the 10000 left over is too little for card 2, which the last
    // step relies on.
    Player().nOwnMoney = Decimal(60000);
    UIShop* shop = OpenShop();
    shop->OnClickOtherTab();
    EXPECT_FALSE(shop->CarTabShown());
    auto* first = RowShowing<ShopOtherItem>(CardList(shop), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->carData.item.ID, 1);
    EXPECT_EQ(first->priceText->GetText(), GameTool::FormatMoney(Decimal(50000)));
    EXPECT_EQ(first->nameText->GetText(), "Earnings Card Lv.1");
    EXPECT_EQ(first->m_numTxt->GetText(), "5%");
    // Row 2, since the buyable heads of both chains, cards 1 and 7, take rows 0 and 1.
    auto* locked = RowShowing<ShopOtherItem>(CardList(shop), 2);  // card 2, behind card 1
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->curState, ShopItemState::UnLock);
    EXPECT_FALSE(locked->shopButton->IsInteractable());
    EXPECT_TRUE(Shown(locked->lockText));

    first->OnClickBuy();
    EXPECT_EQ(Player().nOwnMoney, Decimal(10000));
    EXPECT_EQ(Player().buyItemDic.at(1), 1);
    EXPECT_FLOAT_EQ(ShopMgr::Instance().GetShopBuff(ShopBuffType::Add), 0.05f);
    // The rows were rebuilt: card 2 is buyable now, card 1 is listed last as bought.
    auto* now = RowShowing<ShopOtherItem>(CardList(shop), 0);
    // Row 0 is looked up afresh, as it stands for another card after the purchase. The order now
    // starts with the buyable 2 and 7, then 3 as the first locked card.
    EXPECT_EQ(now->carData.item.ID, 2);
    EXPECT_EQ(now->curState, ShopItemState::CanBuy);
    EXPECT_EQ(RowShowing<ShopOtherItem>(CardList(shop), 1)->carData.item.ID, 7);
    EXPECT_EQ(RowShowing<ShopOtherItem>(CardList(shop), 2)->carData.item.ID, 3);
    EXPECT_EQ(ShopItemMgr::Instance().GetItemList().back().item.ID, 1);
    // Not enough coins for the next card: a tip, nothing spent.
    now->OnClickBuy();
    EXPECT_EQ(Tip(), "coinEnough");
    EXPECT_EQ(Player().nOwnMoney, Decimal(10000));
    EXPECT_FALSE(Player().buyItemDic.contains(2));
}

TEST_F(ShopTest, CarRowsByCurrencyAndTheFocusRow) {
    Player().SetiMaxLockedCarId(10);  // coins up to car 8, diamonds for car 9; car 10 offers car 8 free
    // A running cooldown withholds the free offer, so car 8 counts as a plain coin car and no case
    // below shows the video button.
    Player().fFreeGetCarTime = 5;
    Player().nOwnMoney = Decimal(200);
    struct Case {
        int id;
        ShopCarState state;
        bool clickable, black, lock;
    };
    // The 200 coins cover car 1 at 100 but not car 2. Car 10 is locked with a normal icon, while
    // car 11, beyond the highest locked car, is blacked out as well.
    for (const Case& c : std::vector<Case>{{1, ShopCarState::Coin, true, false, false},
                                           {2, ShopCarState::Coin, false, false, false},  // costs 270
                                           {9, ShopCarState::Diamond, true, false, false},
                                           {10, ShopCarState::UnLock, false, false, true},
                                           {11, ShopCarState::UnLock, false, true, true}}) {
        SCOPED_TRACE(c.id);
        // Describe() takes a zero-based row, so car 9 is row 8, while the sprite name uses the car
        // ID itself.
        const ShopCarRow row = *ShopCarRow::Describe(c.id - 1);
        EXPECT_EQ(row.state, c.state);
        EXPECT_EQ(row.buttonClickable, c.clickable);
        EXPECT_EQ(row.iconBlack, c.black);
        EXPECT_EQ(row.lockShown, c.lock);
        EXPECT_FALSE(row.videoShown);
        EXPECT_EQ(row.iconSprite, "UIAtlas/Shadow/shadow_" + std::to_string(c.id));
    }
    EXPECT_EQ(ShopCarRow::Describe(8)->priceText, GameTool::FormatMoney(Decimal(50)));  // buy_diamond
    EXPECT_EQ(ShopCarRow::Describe(8)->currencySprite, "UIAtlas/Common/diamond");
    EXPECT_FALSE(ShopCarRow::Describe(40).has_value());
    // Car 9 sits in row 8, so the focus row 5 is three rows above it and leaves some cheaper cars
    // in view.
    EXPECT_EQ(ShopCarRow::FocusRow(), 9 - 4);  // the last diamond car, 9
    Player().fFreeGetCarTime = 0;
    // With the cooldown over, the free car takes precedence over the diamond car, and its own row
    // is used without an offset: 8 - 1 = 7.
    EXPECT_EQ(ShopCarRow::FocusRow(), 7);  // the free car 8
    const ShopCarRow free = *ShopCarRow::Describe(7);
    EXPECT_TRUE(free.videoShown);
    EXPECT_FALSE(free.buttonShown);
    EXPECT_FALSE(free.badgeShown);
    // The diamond car is one below the highest locked car, here 3 - 1 = 2.
    Player().SetiMaxLockedCarId(3);
    Player().fFreeGetCarTime = 5;
    EXPECT_EQ(ShopCarRow::FocusRow(), std::nullopt);  // diamond car 2: not above 5
}

TEST_F(ShopTest, ACoinCarIsPaidWhenPlacedAndItsPriceRises) {
    Player().nOwnMoney = Decimal(1000);
    // Car 1 has a base price of 100, so the row must ask for 95 and the purchase must leave 905.
    Player().buyItemDic = {{7, 1}};  // a 5 % discount
    UIShop* shop = OpenShop();
    auto* row = RowShowing<ShopCarItem>(CarList(shop), 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->priceText->GetText(), GameTool::FormatMoney(Decimal(95)));
    EXPECT_TRUE(row->m_DiscountObj->ActiveSelf());
    EXPECT_EQ(row->m_ValueText->GetText(), "5%");
    EXPECT_EQ(row->m_DiscountText->GetText(), "Discount");
    // Recording starts just before the click, so that messages from opening the page stay out of
    // the exact, ordered comparison below.
    RecordKeys({MessageKeys::GetCar, MessageKeys::RefreshBuyGunBtn, MessageKeys::RefreshShopCarList});
    row->OnClickBuy();
    EXPECT_EQ(Player().nOwnMoney, Decimal(905));
    EXPECT_EQ(Player().buyCarsNum[0], 1);
    EXPECT_EQ(Tip(), "BuySucessed");
    EXPECT_EQ(sent, (std::vector<std::string>{"GetCar", "RefreshBuyGunBtn", "RefreshShopCarList"}));
    EXPECT_EQ(Grid().GetFilledSlotCount(), 1);
    // The row shows the next price: 100 x 1.15 less 5 %.
    EXPECT_EQ(row->priceText->GetText(), GameTool::FormatMoney(ShopCarRow::CoinPrice(1)));
    // The discount applies to the raised price, roughly 109.25. The expected value is computed
    // rather than written out, because 0.95f is not exactly 0.95.
    EXPECT_EQ(ShopCarRow::CoinPrice(1), Money::MultiplyByFloat(Decimal(115), 0.95f));
    // Too few coins: the free money page instead, nothing asked of the garage.
    Player().nOwnMoney = Decimal(10);
    row->OnClickBuy();
    EXPECT_EQ(GarageLinks::CountPage("UIFreeMoney"), 1);
    EXPECT_EQ(Grid().GetFilledSlotCount(), 1);
}

TEST_F(ShopTest, AFullGarageTakesNothingForCoinsOrDiamondsAndDiamondCarsAreNotCounted) {
    Player().SetiMaxLockedCarId(10);
    // Pays for one car 9 at 50 and leaves 10, too few for the second attempt.
    Player().iOwnDiamond = 60;
    FillGarage();
    OpenShop();
    CacheCarData request;
    const Decimal coins = Player().nOwnMoney;
    EXPECT_EQ(ShopPurchase::BuyCar(1, request, {}), ShopPurchase::CarResult::GarageFull);
    EXPECT_EQ(ShopPurchase::BuyCar(9, request, {}), ShopPurchase::CarResult::GarageFull);
    EXPECT_EQ(Tip(), "GarageFull");
    EXPECT_EQ(Player().nOwnMoney, coins);
    EXPECT_EQ(Player().iOwnDiamond, 60);
    EXPECT_EQ(Player().buyCarsNum[0], 0);
    // The garage is still full here, so a car that is not for sale is reported as such ahead of
    // the lack of space.
    EXPECT_EQ(ShopPurchase::BuyCar(10, request, {}), ShopPurchase::CarResult::Nothing);  // not for sale

    Slot(3)->Clear();
    EXPECT_EQ(ShopPurchase::BuyCar(9, request, {}), ShopPurchase::CarResult::BoughtWithDiamonds);
    EXPECT_EQ(Player().iOwnDiamond, 10);
    // buyCarsNum goes with the rising coin price, so a purchase with diamonds must leave it alone.
    EXPECT_EQ(Player().buyCarsNum[8], 0);
    EXPECT_EQ(Slot(3)->curgunid, 9);
    EXPECT_FALSE(Slot(3)->IsBoxOpen());  // a closed box
    // The slot is emptied again so that the missing diamonds are the only reason left for a
    // refusal.
    Slot(3)->Clear();
    // No time is stepped here that could end the earlier tip, so it is marked as finished by hand
    // before the next one is expected.
    TipsMgr::Instance().IsPlayTween = false;
    EXPECT_EQ(ShopPurchase::BuyCar(9, request, {}), ShopPurchase::CarResult::NoDiamonds);
    EXPECT_EQ(Tip(), "DiamondUnEnoug");
    EXPECT_FALSE(Slot(3)->HasCar());
}

TEST_F(ShopTest, TheFreeVideoCarGoesToTheGarageOrWaitsAndStartsTheCooldown) {
    Player().SetiMaxLockedCarId(10);  // offers car 8
    FillGarage();
    UIShop* shop = OpenShop();
    // Row 7 may lie outside the ring until the scroll has run, and the lookup would then give
    // null.
    StepSeconds(0.5);  // the list scrolled to the free car
    auto* row = RowShowing<ShopCarItem>(CarList(shop), 7);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Shown(row->_VideoBtn));
    EXPECT_FALSE(Shown(row->shopButton));
    // A video that did not count gives no car and must not start the cooldown either.
    row->OnVideoResult(false);
    EXPECT_EQ(Player().fFreeGetCarTime, 0.0f);
    // The reward is kept even without a free slot: the cooldown starts at once and the car goes
    // into the waiting list.
    row->OnVideoResult(true);
    EXPECT_EQ(Player().fFreeGetCarTime, float(ConfKey::GetInt(ConfKey::FreeGetCarTime)));
    ASSERT_TRUE(Player().CacheCarDataList.has_value());
    ASSERT_EQ(Player().CacheCarDataList->size(), 1u);  // the garage was full: it waits
    EXPECT_EQ(Player().CacheCarDataList->front().carId, 8);
    EXPECT_FALSE(Shown(row->_VideoBtn));  // back to a plain coin row
    EXPECT_TRUE(Shown(row->shopButton));
    // Freeing a slot is enough. As time runs on, the waiting car moves in without another click.
    Slot(0)->Clear();
    StepSeconds(1.5);
    EXPECT_EQ(Slot(0)->curgunid, 8);
}

TEST_F(ShopTest, TabsAndTheCardRedPointWaitForTheServerLogin) {
    Player().nOwnMoney = Decimal(100000);
    UIShop* shop = OpenShop();
    EXPECT_TRUE(shop->CarTabShown());
    EXPECT_TRUE(shop->m_ShopTabMark->ActiveSelf());
    EXPECT_FALSE(shop->m_OtherTabMark->ActiveSelf());
    EXPECT_FALSE(shop->m_DiscountRedPoint->ActiveSelf());  // affordable, but no login yet
    EXPECT_FALSE(IdleGarage::DiscountDot(false));          // the main page's shop dot likewise
    // An empty TokenDesc will do, since the red point depends on login data being present and not
    // on its content.
    ServerMgr::GetInstance().LoginData = TokenDesc{};
    EXPECT_TRUE(IdleGarage::DiscountDot(false));
    EXPECT_FALSE(IdleGarage::DiscountDot(true));  // the free car's red point takes its place
    // Assigning LoginData does not notify the page, so its red point needs a refresh, while
    // DiscountDot() works out its answer when called.
    shop->Refresh();
    EXPECT_TRUE(shop->m_DiscountRedPoint->ActiveSelf());
    shop->OnClickOtherTab();
    EXPECT_FALSE(shop->CarTabShown());
    EXPECT_TRUE(shop->m_OtherTabMark->ActiveSelf());
    // The hidden car list no longer follows the bus.
    EXPECT_EQ(MessageMgr::ListenerCount(MessageKeys::RefreshShopCarList), 0);
    // Leaves 20000 coins. The page's red point must go out on the spending itself, without a
    // Refresh() call.
    Player().ConsumeMoney(Decimal(80000));  // the cheapest card, 30000, is out of reach now
    EXPECT_FALSE(shop->m_DiscountRedPoint->ActiveSelf());
    EXPECT_FALSE(IdleGarage::DiscountDot(false));
    shop->OnClickCarTab();
    EXPECT_TRUE(shop->CarTabShown());
    // Exactly one listener: coming back to the tab must subscribe again, but not twice.
    EXPECT_EQ(MessageMgr::ListenerCount(MessageKeys::RefreshShopCarList), 1);
    UIPageMgr::ClosePage<UIShop>();
    // Closing takes some time, and the page object is still read afterwards, so it has to outlive
    // its closing.
    StepSeconds(0.5);
    EXPECT_FALSE(shop->IsShowing());
    EXPECT_EQ(MessageMgr::ListenerCount(MessageKeys::RefreshShopCarList), 0);
}

}  // namespace
