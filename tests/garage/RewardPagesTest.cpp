// The garage's reward popups on the packaged data, opened as the game opens them: the offline
// earnings page (collect once, the video double, the diamond triple, the car-model bonus through
// its slot, one payment per showing, the absence that opens it), the reward toast, the speed-up,
// free coins over a day, the airdrop and the luxury box, the free upgrade and the time warp.
#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "garage/rewards/FreeBonusDraw.h"
#include "garage/rewards/FreeMoneyOffer.h"
#include "garage/rewards/TimeWarpItem.h"
#include "garage/rewards/UIFreeBonus.h"
#include "garage/rewards/UIFreeBox.h"
#include "garage/rewards/UIFreeMoney.h"
#include "garage/rewards/UIFreeUp.h"
#include "garage/rewards/UIOfflineMoney.h"
#include "garage/rewards/UIScreenHint.h"
#include "garage/rewards/UISpeed.h"
#include "garage/rewards/UITimeItem.h"
#include "garage/rewards/UITimeItemListView.h"
#include "tests/garage/GarageFixture.h"
#include "ui/VerticalScrollMove.h"

namespace {

// Opens the reward popups through page links, messages or taps in the garage, calls their button
// handlers directly and checks coins, diamonds, waiting boxes and visibility. A video is played in
// two steps, AskVideo on the page's claim and then OnVideoResult with the outcome, because no ad
// can run here. Handlers are often called twice in a row to check that one showing pays once.
// Config values and tables that a case depends on are replaced before its page opens; the rest is
// the packaged data.
class RewardPagesTest : public GarageTest {
protected:
    static std::string TextOf(const eng::Text* t) { return t ? t->GetText() : "<none>"; }
    // A page in its hide animation counts as closed here, so a test can check a close right after
    // the tap, without stepping frames.
    static bool Shows(UIPage* p) { return p && p->IsShowing() && !p->IsHiding(); }
    // The list may be null, which reads as no boxes waiting.
    int Waiting() { return Player().CacheCarDataList ? int(Player().CacheCarDataList->size()) : 0; }
    // The car models' bonus of a kind, through the slot the car models fill.
    void SetModelBonus(int type, float bonus) {
        // Answers the bonus for the one kind and 0 for the others. The values are captured by
        // copy, as the slot keeps the function after this call returns.
        GarageLinks::Links().getAttBonus = [type, bonus](int t) { return t == type ? bonus : 0.0f; };
    }
};

// ---------------------------------------------------------------------------------------------
// Offline earnings

UIOfflineMoney* OpenOffline(const Decimal& amount) {
    GarageLinks::OpenPage("UIOfflineMoney", amount);
    return UIPageMgr::Get<UIOfflineMoney>();
}

// Runs every way of collecting through the same popup. Each round resets both balances, so the
// amounts in the table are totals and not differences.
TEST_F(RewardPagesTest, OfflineCollectsOnceTwiceOrThriceWithTheCarModelBonusAndPaysOncePerShowing) {
    struct Case {
        const char* road;
        int diamonds;
        Decimal paid;
        int diamondsLeft;
    };
    // A bonus of 0.2 makes 1000 into 1200: once 1200, the video 2400, the diamonds 3600.
    const Case cases[] = {{"collect", 0, Decimal(1200), 0},
                          {"video", 0, Decimal(2400), 0},
                          {"diamonds", 10, Decimal(3600), 0},
                          {"diamonds", 25, Decimal(3600), 15}};
    ShowMain();
    // Kind 1 is the bonus that the offline offer adds. It must be in place before the page opens,
    // because the amount is checked right after opening.
    SetModelBonus(1, 0.2f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.road) + " " + std::to_string(c.diamonds));
        Player().nOwnMoney = Decimal(0);
        Player().iOwnDiamond = c.diamonds;
        UIOfflineMoney* page = OpenOffline(Decimal(1000));
        ASSERT_TRUE(Shows(page));
        EXPECT_EQ(page->offer.Amount(), Decimal(1200));
        EXPECT_TRUE(page->m_AssistantImage->ActiveSelf());
        EXPECT_EQ(TextOf(page->m_NumText.Get()), "1.20k");
        EXPECT_EQ(page->costDiamond, 10);
        const std::string road = c.road;
        if (road == "collect") page->OnCollectClick();
        if (road == "video") {
            page->reward.claim.AskVideo();  // what the button does once a video is on its way
            page->OnVideoResult(true);
        }
        if (road == "diamonds") page->OnDiamondClick();
        EXPECT_EQ(Player().nOwnMoney, c.paid);
        EXPECT_EQ(Player().iOwnDiamond, c.diamondsLeft);
        // The hide animation runs: a second tap of any button pays nothing more.
        EXPECT_TRUE(page->IsHiding());
        page->OnCollectClick();
        page->OnDiamondClick();
        page->OnVideoResult(true);
        EXPECT_EQ(Player().nOwnMoney, c.paid);
        // Lets the hide animation finish, so the next round opens a closed page. The main page's
        // flag must be down by then too.
        StepSeconds(0.3);
        EXPECT_FALSE(page->IsShowing());
        EXPECT_FALSE(UIGameMain::Instance()->isShowOffLineMoney);
    }
}

TEST_F(RewardPagesTest, OfflineStaysOpenAfterAFailedVideoOrTooFewDiamonds) {
    ShowMain();
    Player().nOwnMoney = Decimal(0);
    // One diamond short of the price of 10, the nearest amount that must still be refused.
    Player().iOwnDiamond = 9;
    UIOfflineMoney* page = OpenOffline(Decimal(500));
    EXPECT_FALSE(page->m_AssistantImage->ActiveSelf());  // no car-model bonus
    page->OnDiamondClick();
    EXPECT_EQ(TipsMgr::Instance().list.key, "DiamondUnEnoug");
    EXPECT_EQ(Player().iOwnDiamond, 9);
    // The video: the buttons are off while it runs; a failure or an end gives them back.
    page->OnVideoClick();  // no ad road in this world: the request fails at once
    EXPECT_TRUE(page->reward.claim.IsOpen());
    ASSERT_TRUE(page->reward.claim.AskVideo());
    page->OnCollectClick();  // ignored while the video runs
    EXPECT_FALSE(page->m_CloseBtn->IsInteractable() && page->reward.claim.IsOpen());
    // A video that ends without an answer has to reopen the claim, or the player could no longer
    // collect. The AskVideo below succeeds only because of that.
    page->reward.Ended();
    EXPECT_TRUE(page->m_CloseBtn->IsInteractable());
    ASSERT_TRUE(page->reward.claim.AskVideo());
    page->OnVideoResult(false);
    EXPECT_TRUE(Shows(page));
    EXPECT_EQ(Player().nOwnMoney, Decimal(0));
    // The whole 500 is still there to collect: the refused diamonds, the failed request, the ended
    // video and the failed video used up nothing.
    page->OnCollectClick();
    EXPECT_EQ(Player().nOwnMoney, Decimal(500));
}

// Covers an empty value, one that is no number and a negative one. Each must give the default
// price and a log line naming the key.
TEST_F(RewardPagesTest, OfflineDiamondPriceFallsBackToTheDefaultWhenEmptyOrMalformed) {
    for (const char* value : {"", "ten", "-3"}) {
        SetConf("offlineCoinNums", value);
        // A new capture for each value, so a line logged for an earlier one cannot satisfy this
        // round's check.
        eng::LogCapture log;
        EXPECT_EQ(OfflineMoneyOffer::ReadCostDiamond(), OfflineMoneyOffer::kDefaultCostDiamond) << value;
        EXPECT_TRUE(log.Contains("offlineCoinNums")) << value;
    }
    SetConf("offlineCoinNums", "7");
    EXPECT_EQ(OfflineMoneyOffer::ReadCostDiamond(), 7);
}

TEST_F(RewardPagesTest, AnHourAwayIsShownAndPaidInFull) {
    for (int i = 0; i < 4; ++i) Player().curItemCarId[size_t(i)] = 3;
    UIGameMain* main = ShowMain();
    // The absence is measured from this stamp, so the clock moves exactly 3600 s after it and
    // before the message is sent.
    Player().SetLastOffLineTime(clock->Now());
    clock->Advance(3600);
    // With no race playing, the message leads to the popup at once; during a race the absence
    // would stay pending until the main page shows again.
    MessageMgr::Send(MessageKeys::RefreshLineReward);
    Step();
    auto* page = UIPageMgr::Get<UIOfflineMoney>();
    ASSERT_TRUE(Shows(page));
    const Decimal earned = EarningsMgr::GetOfflineEarnings(3600, main->moneySpeed);
    EXPECT_GT(earned, Decimal(0));
    EXPECT_EQ(page->offer.Amount(), earned);
    EXPECT_TRUE(main->isShowOffLineMoney);
    // Read just before the tap, so coins the four parked cars may have earned earlier stay out of
    // the comparison.
    const Decimal before = Player().nOwnMoney;
    page->OnCollectClick();
    EXPECT_EQ(Player().nOwnMoney, before + earned);
    StepSeconds(0.3);
    EXPECT_FALSE(main->isShowOffLineMoney);
}

TEST_F(RewardPagesTest, AnEmptyDailyCardNumKeepsTheContestRedPointOffWithALogLine) {
    SetConf("DailyCardNum", "");
    // The capture starts before the main page opens, so the single line counted below covers both
    // the opening and the direct call to ContestRedPoint.
    eng::LogCapture log;
    UIGameMain* main = ShowMain();
    EXPECT_FALSE(main->m_IdleGarage.ContestRedPoint());
    EXPECT_EQ(log.Count("DailyCardNum"), 1u);
}

// ---------------------------------------------------------------------------------------------
// Reward toast

TEST_F(RewardPagesTest, TheToastShowsItsIconAndLineAndClosesAtThreeSecondsWhateverTheMoneyFlyDoes) {
    ShowMain();
    // The argument is an icon name and a text key joined by a comma: "money" becomes the sprite
    // path and "FreeBonus" the localised line.
    GarageLinks::OpenPage("UIScreenHint", std::string("money,FreeBonus"));
    auto* toast = UIPageMgr::Get<UIScreenHint>();
    ASSERT_TRUE(Shows(toast));
    EXPECT_EQ(toast->m_Image->SpritePath(), "UIAtlas/Common/money");
    EXPECT_EQ(TextOf(toast->m_Text.Get()), CommonTool::GetLocalText("FreeBonus"));
    EXPECT_TRUE(toast->m_Animator->IsInState(UIScreenHint::kAnimation));
    StepSeconds(1.0);
    // A coin flight starts its own "DelayHide" meanwhile: the toast keeps its 3 s.
    MoneyFlyHelper::Instance().Play(0, 0, CurrencyType::Money);
    // Brackets the closing time: 1.0 + 1.9 = 2.9 s and the toast still shows, 0.2 s more makes 3.1
    // s and it is gone.
    StepSeconds(1.9);
    EXPECT_TRUE(Shows(toast));
    StepSeconds(0.2);
    EXPECT_FALSE(toast->IsShowing());
    EXPECT_EQ(UIScreenHint::Split("free1,HintCars"),
              std::make_pair(std::string("free1"), std::string("HintCars")));
    // Without a comma the whole string is the icon and the text key is empty.
    EXPECT_EQ(UIScreenHint::Split("money"), std::make_pair(std::string("money"), std::string()));
}

// ---------------------------------------------------------------------------------------------
// Speed-up

TEST_F(RewardPagesTest, SpeedUpPurchasesAddUpOnTheBarAndThePageCutsTheSecondsLeft) {
    SetConf("SpeedUpTime", "300");
    ShowMain();
    // Enough for two purchases at 3 diamonds each, 8 to 5 to 2, which leaves too few for a third.
    Player().iOwnDiamond = 8;
    GarageLinks::OpenPage("UISpeed");
    auto* page = UIPageMgr::Get<UISpeed>();
    ASSERT_TRUE(Shows(page));
    EXPECT_EQ(TextOf(page->m_SliderText.Get()), "00:00");
    page->OnDiamondClick();
    page->reward.claim.AskVideo();  // a video on its way; its reward adds the same time
    page->OnVideoResult(true);
    EXPECT_TRUE(Shows(page));  // the page stays for more
    // One diamond purchase and one video, 300 s each, add up to 600 s; the second extends the time
    // and does not replace it.
    EXPECT_FLOAT_EQ(Player().SpeedUpTime(), 600);
    EXPECT_EQ(Player().iOwnDiamond, 5);
    // A full bar stands for 3600 s here, so 600 s fills a sixth of it.
    EXPECT_NEAR(page->m_Slider->Value(), 600.0f / 3600.0f, 1e-6);
    EXPECT_EQ(TextOf(page->m_SliderText.Get()), "10:00");
    page->OnDiamondClick();
    EXPECT_EQ(Player().iOwnDiamond, 2);
    page->OnDiamondClick();  // 2 diamonds: only the tip
    EXPECT_EQ(Player().iOwnDiamond, 2);
    EXPECT_EQ(TipsMgr::Instance().list.key, "DiamondUnEnoug");
    EXPECT_FLOAT_EQ(Player().SpeedUpTime(), 900);
    // 299.6 s left: the page cuts to 04:59 (the main page's button rounds up, 05:00).
    EXPECT_EQ(page->offer.Show(299.6f).text, "04:59");
    Player().speedUp->durationTime = 299.6f;
    // Writing durationTime directly bypasses the normal update, so the label is redrawn by hand
    // before it is read.
    page->ShowTime();
    EXPECT_EQ(TextOf(page->m_SliderText.Get()), "04:59");
    Step();
    EXPECT_TRUE(TimerMgr::Instance()->IsRunning(UISpeed::kTimerKey));  // counting down each second
    UIPageMgr::ClosePage<UISpeed>();
    // Longer than one tick of the countdown, so a timer that outlived the page would still be
    // found running.
    StepSeconds(1.3);
    EXPECT_FALSE(TimerMgr::Instance()->IsRunning(UISpeed::kTimerKey));
}

// A zero length gives the bar nothing to measure against: it stays at 0 while the label still
// shows the 100 s left as 01:40.
TEST_F(RewardPagesTest, ASpeedUpTimeOfZeroLeavesTheBarEmptyWithALogLine) {
    SetConf("SpeedUpTime", "0");
    ShowMain();
    Player().StartSpeedUp(100);
    // Starts after StartSpeedUp, so the log line looked for must come from opening the page.
    eng::LogCapture log;
    GarageLinks::OpenPage("UISpeed");
    auto* page = UIPageMgr::Get<UISpeed>();
    EXPECT_TRUE(log.Contains("SpeedUpTime"));
    EXPECT_FLOAT_EQ(page->m_Slider->Value(), 0);
    EXPECT_EQ(TextOf(page->m_SliderText.Get()), "01:40");
}

// ---------------------------------------------------------------------------------------------
// Free coins

TEST_F(RewardPagesTest, FreeCoinsPayTheirShownSumFullTwiceThenHalfThenAThirdAndAgainInFullTheNextDay) {
    ShowMain();
    // The full sum is this car's price. It is read once, as nothing below buys a car or raises the
    // top car, and so it holds for every take.
    const Decimal base = EarningsMgr::GetCarPrice(EarningsMgr::GetMaxGoldBuyCarId());
    // Takes the reward once as a player would: opens the page, checks that the text matches the
    // amount, answers the video twice and returns the sum shown. The balance must grow by that sum
    // and no more.
    auto take = [&]() -> Decimal {
        GarageLinks::OpenPage("UIFreeMoney");
        auto* page = UIPageMgr::Get<UIFreeMoney>();
        EXPECT_TRUE(Shows(page));
        EXPECT_EQ(TextOf(page->num.Get()), GameTool::FormatMoney(page->amount));
        const Decimal shown = page->amount;
        const Decimal before = Player().nOwnMoney;
        page->reward.claim.AskVideo();
        page->OnVideoResult(true);
        page->OnVideoResult(true);  // a second answer pays nothing
        EXPECT_FALSE(Shows(page));
        StepSeconds(0.3);
        EXPECT_EQ(Player().nOwnMoney - before, shown);
        return shown;
    };
    // The last step multiplies by 0.3 and is not an exact third. A price of 1000 would pay 1000,
    // 1000, 500, 500, 300, 300 over the six takes.
    const Decimal half = Money::MultiplyByFloat(base, 0.5f), third = Money::MultiplyByFloat(base, 0.3f);
    const Decimal expected[] = {base, base, half, half, third, third};
    for (const Decimal& e : expected) EXPECT_EQ(take(), e);
    EXPECT_EQ(Player().FreeGetCoinNum, 6);
    // A full day later the day of the month differs, so the count of 6 starts over and the next
    // take pays in full.
    clock->Advance(24 * 3600);  // the next day
    EXPECT_EQ(take(), base);
    // A failed video pays nothing and counts nothing.
    GarageLinks::OpenPage("UIFreeMoney");
    auto* page = UIPageMgr::Get<UIFreeMoney>();
    page->OnVideoClick();  // no ad road here: fails at once
    // The one take since the day changed made the count 1, and the failed request leaves it there.
    EXPECT_EQ(Player().FreeGetCoinNum, 1);
    EXPECT_TRUE(Shows(page));
}

// The reset works on plain player data, so no page is needed. Equal day numbers keep the count of
// 4 even when a month lies between them; day 2 against a stored 1 clears it.
TEST_F(RewardPagesTest, FreeCoinsCompareOnlyTheDayOfTheMonth) {
    PlayerData p;
    p.FreeGetCoinTime = 1;  // taken on the 1st of last month
    p.FreeGetCoinNum = 4;
    FreeMoneyOffer::ResetOnNewDay(p, 1);
    EXPECT_EQ(p.FreeGetCoinNum, 4);
    FreeMoneyOffer::ResetOnNewDay(p, 2);
    EXPECT_EQ(p.FreeGetCoinNum, 0);
}

// ---------------------------------------------------------------------------------------------
// Airdrop and luxury box

TEST_F(RewardPagesTest,
       TheAirdropDrawStopsWhereTheRunningWeightReachesTheDrawAndAnEmptyRangeTakesTheFirstRow) {
    std::vector<FreeBonusCfg> rows(3);
    rows[0].weigth = 0;
    rows[1].weigth = 5;
    rows[2].weigth = 5;
    // The weights 0, 5, 5 give running sums 0, 5, 10, and the first row whose sum is at least the
    // draw wins. Draw 0 stops at row 0 although its weight is 0, draws 1 to 5 stop at row 1, and 6
    // to 9 at row 2.
    const int expected[] = {0, 1, 1, 1, 1, 1, 2, 2, 2, 2};
    for (int draw = 0; draw < 10; ++draw) EXPECT_EQ(FreeBonusDraw::Pick(rows, draw), expected[draw]) << draw;
    // With all weights at 0 there is no range to draw from, so the first row is taken and the log
    // names the table.
    rows[1].weigth = rows[2].weigth = 0;
    eng::LogCapture log;
    EXPECT_EQ(FreeBonusDraw::Draw(rows), 0);
    EXPECT_TRUE(log.Contains("FreeBonus"));
}

TEST_F(RewardPagesTest, TheAirdropGivesFiveFoldTimeOnTopOfTheRestForDiamondsAndAnnouncesIt) {
    // A table with a single row makes the draw certain. This one adds 60 s of five-fold income and
    // names the toast's icon and text.
    UseTable("FreeBonus",
             MakeRows({"ID", "type", "time", "weight", "rate", "desc", "hintImage", "hintText"},
                      {{"1", "1", "60", "10", "5", "FreeBonusMoney60", "money", "FreeBonusHintMoney"}}));
    UIGameMain* main = ShowMain();
    // Time already running must be kept: 10 s left plus the row's 60 s gives the 70 checked below.
    Player().Money5Time = 10;
    // Exactly the price, so the balance ends at 0 and a second charge has nothing to take.
    Player().iOwnDiamond = 3;
    RecordKeys({MessageKeys::Refresh_5_SpeedUp});
    GarageLinks::OpenPage("UIFreeBonus");
    auto* page = UIPageMgr::Get<UIFreeBonus>();
    ASSERT_TRUE(Shows(page));
    EXPECT_FALSE(main->IsCanRefreshCacheData);  // no boxes come in while it is open
    EXPECT_EQ(page->m_Icon->SpritePath(), "UIAtlas/Common/money");
    EXPECT_EQ(TextOf(page->m_Num.Get()), "5");
    page->OnDiamondClick();
    page->OnDiamondClick();  // during the hide: nothing more
    EXPECT_FLOAT_EQ(Player().Money5Time, 70);
    EXPECT_EQ(Player().iOwnDiamond, 0);
    EXPECT_EQ(sent, std::vector<std::string>{MessageKeys::Refresh_5_SpeedUp});
    // No frame has been stepped since the tap, so boxes are let in again as soon as the hide
    // begins, not when its animation ends.
    EXPECT_TRUE(main->IsCanRefreshCacheData);
    EXPECT_FLOAT_EQ(Player().FreeBonusTime, float(ConfKey::GetInt(ConfKey::FreeBonusTime)));
    auto* toast = UIPageMgr::Get<UIScreenHint>();
    ASSERT_TRUE(Shows(toast));
    EXPECT_EQ(TextOf(toast->m_Text.Get()), CommonTool::GetLocalText("FreeBonusHintMoney"));
}

TEST_F(RewardPagesTest, TheAirdropsFourCarsWaitAndTrickleInAfterItClosesAndClosingEmptyHandedShowsNoToast) {
    // The only row gives four car boxes, its rate being 4, so the draw cannot pick anything else.
    UseTable("FreeBonus",
             MakeRows({"ID", "type", "time", "weight", "rate", "desc", "hintImage", "hintText"},
                      {{"3", "2", "0", "40", "4", "FreeBonusCars", "free1", "FreeBonusHintCars"}}));
    for (int i = 0; i < 3; ++i) Player().curItemCarId[size_t(i)] = 1;  // one slot of four free
    ShowMain();
    ASSERT_EQ(Grid().GetEmptySlotCount(), 1);
    // Closed without taking anything: the cooldown restarts, no toast.
    Player().ShowFreeBonusTime = 5;
    GarageLinks::OpenPage("UIFreeBonus");
    UIPageMgr::ClosePage<UIFreeBonus>();
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Player().ShowFreeBonusTime, 0);
    EXPECT_FLOAT_EQ(Player().FreeBonusTime, float(ConfKey::GetInt(ConfKey::FreeBonusTime)));
    // Null means the toast page has not been created up to this point, which is a stronger check
    // than finding it hidden.
    EXPECT_EQ(UIPageMgr::Get<UIScreenHint>(), nullptr);

    GarageLinks::OpenPage("UIFreeBonus");
    auto* page = UIPageMgr::Get<UIFreeBonus>();
    EXPECT_EQ(page->m_Icon->SpritePath(), "UIAtlas/Common/free1");
    page->reward.claim.AskVideo();
    page->OnVideoResult(true);
    // Checked before any frame runs: the reward only queues the boxes and puts none into the grid
    // itself.
    ASSERT_EQ(Waiting(), 4);
    for (const CacheCarData& box : *Player().CacheCarDataList) EXPECT_EQ(box.BoxType, CarBoxType::Type02);
    // Time for one box to drop into the single free slot. The other three have nowhere to go and
    // stay queued.
    StepSeconds(1.1);
    EXPECT_EQ(Grid().GetEmptySlotCount(), 0);
    EXPECT_EQ(Waiting(), 3);
    EXPECT_TRUE(Shows(UIPageMgr::Get<UIScreenHint>()));
}

// Goes through both endings: closing the page loses the box for good, while a finished video
// queues four cars and shows the toast.
TEST_F(RewardPagesTest, TheLuxuryBoxGivesFourCarsForAVideoAndIsForfeitedWhenClosed) {
    ShowMain();
    // A tap on a big box in a slot opens the page; the box leaves the slot.
    CacheCarData big;
    big.Set(-1, CarBoxType::Type04, false);
    // The box is placed straight into the slot, so the tap below meets it without waiting for a
    // drop.
    Slot(0)->SetBoxCar(big);
    Slot(0)->OnClick();
    auto* page = UIPageMgr::Get<UIFreeBox>();
    ASSERT_TRUE(Shows(page));
    EXPECT_FALSE(Slot(0)->HasCar());
    UIPageMgr::ClosePage<UIFreeBox>();
    StepSeconds(0.3);
    EXPECT_EQ(Waiting(), 0);  // forfeited
    EXPECT_EQ(UIPageMgr::Get<UIScreenHint>(), nullptr);

    // The pointer from the first showing still serves: closing hides the page, and the next open
    // shows the same object again.
    GarageLinks::OpenPage("UIFreeBox");
    page->OnVideoClick();  // no ad road here: fails, the page stays
    EXPECT_TRUE(Shows(page));
    page->reward.claim.AskVideo();
    page->OnVideoResult(true);
    page->OnVideoResult(true);
    // Four and not eight, although the video was answered twice.
    EXPECT_EQ(Waiting(), 4);
    auto* toast = UIPageMgr::Get<UIScreenHint>();
    ASSERT_TRUE(Shows(toast));
    // The toast's icon and text come from the hint table's entry at index 1, so the expected
    // values are read there and follow a change of the packaged data.
    const HintCfg hint = ConfigMgr::GetInstance().GetHintList().at(1);
    EXPECT_EQ(toast->m_Image->SpritePath(), "UIAtlas/Common/" + hint.icon);
    EXPECT_EQ(TextOf(toast->m_Text.Get()), CommonTool::GetLocalText(hint.text));
}

// ---------------------------------------------------------------------------------------------
// Free upgrade

TEST_F(RewardPagesTest, TheFreeUpgradeRaisesTheSlotForExactlyThreeDiamondsAndEveryHideStartsTheCooldown) {
    Player().curItemCarId[0] = 5;
    ShowMain();
    Player().iOwnDiamond = 3;
    // The arguments are the levels to add and the slot to raise: 2 on car 5 gives the Lv.7 shown.
    GarageLinks::OpenPage("UIFreeUp", std::vector<std::any>{2, Slot(0)});
    auto* page = UIPageMgr::Get<UIFreeUp>();
    ASSERT_TRUE(Shows(page));
    EXPECT_EQ(TextOf(page->CurLvText.Get()), "Lv.5");
    EXPECT_EQ(TextOf(page->UpLvText.Get()), "Lv.7");
    EXPECT_EQ(TextOf(page->DiamondText.Get()), "3");
    // Moves the clock between opening and buying, so the stamp checked below can only match if it
    // was taken at the hide.
    clock->Advance(5);
    page->OnDiamondClick();
    page->OnDiamondClick();
    EXPECT_EQ(Slot(0)->curgunid, 7);
    EXPECT_EQ(Player().iOwnDiamond, 0);
    // The raised car counts as a new top car, so the player's highest car id follows it from 5 to
    // 7.
    EXPECT_EQ(Player().iMaxLockedCarId(), 7);
    EXPECT_EQ(Player().NewLastFreeUpgrade, clock->Now().Ticks());

    // Closed without the upgrade: stamped all the same. Too few diamonds: the tip only.
    StepSeconds(0.3);
    clock->Advance(5);
    GarageLinks::OpenPage("UIFreeUp", std::vector<std::any>{1, Slot(0)});
    // The first upgrade spent all three diamonds, so this tap is refused and the car stays at 7.
    page->OnDiamondClick();
    EXPECT_EQ(TipsMgr::Instance().list.key, "DiamondUnEnoug");
    UIPageMgr::ClosePage<UIFreeUp>();
    EXPECT_EQ(Slot(0)->curgunid, 7);
    EXPECT_EQ(Player().NewLastFreeUpgrade, clock->Now().Ticks());

    // The car left its slot before the video's reward: nothing is raised.
    StepSeconds(0.3);
    GarageLinks::OpenPage("UIFreeUp", std::vector<std::any>{1, Slot(0)});
    // Cleared while the page is up and still refers to the slot. The reward has to look at the
    // slot again when it is paid, or it would put a car into an empty one.
    Slot(0)->Clear();
    page->reward.claim.AskVideo();
    page->OnVideoResult(true);
    EXPECT_FALSE(Slot(0)->HasCar());
}

// Learns the draw from a fixed seed, then seeds again before each offer so that the offer meets
// the same number. This relies on the offer's first use of the generator being the same Range
// call; another draw placed ahead of it would break the test.
TEST_F(RewardPagesTest, TheFreeUpgradeOfferFollowsItsChanceOnTheSeededDrawAndOpensThePage) {
    Player().curItemCarId[0] = 7;
    ShowMain();
    Player().SetiMaxLockedCarId(7);
    // How far the car lies below the dearest one sold for coins. The replaced table carries this
    // number as minus_level, so its only row applies to the slot's car.
    const int gap = EarningsMgr::GetMaxGoldBuyCarId() - 7;
    ASSERT_LE(gap, 5);
    constexpr std::uint64_t kSeed = 20261230;
    rt->Random().Seed(kSeed);
    const int draw = rt->Random().Range(0, 10000);
    // The same draw against a chance just above it offers, against a chance equal to it not.
    for (const int chance : {draw, draw + 1}) {
        SCOPED_TRACE(chance);
        UseTable("FreeCarsLevelUp", MakeRows({"minus_level", "freelevelup_chance", "plus_level"},
                                             {{std::to_string(gap), std::to_string(chance), "2"}}));
        // Clears the stamp of the last free upgrade so that the cooldown cannot hold the offer
        // back.
        Player().NewLastFreeUpgrade = 0;
        rt->Random().Seed(kSeed);
        EarningsMgr::TryOfferFreeUpgrade(Slot(0));
        auto* page = UIPageMgr::Get<UIFreeUp>();
        // On the refused round the page may never have been created, so the pointer is tested
        // before IsShowing.
        EXPECT_EQ(page && page->IsShowing(), chance > draw);
    }
    auto* page = UIPageMgr::Get<UIFreeUp>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->upLv, 2);
    EXPECT_EQ(TextOf(page->UpLvText.Get()), "Lv.9");
}

// ---------------------------------------------------------------------------------------------
// Time warp

TEST_F(RewardPagesTest, TimeWarpPaysTheShownHoursOfEarningsForItsDiamonds) {
    // The rate is per second: 10 coins x 2 hours x 3600 s = 72000.
    EXPECT_EQ(TimeWarpItem::Earnings(Decimal(10), 2), Decimal(72000));
    ShowMain();  // an empty garage
    Player().iOwnDiamond = 500;
    GarageLinks::OpenPage("UITimeItem");
    auto* page = UIPageMgr::Get<UITimeItem>();
    ASSERT_TRUE(Shows(page));
    VerticalScrollMove* list = page->m_List->UiList.Get();
    ASSERT_NE(list, nullptr);
    // The list hands out its generic item type, so the first item of the first row is cast to
    // reach the offer's own fields.
    auto* first = dynamic_cast<TimeWarpItem*>(list->RowAt(0).at(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->earnings, Decimal(0));
    const int rows = int(ConfigMgr::GetInstance().GetBoostPriceList().size());
    const Decimal coins = Player().nOwnMoney;
    first->OnBuyClick();
    EXPECT_EQ(Player().nOwnMoney, coins);  // nothing earned, the diamonds charged still
    EXPECT_EQ(Player().iOwnDiamond, 500 - first->data.diamond_price);
    UIPageMgr::ClosePage<UITimeItem>();
    StepSeconds(0.3);

    // With cars parked the rows are bound again on the next show; two buys pay the same.
    for (int i = 0; i < 3; ++i) Slot(i)->SetCar(2);
    GarageLinks::OpenPage("UITimeItem");
    const Decimal expected = TimeWarpItem::Earnings(TimeWarpItem::GarageRate(), first->data.time_hour);
    EXPECT_GT(expected, Decimal(0));
    EXPECT_EQ(first->earnings, expected);
    EXPECT_EQ(TextOf(first->MoneyText.Get()), GameTool::FormatMoney(expected));
    const Decimal before = Player().nOwnMoney;
    // Buying is not limited to once per showing: both taps charge diamonds and pay, so the balance
    // grows by twice the shown sum.
    first->OnBuyClick();
    first->OnBuyClick();
    EXPECT_EQ(Player().nOwnMoney - before, expected * Decimal(2));
    EXPECT_EQ(TipsMgr::Instance().list.key, "BuySucessed");
    // Every offer has a row; rows past the table hide.
    int shown = 0;
    // Counts the items left active. With 3 offers and 5 rows, 3 would show; with more offers than
    // rows, every row would.
    for (int r = 0; r < list->RowCount(); ++r)
        for (UIListItem* e : list->RowAt(r))
            if (e->GetSceneObject()->ActiveSelf()) ++shown;
    EXPECT_EQ(shown, std::min(rows, list->RowCount()));
    // Without diamonds the tap must pay nothing, even though the item still shows its earnings.
    Player().iOwnDiamond = 0;
    const Decimal now = Player().nOwnMoney;
    first->OnBuyClick();
    EXPECT_EQ(Player().nOwnMoney, now);
}

}  // namespace
