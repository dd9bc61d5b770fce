// The economy rules on a small car table: prices, the best buy, slot ticks, offline bands, the
// weighted draw, the big-box cadence, the free-upgrade gates, selling and settled time.
#include <any>

#include "engine/ui/PointerEvent.h"
#include "garage/main/UIRecycle.h"
#include "tests/data/TableFixture.h"
#include "tests/garage/GarageFixture.h"

namespace {

// id, buy_gold, add_gold, output_gold_second, output_gold, gold_interval, unlock_buy_gold_level,
// sell_gold, merge_exp; `noRatesCar` gets a zero output and a zero earning period.
std::string FixtureCars(int noRatesCar = 0) {
    // The first cell of a row serves as id, level and icon alike, so a car's level equals its id
    // throughout these tests. The figures are chosen for easy ratios and products, so changing a
    // price or an output here shifts the expected values below.
    const std::vector<std::vector<std::string>> rows = {
        {"1", "100", "1.15", "5", "10", "1000", "1", "50", "1"},
        {"2", "300", "1.15", "10", "20", "1000", "1", "150", "2"},
        {"3", "600", "1.2", "40", "80", "2000", "3", "300", "3"},
        {"4", "1200", "1.2", "80", "160", "2000", "4", "600", "4"},
        {"5", "5000", "1.2", "100", "200", "2000", "5", "1000", "5"},
        {"6", "9000", "1.2", "150", "300", "2000", "6", "2000", "6"},
        {"7", "20000", "1.2", "200", "400", "2000", "7", "4000", "7"},
        {"8", "40000", "1.2", "300", "600", "2000", "8", "8000", "8"},
    };
    std::vector<testdata::Cells> later;
    // Starts at the second row, because the first one goes into the table through the column list
    // further down.
    for (size_t i = 1; i < rows.size(); ++i) {
        auto r = rows[i];
        // Zeroes output_gold_second and output_gold_interval's cell, r[5], in the copy `r`, while
        // output_gold keeps its value. Row 1 never passes through this loop, so asking for car 1
        // changes nothing.
        if (std::to_string(noRatesCar) == r[0]) r[3] = r[5] = "0";
        later.push_back({{"id", r[0]},
                         {"level", r[0]},
                         {"icon", r[0]},
                         {"buy_gold", r[1]},
                         {"add_gold", r[2]},
                         {"output_gold_second", r[3]},
                         {"output_gold", r[4]},
                         {"gold_interval", r[5]},
                         {"unlock_buy_gold_level", r[6]},
                         {"sell_gold", r[7]},
                         {"merge_exp", r[8]}});
    }
    testdata::Columns cols = testdata::CarColumns();
    const auto& r0 = rows[0];
    // The value stored with a column is its cell in the first row, so car 1 is written by
    // overwriting these in place; that needs the reference. A column not named here keeps what
    // CarColumns() gave it.
    for (auto& [name, value] : cols) {
        if (name == "buy_gold") value = r0[1];
        if (name == "add_gold") value = r0[2];
        if (name == "output_gold_second") value = r0[3];
        if (name == "output_gold") value = r0[4];
        if (name == "gold_interval") value = r0[5];
        if (name == "unlock_buy_gold_level") value = r0[6];
        if (name == "sell_gold") value = r0[7];
        if (name == "merge_exp") value = r0[8];
        if (name == "model") value = "car_01";
    }
    return testdata::MakeTable(cols, later);
}

// Puts small car, item and offline tables in place for the economy tests, so that the expected
// amounts can be worked out by hand from the rows above.
class EconomyTest : public GarageTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so that nothing it does can replace the three tables set
        // after it.
        GarageTest::SetUp();
        UseTable("car", FixtureCars());
        // Type 1 cards raise earnings and type 2 cards cut prices, with `value` in percent: card 3
        // reads as a discount of 0.05 and card 2 as an addition of 0.1.
        UseTable("item", MakeRows({"id", "name", "level", "desc", "type", "value", "price", "icon"},
                                  {{"1", "EarnCard", "1", "d", "1", "5", "100", "c"},
                                   {"2", "EarnCard", "2", "d", "1", "10", "100", "c"},
                                   {"3", "CutCard", "1", "d", "2", "5", "100", "c"},
                                   {"4", "CutCard", "2", "d", "2", "20", "100", "c"}}));
        // The bands are in minutes: the first five minutes away pay in full, the next five pay
        // half, and time beyond ten pays nothing more.
        UseTable("offlinereward", MakeRows({"min_time", "max_time", "revenue_multiple"},
                                           {{"0", "5", "1"}, {"5", "10", "0.5"}}));
    }
};

TEST_F(EconomyTest, PriceGrowsWithPurchasesAndTheDiscountCardCutsIt) {
    EXPECT_EQ(EarningsMgr::GetCarPrice(1), Decimal(100));
    // Purchase counts are indexed by car id minus one. The growth factor compounds per purchase,
    // so three purchases of car 1 give 100 x 1.15 x 1.15 x 1.15.
    Player().buyCarsNum[0] = 3;
    EXPECT_EQ(EarningsMgr::GetCarPrice(1), Decimal::Parse("152.0875"));  // 1.520875 x 100
    EXPECT_EQ(EarningsMgr::GetDiscountedCarPrice(1), Decimal::Parse("152.0875"));
    // Only the bought card of the type with the highest id counts.
    Player().buyItemDic = {{3, 1}, {1, 1}};
    EXPECT_FLOAT_EQ(ShopMgr::Instance().GetShopBuff(ShopBuffType::Discount), 0.05f);
    EXPECT_EQ(EarningsMgr::GetDiscountedCarPrice(1), Decimal::Parse("152.0875") * Decimal::Parse("0.95"));
    // Cards of one type do not add up: 3 and 4 are both discounts, and the result is card 4's 20
    // percent, not 25. Card 2 is of the other type and leaves the discount alone.
    Player().buyItemDic = {{3, 1}, {4, 1}, {2, 1}};
    EXPECT_FLOAT_EQ(ShopMgr::Instance().GetShopBuff(ShopBuffType::Discount), 0.2f);
    EXPECT_FLOAT_EQ(ShopMgr::Instance().GetShopBuff(ShopBuffType::Add), 0.1f);
    Player().buyItemDic = {{99, 1}};  // a card the table does not know
    EXPECT_FLOAT_EQ(ShopMgr::Instance().GetShopBuff(ShopBuffType::Add), 0.0f);
    // A car id beyond the purchase counts reads the first row and no purchases.
    EXPECT_EQ(EarningsMgr::GetCarPrice(999), Decimal(100));
}

TEST_F(EconomyTest, BestBuyWindowAndItsTieToTheLowerId) {
    struct Case {
        int top;
        int expected;
    };
    // Ratios price / output: 1 -> 20, 2 -> 30, 3 -> 15, 4 -> 15.
    for (Case c : {Case{1, 1}, Case{3, 3}, Case{4, 3}}) {
        // With top 1 there is no choice but car 1. With top 3 the lowest ratio is car 3's 15. With
        // top 4, cars 3 and 4 tie at 15 and the lower id wins.
        Player().SetiMaxLockedCarId(c.top);
        EXPECT_EQ(EarningsMgr::GetBestBuyCarId(), c.expected) << "top " << c.top;
    }
    Player().SetiMaxLockedCarId(4);
    // One purchase multiplies the price by 1.2, which breaks the tie: 18 for car 3 against 15 for
    // car 4.
    Player().buyCarsNum[2] = 1;  // car 3 now 720 / 40 = 18
    EXPECT_EQ(EarningsMgr::GetBestBuyCarId(), 4);
    // Resetting the purchases brings car 3 back to 15, where it would win the tie if it were still
    // looked at. Getting car 4 therefore shows that the window's lower end has moved past car 3;
    // cars 5 to 8 have ratios of 50 and more.
    Player().SetiMaxLockedCarId(8);  // window 4..8
    Player().buyCarsNum[2] = 0;
    EXPECT_EQ(EarningsMgr::GetBestBuyCarId(), 4);
}

TEST_F(EconomyTest, ZeroRatesAndTargetsInTheDataAreSkippedAndLogged) {
    UseTable("car", FixtureCars(3));
    UseTable("UserLevelData",
             MakeRows({"user_level", "level_up_exp", "max_plane", "level_up_reward", "reward_diamond"},
                      {{"1", "0", "6", "100", "1"}, {"2", "20", "8", "100", "1"}}));
    Player().curItemCarId[0] = 3;
    // The capture must begin before the page is shown, since the message about the earning period
    // is expected before the slot has ticked at all.
    eng::LogCapture log;
    ShowMain();

    // Best buy over 1..4: car 3 (no output) is skipped, not divided by; 4 has the lowest ratio.
    Player().SetiMaxLockedCarId(4);
    // The ratios left to compare are 20 for car 1, 30 for car 2 and 15 for car 4.
    EXPECT_EQ(EarningsMgr::GetBestBuyCarId(), 4);
    EXPECT_TRUE(log.Contains("car 3 has no output per second"));

    // A slot whose car has no earning period never pays.
    GunItem* slot = Slot(0);
    ASSERT_TRUE(slot->HasCar());
    EXPECT_TRUE(log.Contains("car 3 has no earning period"));
    Player().nOwnMoney = Decimal(0);
    // Ten seconds would be five payments at car 3's usual period of 2000 ms. A zero period must
    // mean no payment, not a payment on every tick.
    for (int i = 0; i < 10; ++i) slot->Tick(1.0f);
    EXPECT_EQ(Player().nOwnMoney, Decimal(0));

    // A level with no experience target takes no merge experience and never levels up.
    GunItem::AddMergeExp(2);
    // With a target of 0, any experience at all would already reach it, so both the level and the
    // stored experience have to stay as they were.
    EXPECT_EQ(Player().iPlayerLv(), 1);
    EXPECT_EQ(Player().iPlayerExp, 0);
    EXPECT_TRUE(log.Contains("player level 1 has no experience target"));

    // Timed drops with no period: time away pays its coins and drops nothing.
    SetConf("freeCarsTime", "0");
    // Taken before the time is credited, so that the comparison shows a drop that went straight
    // into a slot.
    const int empty = Grid().GetEmptySlotCount();
    const std::int64_t now = clock->Now().Ticks();
    EarningsMgr::AddEarningsForTime(now, now + 600 * eng::DateTime::kTicksPerSecond);
    Step();
    EXPECT_EQ(Grid().GetEmptySlotCount(), empty);
    // A drop can also wait in the cache without filling a slot, so that is checked too. The list
    // may be unset or empty; both mean that nothing is waiting.
    EXPECT_TRUE(!Player().CacheCarDataList || Player().CacheCarDataList->empty());
}

// Follows one slot through its payments. The order matters, because each step relies on the time
// and the money left by the one before.
TEST_F(EconomyTest, SlotTickDropsTheRemainderHalvesDuringSpeedUpAndMultiplies) {
    Player().curItemCarId[0] = 1;  // 10 coins every 1000 ms
    ShowMain();
    GunItem* slot = Slot(0);
    ASSERT_TRUE(slot->HasCar());
    Player().nOwnMoney = Decimal(0);
    slot->curTime = 0;
    slot->Tick(0.7f);
    EXPECT_EQ(Player().nOwnMoney, Decimal(0));
    slot->Tick(0.7f);  // 1.4 s: pays once, the 0.4 s left over are dropped
    EXPECT_EQ(Player().nOwnMoney, Decimal(10));
    // If the 0.4 s had been kept, this tick would make 1.1 s and pay. Counting from zero it makes
    // 0.7 s, so the money stays at 10.
    slot->Tick(0.7f);
    EXPECT_EQ(Player().nOwnMoney, Decimal(10));
    // The time now comes to the full second; reaching the period is enough, it need not be
    // exceeded.
    slot->Tick(0.3f);
    EXPECT_EQ(Player().nOwnMoney, Decimal(20));

    // Speed-up shortens the 1000 ms period to 500 ms, so a tick of 0.5 s pays the usual 10 coins.
    Player().speedUp->durationTime = 30;  // half the period
    slot->Tick(0.5f);
    EXPECT_EQ(Player().nOwnMoney, Decimal(30));
    Player().speedUp->durationTime = 0;

    Player().Money5Time = 10;
    Player().buyItemDic = {{2, 1}};  // +10 %
    // Sent after both bonuses are set, so that the slot's `earnings` takes them in. The bonuses
    // are added before multiplying: 10 x (5 + 0.1) = 51, whereas applying one on top of the other
    // would give 55.
    MessageMgr::Send(MessageKeys::Refresh_5_SpeedUp);
    EXPECT_EQ(slot->earnings, Decimal(51));
    slot->curTime = 0;
    slot->Tick(1.0f);
    EXPECT_EQ(Player().nOwnMoney, Decimal(81));
}

TEST_F(EconomyTest, OfflineBandsAndTheOfferThreshold) {
    const Decimal p(5);
    EXPECT_EQ(EarningsMgr::GetOfflineEarnings(59, p), Decimal(0));  // minute 0: the first band starts there
    // Only whole minutes count: 119 s is one minute, so it pays 60 x 5 = 300, and one second more
    // doubles that.
    EXPECT_EQ(EarningsMgr::GetOfflineEarnings(119, p), Decimal(300));
    EXPECT_EQ(EarningsMgr::GetOfflineEarnings(120, p), Decimal(600));         // 2 x 60 x P
    EXPECT_EQ(EarningsMgr::GetOfflineEarnings(20 * 60, p), Decimal(2250));    // 5 x 300 + 5 x 300 x 0.5
    EXPECT_EQ(EarningsMgr::GetOfflineEarnings(24 * 3600, p), Decimal(2250));  // capped by the last band
    // A negative absence, as after the clock was set back, earns nothing and takes nothing away.
    EXPECT_EQ(EarningsMgr::GetOfflineEarnings(-600, p), Decimal(0));
    Player().curItemCarId[0] = 1;  // 5 per second
    ShowMain();
    EXPECT_EQ(EarningsMgr::GetOfflineEarningsText(120), std::optional<std::string>("600"));
    // Thirty seconds is no whole minute, so the earnings are zero and there is no text at all, not
    // a "0".
    EXPECT_EQ(EarningsMgr::GetOfflineEarningsText(30), std::nullopt);

    struct Case {
        int seconds;
        bool offered;
    };
    for (Case c : {Case{119, false}, Case{120, true}}) {
        // Rebuilds the fixture by hand, so that a page opened in the previous round is not counted
        // in this one. The framework's own TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        Player().curItemCarId[0] = 1;  // 5 per second
        // Has to be set before the page is shown, because showing it decides about the offer. An
        // absence of 119 s would earn 300 but is still not offered; 120 s is the first that is.
        Player().SetLastOffLineTime(clock->Now().AddSeconds(-c.seconds));
        UIGameMain* page = ShowMain();
        EXPECT_EQ(GarageLinks::CountPage("UIOfflineMoney"), c.offered ? 1 : 0) << c.seconds;
        EXPECT_EQ(page->isShowOffLineMoney, c.offered);
        if (c.offered) {
            EXPECT_EQ(page->m_OffLineMoney, Decimal(600));
        }
    }
}

TEST_F(EconomyTest, WeightedDrawTakesTheFirstRunningSumThatReachesTheDraw) {
    const std::vector<int> ids = {5, 6, 7};
    const std::vector<int> weights = {0, 3, 1};
    struct Case {
        int draw;
        int id;
    };
    // The running sums are 0, 3 and 4. Draw 0 is met by the first sum, so an entry of weight zero
    // can still win; draws 1 to 3 take id 6, draw 4 takes id 7, and 5 exceeds the total, which
    // gives -1.
    for (Case c : {Case{0, 5}, Case{1, 6}, Case{3, 6}, Case{4, 7}, Case{5, -1}})
        EXPECT_EQ(EarningsMgr::PickWeighted(ids, weights, c.draw), c.id) << "draw " << c.draw;
    EXPECT_EQ(EarningsMgr::PickWeighted({}, {}, 0), -1);

    const std::string header =
        "id\trandom_level_0\trandom_level_1\trandom_level_2\trandom_level_3\trandom_level_4\trandom_level_5\t"
        "random_weight_0\trandom_weight_1\trandom_weight_2\trandom_weight_3\trandom_weight_4\trandom_weight_"
        "5\n";
    // In these rows -1 marks an unused place, both among the levels and among the weights.
    UseTable("FreeCars", header + "1\t2\t3\t-1\t-1\t-1\t-1\t0\t0\t-1\t-1\t-1\t-1\n");
    EXPECT_EQ(EarningsMgr::RollDropCarId(false), 2);  // only zero weights: the first candidate
    UseTable("FreeCars", header + "1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n");
    EXPECT_EQ(EarningsMgr::RollDropCarId(false), -1);  // no candidates: no drop
    UseTable("FreeCars", header + "1\t2\t60\t-1\t-1\t-1\t-1\t0\t5\t-1\t-1\t-1\t-1\n");
    // The draw is random, so the test repeats it and accepts either outcome: car 2 despite its
    // zero weight, or level 60 brought down to 40.
    for (int i = 0; i < 20; ++i) {
        const int id = EarningsMgr::RollDropCarId(false);
        EXPECT_TRUE(id == 2 || id == 40) << id;  // 60 is past MaxCarLevel
    }
}

TEST_F(EconomyTest, BigBoxCadenceCountsDeliveredTimedDropsOnly) {
    // A frequency of 3 means that three counted drops come first and the next one turns into the
    // big box.
    SetConf("typeBox_4_frequency", "3");
    SetConf("typeBox_4_unlock_car_level", "1");
    UseTable("car", FixtureCars());
    UIGameMain* page = ShowMain();
    // The counts below rely on four slots: three ordinary drops leave one free, which shows that
    // the big box does not take a slot directly.
    ASSERT_EQ(Grid().CurGunItemCount, 4);
    eng::LogCapture log;
    for (int i = 1; i <= 3; ++i) {
        EarningsMgr::DropFreeCars(1, false);
        EXPECT_EQ(EarningsMgr::CurDropFreeCarNum(), i);
        EXPECT_EQ(log.Count("m_CurDropFreeCarNum=" + std::to_string(i)), 1u);
    }
    EXPECT_EQ(log.Count("S()."), 0u);
    EXPECT_TRUE(EarningsMgr::IsCreateBigFreeBox());
    EXPECT_EQ(Grid().GetFilledSlotCount(), 3);
    // The counter returns to 0 and the box goes to the cache, so the filled slots stay at three
    // although one is free. The box carries no car id yet, hence the -1.
    EarningsMgr::DropFreeCars(1, false);  // the fourth becomes the big box
    EXPECT_EQ(EarningsMgr::CurDropFreeCarNum(), 0);
    EXPECT_FALSE(EarningsMgr::IsCreateBigFreeBox());
    EXPECT_EQ(Grid().GetFilledSlotCount(), 3);
    ASSERT_TRUE(Player().CacheCarDataList);
    ASSERT_EQ(Player().CacheCarDataList->size(), 1u);
    EXPECT_EQ(Player().CacheCarDataList->front().BoxType, CarBoxType::Type04);
    EXPECT_EQ(Player().CacheCarDataList->front().carId, -1);
    EXPECT_EQ(Grid().CacheCarDataLength, 1);
    EXPECT_TRUE(page->IsCanRefreshCacheData);

    // A full garage loses the drop and does not count it.
    EarningsMgr::DropFreeCars(1, false);
    // This drop takes the last free slot and is counted. The three asked for next find no room, so
    // the counter stays at 1.
    EXPECT_EQ(Grid().GetFilledSlotCount(), 4);
    EXPECT_EQ(EarningsMgr::CurDropFreeCarNum(), 1);
    EarningsMgr::DropFreeCars(3, false);
    EXPECT_EQ(EarningsMgr::CurDropFreeCarNum(), 1);

    // The big box lands in a free slot within a second and vanishes after its show time.
    Slot(0)->Clear();
    StepSeconds(1.1);
    ASSERT_TRUE(Slot(0)->HasCar());
    EXPECT_FALSE(Slot(0)->IsBoxOpen());
    EXPECT_EQ(Slot(0)->m_CurCacheCarData->BoxType, CarBoxType::Type04);
    // The show time is read from the configuration, with a tenth of a second added to be past its
    // end.
    StepSeconds(float(ConfKey::GetInt(ConfKey::typeBox_4_ShowTime)) + 0.1);
    EXPECT_FALSE(Slot(0)->HasCar());
}

TEST_F(EconomyTest, VideoDropsAndRaceRewardBoxesWaitForASlot) {
    UIGameMain* page = ShowMain();
    // Unlike timed drops, these go into the cache even while slots are free, in the order they
    // were asked for: two video boxes, then three reward boxes.
    EarningsMgr::DropFreeCars(2, true);
    EarningsMgr::AddRewardBoxCars(3);
    ASSERT_TRUE(Player().CacheCarDataList);
    ASSERT_EQ(Player().CacheCarDataList->size(), 5u);
    EXPECT_EQ((*Player().CacheCarDataList)[0].BoxType, CarBoxType::Type02);
    EXPECT_EQ((*Player().CacheCarDataList)[4].BoxType, CarBoxType::Type05);
    EXPECT_EQ((*Player().CacheCarDataList)[4].carId,
              ConfigMgr::GetInstance().GetStageFreeCar(1).random_level_01);
    EXPECT_EQ(Grid().CacheCarDataLength, 5);
    EXPECT_TRUE(page->IsCanRefreshCacheData);
    EXPECT_EQ(EarningsMgr::CurDropFreeCarNum(), 0);  // video drops never count towards the big box
    StepSeconds(1.05);
    // Within about a second the four slots take four of the five waiting boxes; the fifth stays in
    // the cache until a slot becomes free.
    EXPECT_EQ(Grid().GetFilledSlotCount(), 4);
    EXPECT_EQ(Player().CacheCarDataList->size(), 1u);
}

TEST_F(EconomyTest, TopCarBelowTheUnlockLevelNeverGetsABigBox) {
    // At a frequency of 1 a single counted drop would be enough for a big box, so the counter
    // staying at 0 shows that drops below the unlock level are not saved up for later.
    SetConf("typeBox_4_frequency", "1");
    SetConf("typeBox_4_unlock_car_level", "6");
    UseTable("car", FixtureCars());
    ShowMain();
    for (int i = 0; i < 3; ++i) {
        EarningsMgr::DropFreeCars(1, false);
        EXPECT_EQ(EarningsMgr::CurDropFreeCarNum(), 0);
        EXPECT_FALSE(EarningsMgr::IsCreateBigFreeBox());
    }
}

TEST_F(EconomyTest, FreeUpgradeGates) {
    // A chance of 10000 is certain and 0 is none, which takes the randomness out of the test. The
    // rows are keyed by the gap between the top car and the slot's car.
    UseTable("FreeCarsLevelUp", MakeRows({"minus_level", "freelevelup_chance", "plus_level"},
                                         {{"0", "10000", "2"}, {"1", "10000", "3"}, {"6", "10000", "3"}}));
    Player().curItemCarId[0] = 7;
    ShowMain();
    GunItem* slot = Slot(0);
    auto offers = [] { return GarageLinks::CountPage("UIFreeUp"); };

    Player().SetiMaxLockedCarId(6);
    EarningsMgr::TryOfferFreeUpgrade(slot);
    EXPECT_EQ(offers(), 0);  // top car below 7

    Player().SetiMaxLockedCarId(7);  // gap 7 - 7 = 0
    Player().NewLastFreeUpgrade = clock->Now().AddSeconds(-10).Ticks();
    EarningsMgr::TryOfferFreeUpgrade(slot);
    EXPECT_EQ(offers(), 0);  // within the cooldown

    // The last offer is exactly one cooldown old, so the end of the cooldown already allows a new
    // one.
    Player().NewLastFreeUpgrade =
        clock->Now().AddSeconds(-ConfKey::GetInt(ConfKey::FreeUpGradeGunTime)).Ticks();
    EarningsMgr::TryOfferFreeUpgrade(slot);
    ASSERT_EQ(offers(), 1);
    // The page receives the number of levels to add, 2 from the row for gap 0, and then the slot.
    // The casts need exactly int and GunItem*, as any_cast throws on any other type.
    const auto data = std::any_cast<std::vector<std::any>>(GarageLinks::Pages().back().data);
    EXPECT_EQ(std::any_cast<int>(data[0]), 2);
    EXPECT_EQ(std::any_cast<GunItem*>(data[1]), slot);

    // The table has a row for gap 6 with a certain chance, yet no offer comes, so having a row is
    // not enough.
    slot->SetCar(1);  // gap 6: too far below the buyable top
    EarningsMgr::TryOfferFreeUpgrade(slot);
    EXPECT_EQ(offers(), 1);

    UseTable("FreeCarsLevelUp",
             MakeRows({"minus_level", "freelevelup_chance", "plus_level"}, {{"0", "0", "2"}}));
    slot->SetCar(7);
    EarningsMgr::TryOfferFreeUpgrade(slot);
    EXPECT_EQ(offers(), 1);  // no chance
}

TEST_F(EconomyTest, SellOnTheBinPaysTheSellValueButTheLastCarAsksFirst) {
    Player().curItemCarId[0] = 3;
    Player().curItemCarId[1] = 2;
    UIGameMain* page = ShowMain();
    Player().nOwnMoney = Decimal(0);
    // Ends a drag with the bin as the object under the pointer; that raycast target is what makes
    // the release a sale.
    auto drop = [&](GunItem* slot) {
        auto e = std::make_shared<eng::PointerEventData>();
        e->pointerCurrentRaycast.gameObject = page->TrashObject();
        Grid()._itemDrag->EndDrag(*slot, *e);
    };
    drop(Slot(0));
    EXPECT_FALSE(Slot(0)->HasCar());
    EXPECT_EQ(Player().nOwnMoney, Decimal(300));
    // An emptied slot is saved as -1, so the sold car does not come back from the player data.
    EXPECT_EQ(Player().curItemCarId[0], -1);
    drop(Slot(1));  // the last car: the sell page decides
    EXPECT_TRUE(Slot(1)->HasCar());
    ASSERT_TRUE(UIPageMgr::Get<UIRecycle>() && UIPageMgr::Get<UIRecycle>()->IsShowing());
    // The sell page refers to the slot itself, and both the car and the money stay untouched until
    // the player decides there.
    EXPECT_EQ(UIPageMgr::Get<UIRecycle>()->item.Get(), Slot(1));
    EXPECT_EQ(Player().nOwnMoney, Decimal(300));
}

TEST_F(EconomyTest, TimeIsSettledOnce) {
    const std::int64_t t0 = clock->Now().Ticks();
    const std::int64_t s = eng::DateTime::kTicksPerSecond;
    // Returns the seconds of the span that were not settled before, and marks them as settled.
    EXPECT_EQ(EarningsMgr::SettleSpan(t0, t0 + 100 * s), 100);
    EXPECT_EQ(EarningsMgr::SettleSpan(t0 + 50 * s, t0 + 150 * s), 50);  // only the new part
    // Settled so far is t0 to t0 + 150 s. This span is 210 s long and overlaps all of that,
    // leaving 10 s before it and 50 s after it.
    EXPECT_EQ(EarningsMgr::SettleSpan(t0 - 10 * s, t0 + 200 * s), 60);
    EXPECT_EQ(EarningsMgr::SettleSpan(t0 + 300 * s, t0 + 200 * s), -100);  // clock set back: not marked
    // Pays in full, because the reversed span before it left no mark on these same 100 seconds.
    EXPECT_EQ(EarningsMgr::SettleSpan(t0 + 200 * s, t0 + 300 * s), 100);

    // A race settlement of a span that an offline offer already paid pays only the rest.
    Player().curItemCarId[0] = 1;
    ShowMain();
    EXPECT_EQ(EarningsMgr::GetAllCarEarnings(), Decimal(5));
    Player().nOwnMoney = Decimal(0);
    // Starts well after the spans used above, so that none of them overlaps the race.
    const std::int64_t r0 = t0 + 1000 * s;
    EarningsMgr::SettleSpan(r0 + 10 * s, r0 + 70 * s);  // the absence inside the race
    EarningsMgr::AddEarningsForTime(r0, r0 + 100 * s);
    // Of the 100 s of the race, 60 are already settled, which leaves 10 s before the absence and
    // 30 s after it, at 5 coins per second.
    EXPECT_EQ(Player().nOwnMoney, Decimal(5 * 40));
    EarningsMgr::AddEarningsForTime(r0, r0 + 100 * s);  // a second stop of the same race pays nothing
    EXPECT_EQ(Player().nOwnMoney, Decimal(5 * 40));
}

TEST_F(EconomyTest, FreeCarCooldownRunsDownByWholeSecondsAndAClockSetBackLengthensIt) {
    UIGameMain* page = ShowMain();
    Player().fFreeGetCarTime = 100;
    // The elapsed seconds are subtracted, 100 - 30 = 70, so the negative value that follows adds
    // 20 and gives 90.
    page->CountDownFreeGetCar(30);
    EXPECT_FLOAT_EQ(Player().fFreeGetCarTime, 70);
    page->CountDownFreeGetCar(-20);
    EXPECT_FLOAT_EQ(Player().fFreeGetCarTime, 90);
    page->CountDownFreeGetCar(90);
    EXPECT_FLOAT_EQ(Player().fFreeGetCarTime, 0);
    page->CountDownFreeGetCar(-20);  // no cooldown running: nothing to lengthen
    EXPECT_FLOAT_EQ(Player().fFreeGetCarTime, 0);
}

}  // namespace
