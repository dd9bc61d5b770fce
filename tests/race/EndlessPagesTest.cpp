// The endless race's two pages: the ticket page (a ticket for diamonds or a video, the cap, the
// main page's way in) and the endless end page (the ticket used, the distance record, the race
// gain paid once, raised by the endless bonus and doubled by the video).
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/MessageKeys.h"
#include "foundation/MessageMgr.h"
#include "garage/model/GarageLinks.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/TicketShop.h"
#include "race/pages/UIEndlessEndFight.h"
#include "race/pages/UIGetTicket.h"
#include "race/world/SceneObjMgr.h"
#include "tests/race/RaceWorldFixture.h"
#include "ui/TipsMgr.h"
#include "ui/UIPageMgr.h"

namespace {

// Spend and AddTicket are checked as two steps: the first takes the price and reports success, and
// the ticket is added only after that. With 9 diamonds against a price of 10 neither count moves.
TEST(TicketShopRules, ThePriceIsSpentOnlyWhenThePlayerHasItAndTheCapHoldsTheTickets) {
    struct Case {
        int price, diamonds, held;
        bool spent;
        int diamondsAfter, ticketsAfter;
    };
    // The cap is 3. With 25 diamonds and 3 tickets held, the price of 10 is still taken, leaving
    // 15, and the count stays at 3. A price of -4 acts as free: the ticket is given and the
    // balance stays 0 instead of rising to 4.
    for (const Case& c : {Case{10, 10, 0, true, 0, 1}, Case{10, 25, 3, true, 15, 3},
                          Case{10, 9, 0, false, 9, 0}, Case{-4, 0, 0, true, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.price) + " " + std::to_string(c.diamonds) + " " +
                     std::to_string(c.held));
        PlayerData player;
        player.iOwnDiamond = c.diamonds;
        player.iCurEndlessNum = c.held;
        const TicketShop shop{c.price, 3};
        const bool spent = shop.Spend(player);
        EXPECT_EQ(spent, c.spent);
        if (spent) shop.AddTicket(player);
        EXPECT_EQ(player.iOwnDiamond, c.diamondsAfter);
        EXPECT_EQ(player.iCurEndlessNum, c.ticketsAfter);
    }
}

class EndlessPagesTest : public RaceWorldTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because `game` is used right below it.
        RaceWorldTest::SetUp();
        auto state = std::make_shared<PlayerData>();
        state->iGuideId = GuideId::Complete;
        state->SetIMapLevel(9);
        game->UsePlayer(state);
        game->AddTimerHost();
        m_refreshes = MessageMgr::Listen(MessageKeys::RefreshEndlessNum, [this] { ++refreshes; });
    }
    PlayerData& Player() { return PlayerDataHolder::Get(); }
    static std::string TextOf(const eng::Ref<eng::Text>& t) { return t ? t->GetText() : "<none>"; }
    static bool Shows(UIPage* p) { return p && p->IsShowing(); }
    // An empty reference counts as not shown, so a false result covers both a hidden object and an
    // absent one. Only a true result proves that the object exists.
    static bool Shown(const eng::Ref<eng::GameObject>& o) { return o && o->ActiveSelf(); }
    template <class W>
    static bool Shown(const eng::Ref<W>& w) {
        // A reference to a GameObject matches both overloads and the non-template one wins, so
        // this one serves the widgets, whose active state sits on their GameObject.
        return w && w->GetGameObject().ActiveSelf();
    }
    static bool On(const eng::Ref<eng::Button>& b) { return Shown(b) && b->Interactable(); }
    static bool MainShows() { return Shows(UIPageMgr::Find("UIGameMain")); }

    int refreshes = 0;

private:
    // Declared after `refreshes` because members are destroyed in reverse order: the subscription
    // goes before the counter its callback writes to.
    Subscription m_refreshes;
};

class TicketPageTest : public EndlessPagesTest {
protected:
    UIGetTicket* Open(int diamonds, int held) {
        // Both balances are set before the page is shown, so it opens on the values of the case.
        Player().iOwnDiamond = diamonds;
        Player().iCurEndlessNum = held;
        TipsMgr::Instance().IsPlayTween = false;
        auto* page = UIPageMgr::ShowPage<UIGetTicket>();
        game->Step(1);
        return page;
    }
};

TEST_F(TicketPageTest, TheMainPagesWayInOpensThePageWithThePriceOnItsDiamondButton) {
    Player().iCurEndlessNum = 0;
    GarageLinks::OpenPage("UIGetTicket");  // what the Endless button does without a ticket
    game->Step(1);
    auto* page = UIPageMgr::Get<UIGetTicket>();
    ASSERT_TRUE(Shows(page));
    EXPECT_EQ(page->consumeDiamondNum, 10);  // "endlessTichetPrice"
    EXPECT_EQ(TextOf(page->m_DiamondText), "10");
    page->m_CloseBtn->Press();
    EXPECT_FALSE(Shows(page));
    // Closing without buying gives no ticket.
    EXPECT_EQ(Player().iCurEndlessNum, 0);
}

TEST_F(TicketPageTest, ADiamondBuySpendsThePriceAndClosesEvenAtTheCapButNotWithTooFewDiamonds) {
    struct Case {
        int diamonds, held, diamondsAfter, ticketsAfter;
        bool closes;
        const char* tip;
    };
    for (const Case& c : {Case{10, 0, 0, 1, true, "BuySucessed"}, Case{25, 3, 15, 3, true, "BuySucessed"},
                          Case{9, 0, 9, 0, false, "DiamondUnEnoug"}}) {
        SCOPED_TRACE(std::to_string(c.diamonds) + " with " + std::to_string(c.held));
        UIGetTicket* page = Open(c.diamonds, c.held);
        // Reset after the page has opened, so that only messages sent by the press are counted.
        refreshes = 0;
        page->m_DiamondBtn->Press();
        EXPECT_EQ(Player().iOwnDiamond, c.diamondsAfter);
        EXPECT_EQ(Player().iCurEndlessNum, c.ticketsAfter);
        EXPECT_EQ(Shows(page), !c.closes);
        // A successful buy sends one refresh even at the cap, where the ticket count itself does
        // not change.
        EXPECT_EQ(refreshes, c.closes ? 1 : 0);
        EXPECT_EQ(TipsMgr::Instance().list.key, c.tip);
        // A refused buy leaves the page open, so it is closed here before the next case opens it
        // with other balances.
        UIPageMgr::ClosePage<UIGetTicket>();
    }
}

TEST_F(TicketPageTest, AWatchedVideoAddsATicketAndClosesAFailedOneIsLoggedAndKeepsThePage) {
    UIGetTicket* page = Open(0, 0);
    // The capture must exist before the click, since the request fails inside that call.
    eng::LogCapture log;
    page->OnVideoClick();  // no ad road here: the request fails at once
    EXPECT_TRUE(log.Contains("播放购买无尽次数视频失败"));
    EXPECT_TRUE(Shows(page));
    EXPECT_EQ(Player().iCurEndlessNum, 0);
    // The result is handed to the page directly, in place of an ad's callback. The failure before
    // it must not have used up the page.
    page->OnVideoResult(true);
    EXPECT_EQ(Player().iCurEndlessNum, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(Shows(page));
}

class EndlessEndTest : public EndlessPagesTest {
protected:
    // A run of `distance` that collected the gain, with the endless bonus, after a best of `best`.
    UIEndlessEndFight* Show(float distance, float best, float bonus = 0) {
        // The bonus answers for attribute type 3 alone, so asking for another type would leave the
        // coins unraised. It is captured by value because the function stays in the shared links
        // after Show returns.
        GarageLinks::Links().getAttBonus = [bonus](int type) { return type == 3 ? bonus : 0.0f; };
        Player().SetiMaxEndlessDistance(best);
        RaceMgr::Inst()->StartNormal();
        RaceCarMgr::Instance().CreatePlayerCar(false);
        // The distance is set on the car instead of being driven, so the car has to be created
        // first. Distance and best are both in place before the page opens and compares them.
        RaceCarMgr::Instance().GetCurCar()->ResetRunDis(distance);
        RaceMgr::Inst()->Stop();
        auto* page = UIPageMgr::ShowPage<UIEndlessEndFight>();
        game->Step(1);
        return page;
    }
    // Called before Show, so the gain has to survive the start and stop of the race there.
    void Collect(int coins, int diamonds, int cards) {
        SceneObjMgr::Instance().AddCoin(Decimal(coins));
        SceneObjMgr::Instance().AddDiamond(diamonds);
        SceneObjMgr::Instance().AddAdCoin(cards);
    }
    // All three amounts must be zero, because whatever is left over would be paid by the next end
    // page.
    bool GainCleared() {
        const RaceGainCache gain = SceneObjMgr::Instance().GetGain();
        return gain.Coin == Decimal(0) && gain.Diamond == 0 && gain.AdCoin == 0;
    }
};

TEST_F(EndlessEndTest, ARunThatCollectedNothingOffersOnlyOkAndStillUsesATicket) {
    for (int held : {2, 0}) {
        SCOPED_TRACE(held);
        Player().iCurEndlessNum = held;
        UIEndlessEndFight* page = Show(120, 800);
        // The ticket is used when the page opens, before a button is pressed: 2 becomes 1, while 0
        // stays 0 and does not go negative.
        EXPECT_EQ(Player().iCurEndlessNum, held > 0 ? held - 1 : 0);
        EXPECT_TRUE(On(page->m_OkButton));
        EXPECT_FALSE(Shown(page->m_GetButton));
        EXPECT_FALSE(Shown(page->m_VideoButton));
        EXPECT_EQ(TextOf(page->m_OkBtnText), "OK");
        page->m_OkButton->Press();
        EXPECT_FALSE(Shows(page));
        EXPECT_TRUE(MainShows());
    }
}

TEST_F(EndlessEndTest, OnlyARunLongerThanTheBestIsARecordAndIsStored) {
    struct Case {
        float distance, best;
        bool record;
        const char* length;
    };
    // The comparison is strict, so 800 against 800 is no record. The shown length drops the
    // fraction, 700.9 giving "700m", and 0.5 against 0 is a record although it reads "0m".
    for (const Case& c : {Case{812.345f, 800, true, "812m"}, Case{700.9f, 800, false, "700m"},
                          Case{800, 800, false, "800m"}, Case{0.5f, 0, true, "0m"}}) {
        SCOPED_TRACE(c.distance);
        // The call log keeps growing across the cases, so its size is noted to tell a new unlock
        // check from an older one.
        const size_t checks = GarageLinks::Calls().size();
        UIEndlessEndFight* page = Show(c.distance, c.best);
        EXPECT_EQ(TextOf(page->m_TitleText), c.record ? "New Record!" : "Run Over");
        EXPECT_EQ(TextOf(page->m_LengthText), c.length);
        EXPECT_EQ(Shown(page->m_historyIconTrans), c.record);
        EXPECT_EQ(Shown(page->m_GetNewCarText), !c.record);
        // The stored best keeps the fraction that the text drops: 812.345, not 812.
        EXPECT_FLOAT_EQ(Player().iMaxEndlessDistance(), c.record ? c.distance : c.best);
        // The size is compared first, so back() is not reached on an empty log. rfind with
        // position 0 tests whether the entry starts with the given words.
        const bool checked = GarageLinks::Calls().size() > checks &&
                             GarageLinks::Calls().back().rfind("CheckUnlock EndlessDistance", 0) == 0;
        EXPECT_EQ(checked, c.record);
        UIPageMgr::ClosePage<UIEndlessEndFight>();
    }
}

TEST_F(EndlessEndTest, GetPaysTheRaisedCoinsTheDiamondsAndTheCardsOnceAndClearsTheGain) {
    Collect(1000, 3, 2);
    UIEndlessEndFight* page = Show(300, 800, 0.5f);
    EXPECT_TRUE(Shown(page->m_AssistantImageObj));
    // 1000 coins raised by 0.5 make 1500. The bonus touches coins only: the 3 diamonds and 2 cards
    // are paid as collected.
    EXPECT_EQ(page->coin, Decimal(1500));
    EXPECT_EQ(TextOf(page->m_DBFNunsText), "2");
    EXPECT_FALSE(Shown(page->m_OkButton));
    const Decimal money = Player().nOwnMoney;
    const int diamonds = Player().iOwnDiamond, cards = Player().iAdCoin;
    page->m_GetButton->Press();
    // The press has already paid, so neither a second click nor a late video result may add to the
    // balances.
    page->OnGetClick();
    page->OnVideoResult(true);
    EXPECT_EQ(Player().nOwnMoney, money + Decimal(1500));
    EXPECT_EQ(Player().iOwnDiamond, diamonds + 3);
    EXPECT_EQ(Player().iAdCoin, cards + 2);
    EXPECT_TRUE(GainCleared());
    EXPECT_FALSE(Shows(page));
    EXPECT_TRUE(MainShows());
}

TEST_F(EndlessEndTest, TheVideoPaysDoubleOnceAndAFailedOneGivesTheButtonsBack) {
    Collect(1000, 3, 2);
    UIEndlessEndFight* page = Show(300, 800, 0.5f);
    const Decimal money = Player().nOwnMoney;
    const int diamonds = Player().iOwnDiamond, cards = Player().iAdCoin;
    eng::LogCapture log;
    page->OnVideoClick();  // no ad road here: the request fails at once
    EXPECT_TRUE(log.Contains("播放购买无尽次数视频失败"));
    EXPECT_TRUE(On(page->m_GetButton));
    EXPECT_TRUE(On(page->m_VideoButton));
    EXPECT_TRUE(Shows(page));

    ASSERT_TRUE(page->reward.TapVideo());  // a request that is still out
    // While the video request is out, Get must do nothing. If it paid here, the coins would rise
    // by the single 1500 and the doubled payout would be lost.
    page->OnGetClick();
    page->OnVideoResult(true);
    // The first result has paid and closed the gain, so a repeated result and a late Get change
    // nothing.
    page->OnVideoResult(true);
    page->OnGetClick();
    // Doubling comes on top of the bonus: 1000 becomes 1500, then 3000. Diamonds go from 3 to 6
    // and cards from 2 to 4.
    EXPECT_EQ(Player().nOwnMoney, money + Decimal(3000));
    EXPECT_EQ(Player().iOwnDiamond, diamonds + 6);
    EXPECT_EQ(Player().iAdCoin, cards + 4);
    EXPECT_TRUE(GainCleared());
    EXPECT_FALSE(Shows(page));
}

TEST_F(EndlessEndTest, WhatAStageRaceCollectedIsPaidByTheNextEndlessPageWithoutTheBonusWhenThereIsNone) {
    Collect(40, 0, 0);  // left over from an earlier race
    UIEndlessEndFight* page = Show(50, 800);
    // With a bonus of 0 the assistant image stays hidden and the 40 coins are paid unraised.
    EXPECT_FALSE(Shown(page->m_AssistantImageObj));
    EXPECT_EQ(page->coin, Decimal(40));
    EXPECT_TRUE(On(page->m_GetButton));
    const Decimal money = Player().nOwnMoney;
    page->OnGetClick();
    EXPECT_EQ(Player().nOwnMoney, money + Decimal(40));
}

}  // namespace
