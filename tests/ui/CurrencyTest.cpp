// The currency bar's counting and the money fly: the coin count ending on old + change, the
// diamond delay, N icons sending N updates and one completion 0.54 s after the last, sprites and
// effects by type, and a new flight after an interrupted one.
#include "UiTestFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "ui/UIMoneyEffect.h"

namespace {

class CurrencyTest : public UiTest {
protected:
    UICurrency* MakeBar() {
        eng::GameObject* go = eng::Resources::Instantiate("UIPrefab/UICurrency", nullptr);
        EXPECT_NE(go, nullptr);
        UICurrency* bar = go ? go->GetComponent<UICurrency>() : nullptr;
        if (bar) bar->Active();
        return bar;
    }
    static std::string Money(long long v) { return GameTool::FormatMoney(Decimal(v), 2); }
};

TEST_F(CurrencyTest, CoinCountRunsForAFifthOfASecondAndEndsOnOldPlusChange) {
    Player().nOwnMoney = Decimal(1000);
    UICurrency* bar = MakeBar();
    ASSERT_TRUE(bar && bar->MoneyText);
    EXPECT_EQ(bar->MoneyText->GetText(), Money(1000));
    EXPECT_EQ(UICurrency::Instance(), bar);

    Player().nOwnMoney = Decimal(1500);
    MessageMgr::Send(MessageKeys::RefreshOwnMoneyText, Decimal(1000), Decimal(500));
    StepSeconds(0.1);
    const Decimal mid = GameTool::ParseMoney(bar->MoneyText->GetText());
    EXPECT_GT(mid, Decimal(1000));
    EXPECT_LT(mid, Decimal(1500));
    StepSeconds(0.15);
    EXPECT_EQ(bar->MoneyText->GetText(), Money(1500));

    // The count ends on the message's old + change, whatever the player state holds meanwhile.
    Player().nOwnMoney = Decimal(1800);
    MessageMgr::Send(MessageKeys::RefreshOwnMoneyText, Decimal(1000), Decimal(500));
    StepSeconds(0.3);
    EXPECT_EQ(bar->MoneyText->GetText(), Money(1500));
    // A second change during the count restarts it from the new old value, and a spend counts down.
    MessageMgr::Send(MessageKeys::RefreshOwnMoneyText, Decimal(1000), Decimal(500));
    StepSeconds(0.1);
    MessageMgr::Send(MessageKeys::RefreshOwnMoneyText, Decimal(2000), Decimal(-300));
    Step(2);
    const Decimal down = GameTool::ParseMoney(bar->MoneyText->GetText());
    EXPECT_LE(down, Decimal(2000));
    EXPECT_GT(down, Decimal(1700));
    StepSeconds(0.3);
    EXPECT_EQ(bar->MoneyText->GetText(), Money(1700));

    // Hidden, the bar no longer counts.
    bar->Hide();
    MessageMgr::Send(MessageKeys::RefreshOwnMoneyText, Decimal(5), Decimal(5));
    StepSeconds(0.3);
    EXPECT_EQ(bar->MoneyText->GetText(), Money(1700));
}

TEST_F(CurrencyTest, DiamondsWaitForTheFlightThenCountInWholeSteps) {
    Player().iOwnDiamond = 0;
    UICurrency* bar = MakeBar();
    ASSERT_TRUE(bar && bar->DiamondText);
    Player().iOwnDiamond = 30;
    MessageMgr::Send(MessageKeys::RefreshDiamondText, 0, 30);
    StepSeconds(0.8);
    EXPECT_EQ(bar->DiamondText->GetText(), Money(0));
    std::set<std::string> allowed;
    for (int k = 0; k <= 30; ++k) allowed.insert(Money(k));
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        Step();
        const std::string t = bar->DiamondText->GetText();
        EXPECT_TRUE(allowed.count(t)) << t;
        seen.insert(t);
    }
    EXPECT_GT(seen.size(), 3u);  // it counted, not jumped
    EXPECT_EQ(bar->DiamondText->GetText(), Money(30));
}

class MoneyFlyTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MessageMgr::AddListener(MessageKeys::MoneyEffectPlayUpdate, this, "update", [this](CurrencyType t) {
            updates.push_back(rt->GetTime().time);
            types.push_back(t);
        });
        MessageMgr::AddListener(MessageKeys::MoneyEffectPlayComplete, this, "complete",
                                [this]() { completes.push_back(rt->GetTime().time); });
    }
    std::vector<double> updates, completes;
    std::vector<CurrencyType> types;
};

TEST_F(MoneyFlyTest, EveryIconArrivesOnceAndTheCompletionFollows054sAfterTheLast) {
    MoneyFlyHelper::Instance().Play(120, 500, CurrencyType::Money);
    auto* page = UIPageMgr::Get<UIMoneyEffect>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->m_MaxCount, 10);
    EXPECT_FLOAT_EQ(page->money_delay_time, 0.6f);
    for (auto& e : page->m_MoneyEffectChildList) EXPECT_EQ(e.m_Icon->SpritePath(), "UIAtlas/Common/money");

    ASSERT_TRUE(StepUntil([&] { return updates.size() == 10; }, 5.0));
    ASSERT_TRUE(page->m_MoneyEffectObj);
    EXPECT_TRUE(page->m_MoneyEffectObj->ActiveSelf());
    EXPECT_FALSE(page->m_DiamondEffectObj->ActiveSelf());
    // The first icon lands one interval after the burst plus its flight time.
    EXPECT_NEAR(updates.front(), 0.6 + 0.05 + 0.5, 0.06);
    StepSeconds(1.0);
    EXPECT_EQ(updates.size(), 10u);
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_NEAR(completes[0] - updates.back(), 0.54, 0.03);
    EXPECT_FALSE(page->IsShowing());
    for (CurrencyType t : types) EXPECT_EQ(t, CurrencyType::Money);

    updates.clear();
    types.clear();
    MoneyFlyHelper::Instance().Play(120, 500, CurrencyType::Diamond);
    for (auto& e : page->m_MoneyEffectChildList) EXPECT_EQ(e.m_Icon->SpritePath(), "UIAtlas/Common/diamond");
    ASSERT_TRUE(StepUntil([&] { return updates.size() == 10; }, 5.0));
    EXPECT_TRUE(page->m_DiamondEffectObj->ActiveSelf());
    EXPECT_FALSE(page->m_MoneyEffectObj->ActiveSelf());
    EXPECT_EQ(types.back(), CurrencyType::Diamond);
}

TEST_F(MoneyFlyTest, ANewFlightAfterAnInterruptedOneSendsExactlyItsOwnMessages) {
    MoneyFlyHelper::Instance().Play(0, 300, CurrencyType::Money);
    StepSeconds(0.75);                           // a few icons are in the air
    MoneyFlyHelper::Instance().CloseMoneyFly();  // a bar's page hid mid-flight
    updates.clear();
    MoneyFlyHelper::Instance().Play(0, 300, CurrencyType::Money);
    StepSeconds(4.0);
    EXPECT_EQ(updates.size(), 10u);
    EXPECT_EQ(completes.size(), 1u);
}

// A flight closed and started again inside a frame, before the timer pass reaches the old
// flight's timer that is due in that frame: the old timer's removal only takes effect next frame,
// so its last firing must not act on the new flight.
TEST_F(MoneyFlyTest, ARestartInTheFrameAnOldTimerIsDueSendsOnlyTheNewFlightsMessages) {
    for (const char* dueKey : {UIMoneyEffect::kDelayHideKey, UIMoneyEffect::kPlayKey}) {
        SCOPED_TRACE(dueKey);
        TimerMgr* timers = TimerMgr::Instance();
        ASSERT_NE(timers, nullptr);
        bool restarted = false;
        // Ahead of the flight's timers in the pass.
        timers->AddTimerRepeat("restartProbe", 0.001f, [&, timers, dueKey] {
            auto* page = UIPageMgr::Get<UIMoneyEffect>();
            if (restarted || !page || !timers->IsRunning(dueKey) || timers->GetTimerLeft(dueKey) > 0) return;
            if (std::string(dueKey) == UIMoneyEffect::kPlayKey && page->playIndex < 3) return;
            restarted = true;
            updates.clear();
            completes.clear();
            MoneyFlyHelper::Instance().CloseMoneyFly();
            MoneyFlyHelper::Instance().Play(0, 300, CurrencyType::Money);
        });
        Step();
        MoneyFlyHelper::Instance().Play(0, 300, CurrencyType::Money);
        ASSERT_TRUE(StepUntil([&] { return restarted; }, 3.0));
        timers->Destroy("restartProbe");
        StepSeconds(4.0);
        EXPECT_EQ(updates.size(), 10u);
        EXPECT_EQ(completes.size(), 1u);
        EXPECT_FALSE(UIPageMgr::Get<UIMoneyEffect>()->IsShowing());
        updates.clear();
        completes.clear();
    }
}

}  // namespace
