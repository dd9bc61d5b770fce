// A whole idle session through the headless harness on the packaged data, from a save with the
// tutorial completed: buying, merging, swapping and selling by dragging, boxes, coins over a
// minute, an absence of ten minutes paid on the offline page, a level-up that grows the garage, and
// screenshots.
#include <filesystem>

#include "engine/store/DataFolder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/GameTool.h"
#include "frontend/OffscreenView.h"
#include "garage/main/UINewCar.h"
#include "tests/common/Harness.h"
#include "tests/common/TestOutput.h"
#include "tests/garage/GarageFixture.h"

namespace {

namespace fs = std::filesystem;

std::string ShotDir() {
    return TestOutputDir("garage_shots").string();
}

class GarageSession : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("garage_session_" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        eng::DataFolder::SetOverride(dataDir);
    }
    void TearDown() override {
        h = nullptr;
        game.reset();
        fs::remove_all(dataDir);
        eng::DataFolder::SetOverride({});
    }

    void Boot() {
        game = std::make_unique<GameHarness>();
        h = &game->Drive();
        game->SavePlayerPastTutorial();
        StartupSwitches sw;
        StartGame(h->Rt(), sw);
        ASSERT_TRUE(
            h->StepUntil([] { return UIGameMain::Instance() && UIGameMain::Instance()->isActive; }, 40))
            << "the main page did not open";
        h->Step(2);
    }

    PlayerData& P() { return PlayerDataHolder::Get(); }
    MergeCarMgr& Grid() { return *UIGameMain::Instance()->m_MergeCarMgr; }
    GunItem* Slot(int i) { return Grid().GetItems().at(size_t(i)); }
    static std::string IconPath(int i) { return "*/gunsNode/" + std::to_string(i) + "/gun_Icon"; }
    static std::string SlotPath(int i) { return "*/gunsNode/" + std::to_string(i); }
    std::vector<int> SlotsWith(int id) {
        std::vector<int> out;
        for (GunItem* s : Grid().GetItems())
            if (s->HasCar() && s->IsBoxOpen() && s->curgunid == id) out.push_back(s->index);
        return out;
    }
    int FirstEmpty() {
        for (GunItem* s : Grid().GetItems())
            if (!s->HasCar()) return s->index;
        return -1;
    }
    void Record(std::vector<const char*> keys) {
        for (const char* k : keys) {
            std::string key = k;
            MessageMgr::AddListener(k, this, "rec0", [this, key]() { sent.push_back(key); });
            MessageMgr::AddListener(k, this, "rec1", [this, key](int) { sent.push_back(key); });
            MessageMgr::AddListener(k, this, "rec2", [this, key](int, int) { sent.push_back(key); });
        }
    }
    // A drag by object paths in steps of the harness's press, moves and release (the harness's
    // own path drag can miss its end point by a rounding step and never release).
    bool DragPath(const std::string& from, const std::string& to) {
        eng::GameObject* a = FindActive(from);
        eng::GameObject* b = FindActive(to);
        if (!a || !b) {
            ADD_FAILURE() << "drag " << from << " -> " << to << ": no such object";
            return false;
        }
        const glm::vec2 p = Centre(a), q = Centre(b);
        h->Down(p.x, p.y);
        h->Step(1);
        for (int i = 1; i <= 18; ++i) {
            const glm::vec2 m = p + (q - p) * (float(i) / 18.0f);
            h->Move(m.x, m.y);
            h->Step(1);
        }
        h->Up(q.x, q.y);
        h->Step(1);
        return true;
    }
    eng::GameObject* FindActive(const std::string& path) {
        // "*/gunsNode/3/gun_Icon" style: under the main page.
        std::string rel = path.substr(2);
        eng::GameObject* root = UIGameMain::Instance()->gameObject.Get();
        for (const char* base : {"bottomNode/", "bottomNode/btns/"}) {
            if (eng::GameObject* go = root->Find(std::string(base) + rel); go && go->ActiveInHierarchy())
                return go;
        }
        return nullptr;
    }
    glm::vec2 Centre(eng::GameObject* go) {
        eng::Rect2D r = h->Ui().ScreenRectOf(go);
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }

    fs::path dataDir;
    std::unique_ptr<GameHarness> game;
    eng::test::Harness* h = nullptr;
    std::vector<std::string> sent;
};

TEST_F(GarageSession, IdleGarageEndToEnd) {
    Boot();
    UIGameMain* page = UIGameMain::Instance();
    ASSERT_EQ(Grid().CurGunItemCount, 4);
    EXPECT_EQ(Grid().GetFilledSlotCount(), 0);

    // Buy three cars with the one-key button: 100, 115 and 132.25 coins for car 1.
    const Decimal start = P().nOwnMoney;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(h->Tap("*/btns/btnOneKeyBuy"));
    EXPECT_EQ(Grid().GetFilledSlotCount(), 3);
    EXPECT_EQ(P().buyCarsNum[0], 3);
    EXPECT_EQ(start - P().nOwnMoney, Decimal::Parse("347.25"));
    EXPECT_EQ(SlotsWith(1).size(), 3u);
    EXPECT_EQ(page->PriceText()->GetText(), GameTool::FormatMoney(EarningsMgr::GetDiscountedCarPrice(1)));

    h->StepSeconds(0.5);  // the bought cars' icons have popped in
    ASSERT_TRUE(h->Screenshot(ShotDir() + "/garage_parked.png"));
    {
        // The parked car's icon shows its placeholder colour, not the slot's background.
        const glm::vec2 c = Centre(Slot(SlotsWith(1)[0])->GetIconObject());
        const glm::u8vec4 px = h->View().Pixel(int(c.x) + 30, int(c.y) + 20);
        const glm::u8vec4 bgPx = h->View().Pixel(int(c.x) - 72, int(c.y) - 60);
        EXPECT_NE(px, bgPx);
    }

    // Drag one car 1 onto another: a merge.
    Record({MessageKeys::OnBeginDrag, MessageKeys::RefreshEarnings, MessageKeys::CombinationCar,
            MessageKeys::OnEndDrag, MessageKeys::RefreshBuyGunBtn, MessageKeys::LockCars,
            MessageKeys::ChangeCars, MessageKeys::RefreshPlayerExp, MessageKeys::DragCreateCar});
    std::vector<int> ones = SlotsWith(1);
    const int from = ones[0], onto = ones[1];
    ASSERT_TRUE(DragPath(IconPath(from), SlotPath(onto)));
    EXPECT_FALSE(Slot(from)->HasCar());
    EXPECT_TRUE(Slot(onto)->isInUpgardeTime);
    EXPECT_EQ(Slot(onto)->GetCarId(), 2);  // counts as the new car during the animation
    EXPECT_EQ(Slot(onto)->curgunid, 1);
    EXPECT_EQ(sent,
              (std::vector<std::string>{"OnBeginDrag", "RefreshEarnings", "CombinationCar", "OnEndDrag"}));
    sent.clear();
    h->StepSeconds(0.4);
    EXPECT_EQ(Slot(onto)->curgunid, 2);
    EXPECT_EQ(P().iMaxLockedCarId(), 2);
    EXPECT_EQ(sent, (std::vector<std::string>{"RefreshBuyGunBtn", "LockCars", "ChangeCars",
                                              "RefreshPlayerExp", "DragCreateCar"}));
    EXPECT_EQ(P().iPlayerExp, EarningsMgr::Car(2).merge_exp);
    ASSERT_TRUE(UIPageMgr::Get<UINewCar>() && UIPageMgr::Get<UINewCar>()->IsShowing());
    ASSERT_TRUE(h->Tap("*/UINewCar/Content/group_v/getButton"));  // the new car popup leaves
    h->StepSeconds(0.4);
    EXPECT_FALSE(UIPageMgr::Get<UINewCar>()->IsShowing());

    // A car on a car of another level: the two swap.
    const int other = SlotsWith(1)[0];
    ASSERT_TRUE(DragPath(IconPath(onto), SlotPath(other)));
    EXPECT_EQ(Slot(onto)->curgunid, 1);
    EXPECT_EQ(Slot(other)->curgunid, 2);

    // A car on the bin: sold.
    const Decimal beforeSale = P().nOwnMoney;
    ASSERT_TRUE(DragPath(IconPath(onto), "*/btns/btnTrash"));
    EXPECT_FALSE(Slot(onto)->HasCar());
    EXPECT_EQ(P().nOwnMoney - beforeSale, EarningsMgr::Car(1).sell_gold);

    // A screenshot while a car is dragged: the drag icon follows the finger.
    {
        const glm::vec2 c = Centre(Slot(other)->GetIconObject());
        h->Down(c.x, c.y);
        h->Step(2);
        h->Move(c.x + 40, c.y - 120);
        h->Step(2);
        h->Move(c.x + 80, c.y - 240);
        h->Step(2);
        ASSERT_TRUE(Grid().IsDraging);
        ASSERT_TRUE(h->Screenshot(ShotDir() + "/garage_drag.png"));
        const glm::u8vec4 atFinger = h->View().Pixel(int(c.x + 80), int(c.y - 240));
        const glm::u8vec4 iconColour = h->View().Pixel(int(c.x) + 30, int(c.y) + 20);  // the greyed source
        EXPECT_NE(atFinger, h->View().Pixel(5, int(c.y - 240)));                       // not the background
        (void)iconColour;
        h->Up(c.x + 80, c.y - 240);
        h->Step(2);
        EXPECT_FALSE(Grid().IsDraging);
        EXPECT_EQ(Slot(other)->curgunid, 2);  // dropped on nothing: back in its slot
    }

    // Boxes: the shop's free car opens by itself after 10 s; a tap opens one at once.
    MessageMgr::Send(MessageKeys::RefreshFreeGetCar, 3);
    int boxed = -1;
    for (GunItem* s : Grid().GetItems())
        if (s->HasCar() && !s->IsBoxOpen()) boxed = s->index;
    ASSERT_GE(boxed, 0);
    h->StepSeconds(9.5);
    EXPECT_FALSE(Slot(boxed)->IsBoxOpen());
    h->StepSeconds(0.6);
    EXPECT_TRUE(Slot(boxed)->IsBoxOpen());
    EXPECT_EQ(Slot(boxed)->curgunid, 3);
    MessageMgr::Send(MessageKeys::RefreshFreeGetCar, 2);
    for (GunItem* s : Grid().GetItems())
        if (s->HasCar() && !s->IsBoxOpen()) boxed = s->index;
    ASSERT_FALSE(Slot(boxed)->IsBoxOpen());
    ASSERT_TRUE(h->Tap(SlotPath(boxed)));
    EXPECT_TRUE(Slot(boxed)->IsBoxOpen());

    // Coins over 60 s with a full garage (timed drops are lost): every open car pays its
    // output_gold each time its counter reaches gold_interval, the remainder dropped.
    for (int i = 0; i < 12 && Grid().GetEmptySlotCount() > 0; ++i) ASSERT_TRUE(h->Tap("*/btns/btnOneKeyBuy"));
    ASSERT_EQ(Grid().GetEmptySlotCount(), 0);
    h->Step(1);
    Decimal expected;
    const float dt = 1.0f / 60.0f;
    for (GunItem* s : Grid().GetItems()) {
        ASSERT_TRUE(s->IsBoxOpen());
        float c = s->curTime;
        const float period = s->CurrentPeriod();
        for (int f = 0; f < 3600; ++f) {
            c += dt;
            if (c >= period) {
                c = 0;
                expected += EarningsMgr::Car(s->curgunid).output_gold * EarningsMgr::GetSlotEarningsFactor();
            }
        }
    }
    const Decimal before60 = P().nOwnMoney;
    h->StepSeconds(60);
    EXPECT_EQ(P().nOwnMoney - before60, expected);
    EXPECT_GT(expected, Decimal(0));

    // Away for ten minutes with two empty slots: two timed drops, and the offline amount waits.
    ASSERT_TRUE(DragPath(IconPath(0), "*/btns/btnTrash"));
    ASSERT_TRUE(DragPath(IconPath(1), "*/btns/btnTrash"));
    ASSERT_EQ(Grid().GetEmptySlotCount(), 2);
    h->Pause();
    h->Step(1);
    h->AdvanceClock(600);
    h->Resume();
    h->Step(2);
    EXPECT_EQ(Grid().GetEmptySlotCount(), 0);
    int closed = 0;
    for (GunItem* s : Grid().GetItems())
        if (!s->IsBoxOpen()) ++closed;
    EXPECT_EQ(closed, 2);
    ASSERT_EQ(GarageLinks::CountPage("UIOfflineMoney"), 1);
    EXPECT_TRUE(page->isShowOffLineMoney);
    EXPECT_EQ(page->m_OffLineMoney, EarningsMgr::GetOfflineEarnings(600, page->moneySpeed));
    EXPECT_GT(page->m_OffLineMoney, Decimal(0));
    // The offline page shows it; collecting pays it once.
    h->StepSeconds(0.5);  // the page has popped in
    const Decimal beforeCollect = P().nOwnMoney;
    ASSERT_TRUE(h->Tap("*/UIOfflineMoney/ClosBtn"));
    EXPECT_EQ(P().nOwnMoney, beforeCollect + page->m_OffLineMoney);
    h->StepSeconds(0.3);
    EXPECT_FALSE(page->isShowOffLineMoney);

    // A level-up by a merge grows the garage from the level table.
    h->StepSeconds(10.5);  // the dropped boxes open
    std::vector<eng::GameObject*> pair = Grid().FindMergePair();
    for (int i = 0; i < 12 && pair.empty(); ++i) {
        ASSERT_TRUE(DragPath(IconPath(0), "*/btns/btnTrash"));
        ASSERT_TRUE(h->Tap("*/btns/btnOneKeyBuy"));
        pair = Grid().FindMergePair();
    }
    ASSERT_FALSE(pair.empty());
    P().iPlayerExp = EarningsMgr::GetUserLevelRow(1).level_up_exp - 1;
    GunItem* a = Grid().FindItemByObject(pair[0]);
    GunItem* b = Grid().FindItemByObject(pair[1]);
    ASSERT_TRUE(DragPath(IconPath(a->index), SlotPath(b->index)));
    h->StepSeconds(0.4);
    EXPECT_EQ(P().iPlayerLv(), 2);
    EXPECT_EQ(Grid().CurGunItemCount, EarningsMgr::GetUserLevelRow(2).max_plane);
    EXPECT_EQ(int(Grid().GetItems().size()), EarningsMgr::GetUserLevelRow(2).max_plane);
    EXPECT_EQ(GarageLinks::CountPage("UILevelUp"), 1);
}

}  // namespace
