// The main page's bookkeeping around the grid: the one-key buy, an absence noticed during a race,
// the speed-up label's timer, drags still in progress when the application resumes, and the coin
// text following the balance.
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "tests/garage/GarageFixture.h"

namespace {

using PageTest = GarageTest;

TEST_F(PageTest, OneKeyBuyFullGarageAndTooFewCoins) {
    for (int i = 0; i < 4; ++i) Player().curItemCarId[size_t(i)] = 1;
    UIGameMain* page = ShowMain();
    const Decimal coins = Player().nOwnMoney;
    page->OnClickOneKeyBuy();
    EXPECT_EQ(Player().nOwnMoney, coins);  // full: nothing spent
    EXPECT_EQ(Player().buyCarsNum[0], 0);
    EXPECT_EQ(TipsMgr::Instance().list.key, "GarageFull");
    Slot(2)->Clear();
    Player().nOwnMoney = Decimal(99);
    page->OnClickOneKeyBuy();
    EXPECT_EQ(GarageLinks::CountPage("UIFreeMoney"), 1);
    EXPECT_FALSE(Slot(2)->HasCar());
    Player().nOwnMoney = Decimal(100);
    page->OnClickOneKeyBuy();
    EXPECT_EQ(Slot(2)->curgunid, 1);
    EXPECT_EQ(Player().nOwnMoney, Decimal(0));
    EXPECT_EQ(Player().buyCarsNum[0], 1);
    EXPECT_EQ(page->PriceText()->GetText(), "115");
}

TEST_F(PageTest, AbsenceDuringARaceWaitsForTheNextShowAndIsPaidOnce) {
    Player().curItemCarId[0] = 1;
    UIGameMain* page = ShowMain();
    GarageLinks::SetRacePlaying(true);
    const eng::DateTime raceStart = clock->Now();
    clock->Advance(100);
    Player().SetLastOffLineTime(clock->Now());
    clock->Advance(600);  // a long pause
    MessageMgr::Send(MessageKeys::RefreshLineReward);
    EXPECT_EQ(page->m_OffLineTime, 600);
    Player().SetLastOffLineTime(clock->Now());
    clock->Advance(10);  // a second, short pause keeps what the first left pending
    MessageMgr::Send(MessageKeys::RefreshLineReward);
    EXPECT_EQ(page->m_OffLineTime, 600);
    EXPECT_EQ(GarageLinks::CountPage("UIOfflineMoney"), 0);

    // The race stops: its settlement leaves out the absence the offer will pay.
    Player().nOwnMoney = Decimal(0);
    EarningsMgr::AddEarningsForTime(raceStart.Ticks(), clock->Now().Ticks());
    EXPECT_EQ(Player().nOwnMoney, EarningsMgr::GetAllCarEarnings() * Decimal(110));
    GarageLinks::SetRacePlaying(false);
    page->Hide();
    page->Active();
    EXPECT_EQ(GarageLinks::CountPage("UIOfflineMoney"), 1);
    EXPECT_EQ(page->m_OffLineMoney, EarningsMgr::GetOfflineEarnings(600, page->moneySpeed));
    EXPECT_EQ(page->m_OffLineTime, -1);
}

TEST_F(PageTest, SpeedUpLabelTimerIsAddedOnce) {
    ShowMain();
    TimerMgr* timers = TimerMgr::Instance();
    ASSERT_NE(timers, nullptr);
    const int before = timers->ActiveCount() + timers->WaitingCount();
    Player().StartSpeedUp(120);
    Player().StartSpeedUp(120);  // waiting to start: not added again
    EXPECT_EQ(timers->ActiveCount() + timers->WaitingCount(), before + 1);
    StepSeconds(0.2);
    Player().StartSpeedUp(1);  // running: not added again
    EXPECT_EQ(timers->ActiveCount() + timers->WaitingCount(), before + 1);
    StepSeconds(1.0);
    auto* label = UIGameMain::Instance()
                      ->gameObject->Find("bottomNode/btns/btnSpeed/ShopText")
                      ->GetComponent<eng::Text>();
    EXPECT_EQ(label->GetText(), "04:01");  // 241 s left, rounded up
    Player().speedUp->durationTime = 0;
    MessageMgr::Send(MessageKeys::StopSpeedUp);
    EXPECT_EQ(label->GetText(), "X2");
}

TEST_F(PageTest, ResumeEndsADragInProgress) {
    Player().curItemCarId[0] = 2;
    ShowMain();
    auto e = std::make_shared<eng::PointerEventData>();
    Slot(0)->OnBeginDrag(*e);
    ASSERT_TRUE(Grid().IsDraging);
    EXPECT_TRUE(Slot(0)->isgrey);
    UIGameMain::Instance()->EndAllDrags();
    EXPECT_FALSE(Grid().IsDraging);
    EXPECT_FALSE(Slot(0)->isDarging);
    EXPECT_EQ(Slot(0)->curgunid, 2);  // dropped on nothing: the car stays
}

// The player state announces gains at most every 3 s and the page animates at most one change
// every 2 s; the shown coins still follow every change, on a clock that stands still (a run
// faster than the wall clock) as on one that moves with the frames.
TEST_F(PageTest, CoinTextFollowsTheBalanceThroughIdleIncomeAndBuys) {
    for (const bool clockMoves : {false, true}) {
        SCOPED_TRACE(clockMoves ? "clock moves with the frames" : "clock stands still");
        if (clockMoves) {
            TearDown();
            SetUp();
        }
        SetConf("freeCarsTime", "0");  // no timed drops: the garage keeps room for the buys
        Player().nOwnMoney = Decimal(20000);
        Player().curItemCarId[0] = 1;
        UIGameMain* page = ShowMain();
        auto run = [&](double seconds) {
            for (int f = 0; f < int(seconds * 60.0 + 0.5); ++f) {
                if (clockMoves) clock->Advance(kDt);
                Step();
            }
        };
        const Decimal start = Player().nOwnMoney;
        run(60.5);
        EXPECT_GT(Player().nOwnMoney - start, Decimal(100)) << Player().nOwnMoney;
        EXPECT_EQ(page->CoinText()->GetText(), GameTool::FormatMoney(Player().nOwnMoney));

        for (int i = 0; i < 3; ++i) page->OnClickOneKeyBuy();
        ASSERT_EQ(Player().buyCarsNum[0], 3);
        run(0.5);
        EXPECT_EQ(page->CoinText()->GetText(), GameTool::FormatMoney(Player().nOwnMoney));
    }
}

// The page and its grid listen through scoped subscriptions: when they go, so do their records,
// and a later send reaches nothing of theirs.
TEST_F(PageTest, ThePageAndItsGridLeaveTheBusWhenTheyGo) {
    ShowMain();
    const char* keys[] = {MessageKeys::RefreshBuyGunBtn, MessageKeys::RefreshOwnMoneyText,
                          MessageKeys::OnBeginDrag,      MessageKeys::UpdateOpenCarModel,
                          MessageKeys::CreateCar,        MessageKeys::RefreshCarList};
    for (const char* key : keys) EXPECT_EQ(MessageMgr::ListenerCount(key), 1) << key;
    UIPageMgr::ResetForTests();  // the pages are destroyed
    EXPECT_EQ(UIGameMain::Instance(), nullptr);
    for (const char* key : keys) EXPECT_EQ(MessageMgr::ListenerCount(key), 0) << key;
    MessageMgr::Send(MessageKeys::RefreshBuyGunBtn, 2);
    MessageMgr::Send(MessageKeys::RefreshOwnMoneyText, Decimal(1), Decimal(1));
}

}  // namespace
