// The prize wheel's pages over the main page, on the packaged tables with a seeded random source:
// a diamond spin turns 1.5 s onto the drawn sector and its prize page pays, close is refused while
// the disc turns, too few diamonds or broken tables spend nothing, the video spin takes one free
// spin and starts the recovery once, the five prize kinds, the toast and the waiting boxes held
// back while the wheel is open, and the odds page.
#include <cmath>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/rewards/UIRewardPages.h"
#include "garage/rewards/UIScreenHint.h"
#include "progression/wheel/SpinPrize.h"
#include "progression/wheel/UIWheelInfo.h"
#include "progression/wheel/UIWheelsurf.h"
#include "progression/wheel/UiSpinreward.h"
#include "progression/wheel/WheelPages.h"
#include "progression/wheel/WheelRules.h"
#include "tests/garage/GarageFixture.h"

namespace {

// Shared setup for the wheel's page tests. Both the wheel's and the reward boxes' pages are wired
// before the main page is shown, so a spin can open its prize page and a close its toast.
class WheelPagesTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        WireWheelPages();
        WireRewardPages();
        ShowMain();
        // Seeded last, so random numbers taken while the main page comes up cannot shift the draws
        // that the tests see.
        rt->Random().Seed(42);
    }
    // Opens the page by its name, as a link in the garage would, and runs a step before handing it
    // back. Also used to reopen a wheel that was closed earlier in the same test.
    UIWheelsurf* OpenWheel() {
        GarageLinks::OpenPage("UIWheelsurf");
        Step();
        return UIPageMgr::Get<UIWheelsurf>();
    }
    // A null page counts as not shown, so a page that was never opened can be asked about too. A
    // page still playing its close counts as closed.
    static bool Shows(const UIPage* p) { return p && p->IsShowing() && !p->IsHiding(); }
    static std::string TextOf(const eng::Text* t) { return t ? t->GetText() : "<none>"; }
    // The sector's angle on the screen: the disc's turn plus the sector's own place on it.
    static float NetAngle(UIWheelsurf* w, int prize) {
        // Prize numbers start at 1 and the list at 0. A prize of 0 would make at() throw instead
        // of reading a wrong sector.
        const float sector =
            w->m_SpinItemList.at(size_t(prize - 1)).m_Root->GetTransform().LocalEulerAngles().z;
        // fmod keeps the sign of its argument, so two turns are added to keep the sum positive for
        // a sector placed at a negative angle. Prize 2 of 6: disc 60, sector -60, sum 720, which
        // gives 0, under the pointer.
        return std::fmod(w->DiscAngle() + sector + 720.0f, 360.0f);
    }
};

TEST_F(WheelPagesTest, ADiamondSpinTurnsOneAndAHalfSecondsOntoTheDrawnSectorAndItsPrizePagePays) {
    eng::LogCapture log;
    Player().iOwnDiamond = 25;
    UIWheelsurf* wheel = OpenWheel();
    ASSERT_TRUE(Shows(wheel));
    EXPECT_EQ(wheel->Broken(), "");
    // This is the price of a spin, not the player's balance, which is 25 here.
    EXPECT_EQ(TextOf(wheel->m_DiamondText.Get()), "10");
    EXPECT_EQ(wheel->m_SpinItemList.size(), 6u);
    EXPECT_EQ(wheel->m_SpinItemList[0].m_Icon->SpritePath(), "UIAtlas/Common/spin_coin");
    EXPECT_FALSE(UIGameMain::Instance()->IsCanRefreshCacheData);  // waiting boxes held back

    // Each drawn prize once: the disc stops with the drawn sector under the pointer.
    std::set<int> seen;
    // The rarest prize has odds of 5%, so 40 random spins would miss it about one time in eight.
    // The fixed seed makes the run repeat, and the loop ends as soon as all six were seen.
    for (int spin = 0; spin < 40 && seen.size() < 6; ++spin) {
        // Exactly one price, set anew for each spin because a diamond prize from the spin before
        // may have raised the balance.
        Player().iOwnDiamond = 10;
        wheel->OnDiamondClick();
        ASSERT_FALSE(wheel->m_IsComplete);
        EXPECT_EQ(Player().iOwnDiamond, 0);
        // The prize is already drawn when the click returns; the turn just leads the disc to it.
        // It is kept here to compare with where the disc stops and with what is paid.
        const int prize = wheel->rewardId;
        StepSeconds(1.4);
        EXPECT_FALSE(wheel->m_IsComplete) << "still turning after 1.4 s";
        EXPECT_FALSE(Shows(UIPageMgr::Get<UiSpinreward>()));
        // Brings the total to 1.5 s, plus two frames so that rounding in the summed frame times
        // cannot leave the turn one frame short.
        StepSeconds(0.1 + 2 * kDt);
        ASSERT_TRUE(wheel->m_IsComplete) << "spin " << spin;
        // The disc reports its angle within one turn while the final angle includes the full
        // turns: prize 4 of 6 ends at 900, which is 180 on the disc.
        EXPECT_NEAR(wheel->DiscAngle(), std::fmod(WheelRules::FinalAngle(prize, 6), 360.0f), 0.01f);
        const float net = NetAngle(wheel, prize);
        // Rounding can leave the sector a hair before the pointer, which reads as nearly 360
        // instead of 0, so both ends of the range are accepted.
        EXPECT_TRUE(net < 0.01f || net > 359.99f) << "prize " << prize << " at " << net;
        auto* reward = UIPageMgr::Get<UiSpinreward>();
        ASSERT_TRUE(Shows(reward));
        EXPECT_EQ(reward->paidPrize, prize);
        seen.insert(prize);
        UIPageMgr::ClosePage<UiSpinreward>();
        // Lets the prize page finish closing before the next spin, so that the check at 1.4 s does
        // not see the old one.
        StepSeconds(0.5);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_TRUE(log.Contains("gt_cost_coins"));
    EXPECT_TRUE(log.Contains("购买大转盘次数"));
    int counted = 0;
    for (const std::string& e : StatEvent::SentEvents()) counted += e == "diamond_wheel";
    // At least one event for each of the six prizes; spins that drew a prize again add more, so
    // the exact count depends on the seed.
    EXPECT_GE(counted, 6);
}

TEST_F(WheelPagesTest, CloseIsRefusedWhileTheDiscTurnsAndTheToastShowsTheLastPrizeOnceClosed) {
    eng::LogCapture log;
    Player().iOwnDiamond = 10;
    UIWheelsurf* wheel = OpenWheel();
    wheel->OnDiamondClick();
    StepSeconds(0.5);
    // The tap itself succeeds because the button can still be pressed; it is the page that refuses
    // to close.
    ASSERT_TRUE(game->Drive().Tap("*/UIWheelsurf/Content/CloseBtn"));
    EXPECT_TRUE(Shows(wheel));
    EXPECT_TRUE(log.Contains("not complete"));
    wheel->OnDiamondClick();  // a second spin is ignored while one turns: nothing spent
    wheel->OnVideoClick();
    EXPECT_EQ(Player().SpinRewardNum, 3);
    // 1.7 s since the spin began, past the 1.5 s turn.
    StepSeconds(1.2);
    ASSERT_TRUE(wheel->m_IsComplete);
    const int prize = wheel->rewardId;
    UIPageMgr::ClosePage<UiSpinreward>();
    StepSeconds(0.5);
    ASSERT_TRUE(game->Drive().Tap("*/UIWheelsurf/Content/CloseBtn"));
    StepSeconds(0.5);
    EXPECT_FALSE(Shows(wheel));
    EXPECT_TRUE(UIGameMain::Instance()->IsCanRefreshCacheData);
    auto* toast = UIPageMgr::Get<UIScreenHint>();
    ASSERT_TRUE(Shows(toast));
    // Hint rows belong to prizes by position: prize 1 uses row 0. This is why a hint table shorter
    // than the prize table stops the wheel.
    const HintCfg& row = ConfigMgr::GetInstance().GetHintList().at(size_t(prize - 1));
    EXPECT_EQ(toast->m_Image->SpritePath(), "UIAtlas/Common/" + row.icon);
    // Opened and closed again without a spin: no toast this time.
    UIPageMgr::ClosePage<UIScreenHint>();
    StepSeconds(0.5);
    // The prize remembered for the toast must not outlive the close that showed it, or this second
    // close would announce it again.
    OpenWheel();
    wheel->OnCloseClick();
    StepSeconds(0.5);
    EXPECT_FALSE(Shows(toast));
}

TEST_F(WheelPagesTest, TooFewDiamondsOrBrokenTablesSpendNothing) {
    // One below the price of 10, the closest balance that must still be refused.
    Player().iOwnDiamond = 9;
    UIWheelsurf* wheel = OpenWheel();
    wheel->OnDiamondClick();
    EXPECT_TRUE(wheel->m_IsComplete);
    EXPECT_EQ(Player().iOwnDiamond, 9);
    EXPECT_EQ(TipsMgr::Instance().list.key, "DiamondUnEnoug");
    UIPageMgr::ClosePage<UIWheelsurf>();
    StepSeconds(0.5);

    struct Case {
        const char* name;
        std::string prize, hint, cost;
    };
    // Two hint rows match the two prizes of the first three cases, so each of those fails for its
    // named reason alone. The last case has three prizes and runs short.
    const std::string hint2 = MakeRows(
        {"id", "type", "num", "icon", "text"},
        {{"1", "5", "1", "diamond", "HintDiamonds10"}, {"2", "5", "2", "diamond", "HintDiamonds10"}});
    const std::vector<std::string> head = {"id", "type", "num", "weight", "icon", "text"};
    const Case cases[] = {
        {"weights sum to 0",
         MakeRows(head, {{"1", "5", "1", "0", "diamond", "A"}, {"2", "5", "2", "0", "diamond", "B"}}), hint2,
         "10"},
        {"negative weight",
         MakeRows(head, {{"1", "5", "1", "5", "diamond", "A"}, {"2", "5", "2", "-1", "diamond", "B"}}), hint2,
         "10"},
        {"price 0",
         MakeRows(head, {{"1", "5", "1", "5", "diamond", "A"}, {"2", "5", "2", "5", "diamond", "B"}}), hint2,
         "0"},
        {"hint too short",
         MakeRows(head, {{"1", "5", "1", "5", "diamond", "A"},
                         {"2", "5", "2", "5", "diamond", "B"},
                         {"3", "5", "3", "5", "diamond", "C"}}),
         hint2, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pages go before the tables change, so that the main page and the wheel are opened
        // anew on this case's tables and not kept from the case before.
        UIPageMgr::ResetForTests();
        UseTable("prize", c.prize);
        UseTable("hint", c.hint);
        SetConf("wheelsurfCost", c.cost);
        ShowMain();
        // More than enough diamonds and a full stock of spins, so a refusal can come from the
        // tables alone.
        Player().iOwnDiamond = 50;
        Player().SpinRewardNum = 3;
        UIWheelsurf* broken = OpenWheel();
        ASSERT_NE(broken, nullptr);
        EXPECT_NE(broken->Broken(), "");
        broken->OnDiamondClick();
        broken->OnVideoClick();
        // Called directly, past the button: even a video watched to its end must not spin a broken
        // wheel or take a free spin.
        broken->OnVideoResult(true);
        // Longer than a turn, so a spin started by mistake would have ended and opened its prize
        // page by now.
        StepSeconds(2);
        EXPECT_TRUE(broken->m_IsComplete);
        EXPECT_EQ(Player().iOwnDiamond, 50);
        EXPECT_EQ(Player().SpinRewardNum, 3);
        EXPECT_FALSE(Shows(UIPageMgr::Get<UiSpinreward>()));
    }
}

TEST_F(WheelPagesTest, AVideoSpinTakesOneFreeSpinAndStartsTheRecoveryOnlyWhenNoneRuns) {
    eng::LogCapture log;
    Player().SpinRewardNum = 3;
    // A countdown of 0 with a full stock means that no recovery runs; the page then shows the
    // whole interval, 00:30:00.
    Player().SpinFreeTime = 0;
    UIWheelsurf* wheel = OpenWheel();
    EXPECT_TRUE(wheel->m_VideoButton->Interactable());
    EXPECT_EQ(TextOf(wheel->m_TimeText.Get()), "Free spins: 3");
    EXPECT_EQ(TextOf(wheel->m_NextFreeGetRewardTimeText.Get()), "00:30:00");
    // Moves the clock on, so that the time stamp checked below must have been written by the spin
    // and cannot be one left from the setup.
    clock->Advance(100);
    wheel->OnVideoResult(false);  // a failed video: nothing changes
    EXPECT_EQ(Player().SpinRewardNum, 3);
    EXPECT_TRUE(wheel->m_IsComplete);
    wheel->OnVideoResult(true);
    EXPECT_EQ(Player().SpinRewardNum, 2);
    // The first spin taken from a full stock starts the countdown at one whole interval, 30 x 60 =
    // 1800 s, and stamps the current time with it.
    EXPECT_FLOAT_EQ(Player().SpinFreeTime, 1800);
    EXPECT_EQ(Player().LastOffLineTime(), clock->Now());
    EXPECT_FALSE(wheel->m_IsComplete);
    EXPECT_EQ(TextOf(wheel->m_NextFreeGetRewardTimeText.Get()), "Next free spin in 00:30:00");
    StepSeconds(2);
    UIPageMgr::ClosePage<UiSpinreward>();
    Player().SpinFreeTime = 1700;  // the game scene's countdown ran (this fixture has none)
    const float running = Player().SpinFreeTime;
    wheel->OnVideoResult(true);  // a second video spin while the recovery runs keeps its countdown
    EXPECT_EQ(Player().SpinRewardNum, 1);
    EXPECT_FLOAT_EQ(Player().SpinFreeTime, running);
    StepSeconds(2);
    UIPageMgr::ClosePage<UiSpinreward>();
    StepSeconds(0.5);
    // The recovery's 1-second timer rewrites the countdown text.
    Player().SpinFreeTime = 65;
    // Starts the timer with 65 s left. The countdown is then changed without another refresh, so
    // the new text can come from the timer's tick alone.
    wheel->RefreshSpinState();
    Player().SpinFreeTime = 61.5f;
    StepSeconds(1.1);
    // A started second is shown as a whole one: 61.5 s reads as 62 s, 00:01:02.
    EXPECT_EQ(TextOf(wheel->m_NextFreeGetRewardTimeText.Get()), "Next free spin in 00:01:02");
    // Without free spins the video button is off.
    Player().SpinRewardNum = 0;
    wheel->RefreshSpinState();
    EXPECT_FALSE(wheel->m_VideoButton->Interactable());
}

TEST_F(WheelPagesTest, EachPrizeKindPaysAndAnEmptyGaragePaysNoCoins) {
    struct Case {
        int type, num;
    };
    PlayerData& p = Player();
    // An empty garage: two hours of nothing.
    EXPECT_EQ(SpinPrize::Coins(2), Decimal(0));
    const Decimal before = p.nOwnMoney;
    HintCfg coins{1, 1, 2, "spin_coin", "HintCoins"};
    // Paying succeeds even when the amount comes to 0; false is kept for a prize type that is not
    // known.
    EXPECT_TRUE(SpinPrize::Pay(coins));
    EXPECT_EQ(p.nOwnMoney, before);
    // A car parked: its per-second output x 2 x 3600.
    Slot(0)->SetCar(1);
    const Decimal perSecond = EarningsMgr::SumCarEarnings(Grid().GetItems());
    EXPECT_GT(perSecond, Decimal(0));
    // The prize's number is in hours: 2 x 3600 = 7200 seconds of output.
    EXPECT_EQ(SpinPrize::Coins(2), perSecond * Decimal(7200));
    EXPECT_TRUE(SpinPrize::Pay(coins));
    EXPECT_EQ(p.nOwnMoney, before + perSecond * Decimal(7200));

    // The waiting list may not exist yet, which counts as empty.
    const size_t waiting = p.CacheCarDataList ? p.CacheCarDataList->size() : 0;
    EXPECT_TRUE(SpinPrize::Pay(HintCfg{2, 2, 4, "free1", "HintCars"}));
    EXPECT_EQ(p.CacheCarDataList ? p.CacheCarDataList->size() : 0, waiting + 4);
    const float speed = p.SpeedUpTime();
    EXPECT_TRUE(SpinPrize::Pay(HintCfg{3, 3, 120, "spin_speed", "HintSpeedUp"}));
    EXPECT_FLOAT_EQ(p.SpeedUpTime(), speed + 120);
    // A non-zero start shows that the prize adds to the time left and does not replace it: 5 + 60
    // = 65.
    p.Money5Time = 5;
    RecordKeys({MessageKeys::Refresh_5_SpeedUp});
    EXPECT_TRUE(SpinPrize::Pay(HintCfg{4, 4, 60, "money", "HintMoney5"}));
    EXPECT_FLOAT_EQ(p.Money5Time, 65);
    // Exactly one message, so that listeners refresh once for each prize.
    EXPECT_EQ(sent, std::vector<std::string>{MessageKeys::Refresh_5_SpeedUp});
    eng::LogCapture log;
    p.iOwnDiamond = 7;
    EXPECT_TRUE(SpinPrize::Pay(HintCfg{5, 5, 50, "diamond_big", "HintDiamonds50"}));
    EXPECT_EQ(p.iOwnDiamond, 57);
    EXPECT_TRUE(log.Contains("大转盘奖励"));
    EXPECT_FALSE(SpinPrize::Pay(HintCfg{6, 9, 1, "x", "y"}));
}

TEST_F(WheelPagesTest, TheOddsPageListsEveryPrizeWithItsShareOfTheWeights) {
    UIWheelsurf* wheel = OpenWheel();
    StepSeconds(0.5);  // the page's pop-in
    ASSERT_TRUE(game->Drive().Tap("*/UIWheelsurf/Content/infoBtn"));
    StepSeconds(0.5);
    auto* info = UIPageMgr::Get<UIWheelInfo>();
    ASSERT_TRUE(Shows(info));
    ASSERT_EQ(info->rows.size(), 6u);
    // The shares of the packaged weights in table order; together they make 100%.
    const char* odds[] = {"25%", "20%", "20%", "15%", "15%", "5%"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(TextOf(info->rows[i]->txt2.Get()), odds[i]);
        EXPECT_TRUE(info->rows[i]->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(TextOf(info->rows[0]->txt1.Get()), "2h of earnings");
    // The layout's own item1 stays hidden, while the six listed rows are active.
    EXPECT_FALSE(info->gameObject->Find("Content/items/item1")->ActiveSelf());
    (void)wheel;
}

}  // namespace
