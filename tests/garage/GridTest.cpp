// The garage grid and its slots on the packaged tables: layout and growth, placement, the waiting
// list, the searches, and what a drop does (move, merge, swap, nothing).
#include <algorithm>
#include <map>

#include "engine/ui/RectTransform.h"
#include "tests/garage/GarageFixture.h"

namespace {

class GridTest : public GarageTest {
protected:
    void SetCars(std::initializer_list<int> ids) {
        int i = 0;
        for (int id : ids) Player().curItemCarId[size_t(i++)] = id;
    }
    glm::vec2 Pos(int i) { return eng::RectTransform::Of(Slot(i)->GetRootObject())->AnchoredPosition(); }
};

TEST_F(GridTest, RowsFollowTheSlotCountAndTheGridOnlyGrows) {
    struct Case {
        int level;
        int count;
        std::vector<int> rows;
    };
    // Packaged levels: 1 -> 4 slots, 6 -> 7, 18 -> 12.
    for (const Case& c : {Case{1, 4, {2, 2}}, Case{6, 7, {3, 3, 1}}, Case{18, 12, {4, 4, 4}}}) {
        TearDown();
        SetUp();
        Player().SetiPlayerLv(c.level);
        ShowMain();
        ASSERT_EQ(Grid().CurGunItemCount, c.count);
        ASSERT_EQ(int(Grid().GetItems().size()), c.count);
        int i = 0;
        for (size_t r = 0; r < c.rows.size(); ++r) {
            for (int k = 0; k < c.rows[r]; ++k, ++i) {
                EXPECT_FLOAT_EQ(Pos(i).y, 100.0f - 147.0f * float(r)) << "slot " << i;
                EXPECT_EQ(Slot(i)->GetRootObject()->Name(), std::to_string(i));
            }
            // 720 wide node, 150 wide slots: gap 24. Rows of 2 and 4 are centred; the spacing
            // factor 1.3 of a row of 3 sets it slightly off centre.
            const int first = i - c.rows[r];
            const std::map<int, std::vector<float>> xs = {
                {1, {0}}, {2, {-87, 87}}, {3, {-166.5f, 7.5f, 181.5f}}, {4, {-261, -87, 87, 261}}};
            for (int k = 0; k < c.rows[r]; ++k)
                EXPECT_NEAR(Pos(first + k).x, xs.at(c.rows[r])[size_t(k)], 1e-3);
        }
    }
}

TEST_F(GridTest, LevelUpFromSixToEightSlotsKeepsTheOldSlots) {
    Player().SetiPlayerLv(4);  // 6 slots
    SetCars({3, 2, 1, 4, 5, 6});
    ShowMain();
    std::vector<GunItem*> before = Grid().GetItems();
    ASSERT_EQ(before.size(), 6u);
    const glm::vec2 old0 = Pos(0);
    Player().SetiPlayerLv(8);  // 8 slots
    MessageMgr::Send(MessageKeys::RefreshCarList);
    std::vector<GunItem*> after = Grid().GetItems();
    ASSERT_EQ(after.size(), 8u);
    const std::vector<int> cars = {3, 2, 1, 4, 5, 6};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(after[i], before[i]);
        EXPECT_EQ(after[i]->curgunid, cars[i]);
    }
    EXPECT_NE(Pos(0).x, old0.x);  // moved to the 3-per-row layout
    EXPECT_FALSE(after[6]->HasCar());
    EXPECT_FALSE(after[7]->HasCar());
    // A level whose row has fewer slots never shrinks the garage.
    Player().SetiPlayerLv(1);
    MessageMgr::Send(MessageKeys::RefreshCarList);
    EXPECT_EQ(Grid().CurGunItemCount, 8);
    // A level beyond the table reads its last row.
    Player().SetiPlayerLv(500);
    MessageMgr::Send(MessageKeys::RefreshCarList);
    EXPECT_EQ(Grid().CurGunItemCount, 12);
}

TEST_F(GridTest, WaitingBoxesLeaveInArrivalOrderIntoFreeSlots) {
    SetCars({1, 1});
    ShowMain();
    CacheCarData a, b, c;
    a.Set(2, CarBoxType::Type02, false);
    b.Set(3, CarBoxType::Type05, false);
    c.Set(4, CarBoxType::Type01, false);
    for (const auto& box : {a, b, c}) Grid().AddCacheCar(box);
    EXPECT_EQ(Grid().CacheCarDataLength, 3);
    EXPECT_TRUE(UIGameMain::Instance()->IsCanRefreshCacheData);
    StepSeconds(1.05);
    EXPECT_EQ(Grid().GetEmptySlotCount(), 0);
    ASSERT_EQ(Player().CacheCarDataList->size(), 1u);
    EXPECT_EQ(Player().CacheCarDataList->front(), c);
    EXPECT_EQ(Grid().CacheCarDataLength, 1);
    std::vector<int> placed = {Slot(2)->curgunid, Slot(3)->curgunid};
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, (std::vector<int>{2, 3}));
    // A closed box opens by itself after 10 s, or at once on a tap.
    EXPECT_FALSE(Slot(2)->IsBoxOpen());
    Slot(3)->OnClick();
    EXPECT_TRUE(Slot(3)->IsBoxOpen());
    StepSeconds(8.5);
    EXPECT_FALSE(Slot(2)->IsBoxOpen());
    StepSeconds(1.6);
    EXPECT_TRUE(Slot(2)->IsBoxOpen());
    EXPECT_EQ(Player().curItemCarId[2], Slot(2)->curgunid);
}

TEST_F(GridTest, TutorialBuyLandsInTheLowestEmptySlot) {
    SetCars({1, -1, 1});
    Player().iGuideId = GuideId::Guide03;
    ShowMain();
    for (int i = 0; i < 5; ++i) {
        Slot(1)->Clear();
        Grid().PlaceCar(2, nullptr);
        EXPECT_EQ(Slot(1)->curgunid, 2);
    }
    Grid().PlaceCar(2, nullptr);
    GunItem* got = reinterpret_cast<GunItem*>(1);
    Grid().PlaceCar(2, [&](GunItem* s) { got = s; });
    EXPECT_EQ(got, nullptr);  // full
}

TEST_F(GridTest, MergePairAndTrashCandidate) {
    Player().SetiPlayerLv(18);  // 12 slots
    SetCars({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    ShowMain();
    EXPECT_TRUE(Grid().FindMergePair().empty());
    EXPECT_EQ(Grid().FindTrashCandidate(), Slot(0));
    Slot(5)->SetCar(5);  // two of car 5
    const auto pair = Grid().FindMergePair();
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0], Slot(4)->GetRootObject());
    EXPECT_EQ(pair[1], Slot(5)->GetRootObject());
    EXPECT_EQ(Grid().FindTrashCandidate(), nullptr);
    Slot(5)->Clear();  // not full
    EXPECT_EQ(Grid().FindTrashCandidate(), nullptr);
}

TEST_F(GridTest, DropRulesMoveMergeSwapOrNothing) {
    SetCars({3, 3, 5, -1});
    Player().SetiMaxLockedCarId(5);
    ShowMain();
    RecordKeys({MessageKeys::RefreshEarnings, MessageKeys::CombinationCar, MessageKeys::DragCreateCar,
                MessageKeys::LockCars, MessageKeys::ChangeCars, MessageKeys::EndTrashGuide,
                MessageKeys::RefreshPlayerExp});
    auto cb = Grid()._itemDrag->DragEnd();

    Slot(0)->DropOn(Slot(0), cb);  // on itself: nothing
    EXPECT_EQ(Slot(0)->curgunid, 3);

    Slot(3)->DropOn(Slot(2), cb);  // onto an empty slot: moves
    EXPECT_EQ(Slot(3)->curgunid, 5);
    EXPECT_FALSE(Slot(2)->HasCar());

    Slot(1)->DropOn(Slot(0), cb);  // equal cars: merge
    EXPECT_FALSE(Slot(0)->HasCar());
    EXPECT_EQ(Slot(1)->GetCarId(), 4);  // counts one higher during the animation
    EXPECT_EQ(Slot(1)->curgunid, 3);
    EXPECT_EQ(EarningsMgr::SumCarEarnings(Grid().GetItems()),
              EarningsMgr::GetCarEarningsPerSecond(4) + EarningsMgr::GetCarEarningsPerSecond(5));
    Slot(1)->DropOn(Slot(3), cb);  // onto the animating slot: nothing
    EXPECT_EQ(Slot(3)->curgunid, 5);
    StepSeconds(0.35);
    EXPECT_EQ(Slot(1)->curgunid, 4);
    EXPECT_FALSE(Slot(1)->isInUpgardeTime);
    EXPECT_FALSE(Slot(1)->IsMergeing);
    // Below the top car: no LockCars / ChangeCars.
    EXPECT_EQ(sent, (std::vector<std::string>{"RefreshEarnings", "CombinationCar", "RefreshPlayerExp",
                                              "DragCreateCar"}));

    sent.clear();
    Slot(1)->DropOn(Slot(3), cb);  // 5 onto 4: swap
    EXPECT_EQ(Slot(1)->curgunid, 5);
    EXPECT_EQ(Slot(3)->curgunid, 4);
    EXPECT_EQ(sent, (std::vector<std::string>{"EndTrashGuide"}));
}

TEST_F(GridTest, TopLevelCarsSwapInsteadOfMerging) {
    const int top = EarningsMgr::MaxCarLevel();
    SetCars({top, top});
    ShowMain();
    RecordKeys({MessageKeys::CombinationCar, MessageKeys::EndTrashGuide, MessageKeys::RefreshEarnings});
    Slot(1)->DropOn(Slot(0), Grid()._itemDrag->DragEnd());
    EXPECT_EQ(Slot(0)->curgunid, top);
    EXPECT_EQ(Slot(1)->curgunid, top);
    EXPECT_EQ(sent, (std::vector<std::string>{"EndTrashGuide"}));
    // An upgrade past the top level stops at it.
    Slot(0)->SetCar(top - 1);
    Slot(0)->OnMergeDone(5);
    EXPECT_EQ(Slot(0)->curgunid, top);
}

TEST_F(GridTest, MergeExperienceRaisesAtMostOneLevel) {
    SetCars({1, 1});
    ShowMain();
    const int need = EarningsMgr::GetUserLevelRow(1).level_up_exp;
    Player().iPlayerExp = need * 2;  // enough for two levels
    RecordKeys(
        {MessageKeys::RefreshPlayerLevelUp, MessageKeys::RefreshCarList, MessageKeys::RefreshPlayerExp});
    GunItem::AddMergeExp(2);
    EXPECT_EQ(Player().iPlayerLv(), 2);
    EXPECT_EQ(Player().iPlayerExp, need + EarningsMgr::Car(2).merge_exp);
    EXPECT_EQ(sent, (std::vector<std::string>{"RefreshPlayerLevelUp", "RefreshCarList"}));
    EXPECT_EQ(GarageLinks::CountPage("UILevelUp"), 1);
    EXPECT_EQ(Grid().CurGunItemCount, 5);  // the grid grew with the level
    sent.clear();
    Player().iPlayerExp = 0;
    GunItem::AddMergeExp(2);
    EXPECT_EQ(sent, (std::vector<std::string>{"RefreshPlayerExp"}));
}

}  // namespace
