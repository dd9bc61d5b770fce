// The garage's small popups on the packaged tables: the new car popup (when it opens, what it
// shows, its video reward paid once and the flight's end closing it, its listener across a quick
// hide and show), the last car's sell confirmation and the token recycle.
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/StartupFlags.h"
#include "garage/main/UINewCar.h"
#include "garage/main/UIRecycle.h"
#include "garage/rewards/UIExchange.h"
#include "garage/rewards/UIFeedback.h"
#include "garage/rewards/UIUnLockCarReward.h"
#include "tests/garage/GarageFixture.h"

namespace {

class PopupPagesTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        eng::Component* c = TimerMgr::Instance();
        ASSERT_NE(c, nullptr);
        StartupFlags::Get().routineHost = [c] { return c; };
    }
    static bool Shows(UIPage* p) { return p && p->IsShowing(); }
    static bool On(const eng::Ref<eng::Button>& b) { return b && b->IsInteractable(); }
    template <class F>
    bool StepUntil(F&& done, double seconds) {
        for (int f = 0; f < int(seconds * 60); ++f) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    bool StepUntilClosed(UIPage* p, double seconds) {
        return StepUntil([p] { return !p->IsShowing(); }, seconds);
    }
    // A merge's new top car, as the grid announces it.
    void ReachTopCar(int id) {
        Player().SetiMaxLockedCarId(id);
        MessageMgr::Send(MessageKeys::LockCars, id);
        Step();
    }
};

TEST_F(PopupPagesTest, ANewTopCarAboveCarOneShowsItsRewardAndTheVideoPaysOnce) {
    ShowMain();
    ReachTopCar(1);
    EXPECT_EQ(UIPageMgr::Get<UINewCar>(), nullptr);
    ReachTopCar(2);
    UINewCar* page = UIPageMgr::Get<UINewCar>();
    ASSERT_TRUE(Shows(page));
    const CarCfg car = EarningsMgr::Car(2);
    EXPECT_EQ(page->m_nameTxt->GetText(), "Lv.2 " + CommonTool::GetLocalText(car.name));
    EXPECT_EQ(page->m_NumTxt->GetText(), std::to_string(car.share_diamond));
    EXPECT_EQ(page->m_operationTxt->GetText(),
              CommonTool::GetLocalText("CarOperate", {TextValue(car.desccontrol)}));

    page->OnVideoResult(false);  // a failed video: nothing, the buttons stay
    EXPECT_EQ(Player().iOwnDiamond, 0);
    EXPECT_TRUE(On(page->m_VideoButton) && On(page->m_GetButton));
    page->OnVideoResult(true);
    page->OnVideoResult(true);  // a second answer pays nothing more
    EXPECT_EQ(Player().iOwnDiamond, car.share_diamond);
    EXPECT_FALSE(On(page->m_VideoButton));
    EXPECT_TRUE(Shows(UIPageMgr::Find("UIMoneyEffect")));
    EXPECT_TRUE(StepUntilClosed(page, 10)) << "the diamond flight's end closes the popup";
}

TEST_F(PopupPagesTest, TheGetButtonPaysNothingAndTheInterstitialRuleStartsAboveCarEight) {
    ShowMain();
    ReachTopCar(5);
    UINewCar* page = UIPageMgr::Get<UINewCar>();
    ASSERT_TRUE(Shows(page));
    page->OnClickGet();
    page->OnClickGet();
    EXPECT_EQ(Player().iOwnDiamond, 0);
    EXPECT_FALSE(On(page->m_GetButton));
    StepSeconds(0.4);
    EXPECT_FALSE(Shows(page));
    EXPECT_FALSE(NewCarOffer::AsksInterstitial(8));
    EXPECT_TRUE(NewCarOffer::AsksInterstitial(9));
    // Shown again: the buttons are on and the reward is the new top car's.
    ReachTopCar(9);
    EXPECT_TRUE(On(page->m_GetButton));
    EXPECT_EQ(page->diamond, EarningsMgr::Car(9).share_diamond);
}

// The reward page no feature opens: the top car's `diamond` (1 in the packaged table), paid once
// by the get button or the video.
TEST_F(PopupPagesTest, TheUnopenedRewardPagePaysTheTopCarsDiamondsOnce) {
    ShowMain();
    Player().SetiMaxLockedCarId(6);
    auto* page = UIPageMgr::ShowPage<UIUnLockCarReward>();
    Step();
    ASSERT_TRUE(Shows(page));
    EXPECT_EQ(page->m_NumText->GetText(), "x " + std::to_string(EarningsMgr::Car(6).diamond));
    EXPECT_TRUE(page->m_GetBtn->GetGameObject().ActiveSelf());
    EXPECT_TRUE(page->m_ShareBtn->GetGameObject().ActiveSelf());
    page->OnClickGet();
    page->OnVideoResult(true);
    EXPECT_EQ(Player().iOwnDiamond, EarningsMgr::Car(6).diamond);
    EXPECT_FALSE(Shows(page));
    UIPageMgr::ShowPage<UIUnLockCarReward>();
    page->OnVideoResult(false);
    EXPECT_TRUE(Shows(page));
    page->OnVideoResult(true);
    EXPECT_EQ(Player().iOwnDiamond, 2 * EarningsMgr::Car(6).diamond);
}

// The listener of the flight's end leaves a frame after the hide; a show before that keeps the
// listener it made, so a later flight's end still closes the popup.
TEST_F(PopupPagesTest, AShowRightAfterAHideKeepsItsListener) {
    ShowMain();
    ReachTopCar(2);
    UINewCar* page = UIPageMgr::Get<UINewCar>();
    ASSERT_TRUE(Shows(page));
    page->OnClickClose();
    ASSERT_TRUE(page->IsHiding());
    UIPageMgr::ShowPage<UINewCar>();  // back before the hide's listener removal ran
    ASSERT_FALSE(page->IsHiding());
    Step(3);  // past the delayed removal
    ASSERT_TRUE(Shows(page));
    EXPECT_TRUE(page->m_moneyEffectDone.Active());
    MessageMgr::Send(MessageKeys::MoneyEffectPlayComplete);
    StepSeconds(0.4);
    EXPECT_FALSE(Shows(page));
    Step(2);
    EXPECT_FALSE(page->m_moneyEffectDone.Active());
}

TEST_F(PopupPagesTest, TheLastCarIsSoldOnlyOnConfirmAndOnlyOnce) {
    Player().curItemCarId[2] = 4;
    ShowMain();
    Player().nOwnMoney = Decimal(0);
    auto drop = [&] {
        auto e = std::make_shared<eng::PointerEventData>();
        e->pointerCurrentRaycast.gameObject = UIGameMain::Instance()->TrashObject();
        Grid()._itemDrag->EndDrag(*Slot(2), *e);
    };
    drop();
    UIRecycle* page = UIPageMgr::Get<UIRecycle>();
    ASSERT_TRUE(Shows(page));
    EXPECT_EQ(page->m_LevelText->GetText(), "Lv.4");
    StepSeconds(0.4);  // the pop is over
    // Cancel keeps the car.
    ASSERT_TRUE(game->Drive().Tap("*/UIRecycle/Content/CancelButton"));
    StepSeconds(0.4);
    EXPECT_FALSE(Shows(page));
    EXPECT_EQ(Slot(2)->curgunid, 4);
    // Confirm sells that car, once.
    drop();
    ASSERT_TRUE(Shows(page));
    RecordKeys({MessageKeys::DestoryCar});
    page->OnClickConfirm();
    page->OnClickConfirm();
    EXPECT_FALSE(Slot(2)->HasCar());
    EXPECT_EQ(Grid().GetFilledSlotCount(), 0);
    EXPECT_EQ(Player().nOwnMoney, EarningsMgr::Car(4).sell_gold);
    EXPECT_EQ(sent, std::vector<std::string>{"DestoryCar"});
    // A slot whose car left while the page was up is not sold from.
    StepSeconds(0.4);
    Slot(2)->SetCar(3);
    drop();
    ASSERT_TRUE(Shows(page));
    Slot(2)->Clear();
    Slot(2)->SetCar(6);  // another car arrived in the slot
    page->OnClickConfirm();
    EXPECT_EQ(Slot(2)->curgunid, 6);
    EXPECT_EQ(Player().nOwnMoney, EarningsMgr::Car(4).sell_gold);
}

TEST_F(PopupPagesTest, RecyclingPaysTokensTimesTheRateOnceAndLeavesNoTokens) {
    SetConf("daibi_recycle", "5");
    Player().iOwnDaiBi = Decimal(7);
    Player().nOwnMoney = Decimal(0);
    ShowMain();
    RecordKeys({MessageKeys::GetFeedBackReward});
    UIFeedback* page = UIPageMgr::ShowPage<UIFeedback>();
    Step();
    EXPECT_EQ(page->m_MoneyNum->GetText(), "35");
    EXPECT_EQ(page->m_DaibiNum->GetText(), "7");
    EXPECT_EQ(page->m_Desc2->GetText(),
              CommonTool::GetLocalText("recycleDesc2", {TextValue("7"), TextValue("35")}));
    page->OnClickYes();
    page->OnClickYes();
    EXPECT_EQ(Player().nOwnMoney, Decimal(35));
    EXPECT_EQ(Player().iOwnDaiBi, Decimal(0));
    EXPECT_EQ(sent, std::vector<std::string>{"GetFeedBackReward"});
    EXPECT_FALSE(page->m_YesBtn->IsInteractable());
    EXPECT_FALSE(page->m_CloseBtn->IsInteractable());  // until the coins have flown
    ASSERT_TRUE(StepUntil([&] { return page->m_CloseBtn->IsInteractable(); }, 10));
    UIPageMgr::ClosePage<UIFeedback>();
    StepSeconds(0.4);
    // Shown again: nothing left to recycle, nothing paid.
    UIPageMgr::ShowPage<UIFeedback>();
    Step();
    EXPECT_EQ(page->m_MoneyNum->GetText(), "0");
    page->OnClickYes();
    EXPECT_EQ(Player().nOwnMoney, Decimal(35));
}

// The exchange page no feature opens: the amount held between 1 and what the coins buy, typed,
// stepped by holding plus and minus, and charged at 10000 coins a token.
TEST_F(PopupPagesTest, TheUnopenedExchangePageKeepsItsAmountInReachAndChargesTheCoins) {
    Player().nOwnMoney = Decimal(35000);  // three tokens' worth
    ShowMain();
    auto* page = UIPageMgr::ShowPage<UIExchange>();
    StepSeconds(0.4);
    ASSERT_TRUE(Shows(page));
    EXPECT_EQ(page->m_ValueText->GetText(), "1");
    EXPECT_EQ(page->m_ConsumeText->GetText(), GameTool::FormatMoney(Decimal(10000)));
    for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
             {"a1b0", "3"}, {"0", "1"}, {"", "1"}, {"2x", "2"}, {std::string(40, '9'), "3"}}) {
        page->m_ValueText->onEndEdit.Invoke(typed);
        EXPECT_EQ(page->m_ValueText->GetText(), shown) << typed;
    }
    page->OnHoldStart(true);  // 2 -> 3 at once, then nothing more
    StepSeconds(0.35);
    EXPECT_EQ(page->exchange.amount, Decimal(3));
    EXPECT_FALSE(TimerMgr::Instance()->IsRunning(UIExchange::kAddKey));
    page->OnHoldStart(false);  // 2 at once, 1 after 0.1 s
    StepSeconds(0.15);
    page->OnHoldEnd(false);
    EXPECT_EQ(page->exchange.amount, Decimal(1));
    page->exchange.SetMax();
    page->OnClickExchange();
    EXPECT_EQ(Player().nOwnMoney, Decimal(5000));
    page->ShowAmount();
    EXPECT_FALSE(page->m_ExchangeBtn->IsInteractable());  // 3 more tokens are out of reach
    page->OnClickExchange();
    EXPECT_EQ(Player().nOwnMoney, Decimal(5000));
}

}  // namespace
