// The seven-day sign-in in the real game against the stand-in game server on loopback, opened
// through the garage's page link by its name as the side menu opens it: day 1 signs and pays,
// the next run of the same day is told by the server that today is signed, the eighth sign wraps
// to day 1, the double pays the row's multiple_reward after a video, an abandoned video, a
// refused (403) or a non-success reply give the buttons back with "SignInDefeated", and a run
// offline only says "NotNetwork". Also the table of fewer than seven days.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "foundation/MessageMgr.h"
#include "foundation/SaveTool.h"
#include "garage/model/GarageLinks.h"
#include "platform/DesktopMediation.h"
#include "progression/signin/UISignIn.h"
#include "services/AdSdks.h"
#include "services/RequestSigner.h"
#include "services/ServerMgr.h"
#include "services/ServerSettings.h"
#include "services/SignInState.h"
#include "services/ThirdPartNotifacation.h"
#include "tests/common/EditedAssets.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "ui/TipsMgr.h"
#include "ui/UIPageMgr.h"

namespace {

constexpr const char* kSign = "*/UISignIn/Content/signInButton";
constexpr const char* kDouble = "*/UISignIn/Content/doubleButton";

bool LoggedIn() {
    return ServerMgr::GetInstance().LoginData.has_value();
}

bool Active(const eng::Ref<eng::GameObject>& go) {
    return go && go->ActiveInHierarchy();
}

bool ActiveButton(const eng::Ref<eng::Button>& b) {
    return b && b->GetGameObject().ActiveInHierarchy();
}

bool Clickable(const eng::Ref<eng::Button>& b) {
    return b && b->IsInteractable();
}

class SignInGameTest : public ::testing::Test {
protected:
    TempDataFolder folder;

    // Boots a player past the tutorial with `days` signed in the cycle, logged in.
    static void BootLoggedIn(GameHarness& game, int days, const std::vector<std::string>& overrides = {}) {
        game.SavePlayerPastTutorial([days](PlayerData& p) { p.signInDays = days; });
        ASSERT_TRUE(game.BootToMainPage(overrides));
        ASSERT_TRUE(game.StepUntil(LoggedIn, 20)) << "no login reply";
    }
    // Opens the page as the side menu does, through the garage's page link by its name.
    static UISignIn* Open(GameHarness& game) {
        GarageLinks::OpenPage("UISignIn");
        game.StepSeconds(0.4);  // the show pop
        UISignIn* page = UIPageMgr::Get<UISignIn>();
        EXPECT_TRUE(page && page->IsShowing());
        return page;
    }
    static std::vector<int> Flags(UISignIn* page, bool current) {
        std::vector<int> out;
        for (const auto& item : page->items) {
            const eng::Ref<eng::GameObject>& mark = current ? item->curDay : item->signedInFlag;
            if (Active(mark)) out.push_back(item->day);
        }
        return out;
    }
    static plat::DesktopMediation& Mediation() {
        return dynamic_cast<plat::DesktopMediation&>(*AdSdks::Get().mediation);
    }
    // Lets the tip shown finish (a tip asked while one plays is not shown).
    static void TipOver(GameHarness& game) {
        EXPECT_TRUE(game.StepUntil([] { return !TipsMgr::Instance().IsPlayTween; }, 5));
        TipsMgr::Instance().list.key.clear();
    }
    // Waits for the pending sign to end (granted or given back).
    static bool Settled(GameHarness& game, UISignIn* page) {
        return game.StepUntil([page] { return !page->isPending; }, 20);
    }
};

}  // namespace

TEST_F(SignInGameTest, DayOneSignsAndPaysOnceAndTheNextRunOfTheSameDayOffersNothing) {
    eng::LogCapture log;
    {
        GameHarness game;
        BootLoggedIn(game, 0);
        int redPoints = 0;
        Subscription red = MessageMgr::Listen(MessageKeys::RefreshLoginRedPoint, [&] { ++redPoints; });
        EXPECT_FALSE(SignInState::Instance().IsSignIn);
        UISignIn* page = Open(game);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->items.size(), 7u);
        EXPECT_EQ(Flags(page, true), std::vector<int>{1});
        EXPECT_TRUE(Flags(page, false).empty());
        EXPECT_TRUE(ActiveButton(page->signInButton));
        EXPECT_TRUE(ActiveButton(page->doubleButton));
        EXPECT_FALSE(Active(page->m_ReceivedText));
        const int diamonds = PlayerDataHolder::Get().iOwnDiamond;

        ASSERT_TRUE(game.Drive().Tap(kSign));
        EXPECT_FALSE(Clickable(page->signInButton));  // while the request is out
        ASSERT_TRUE(Settled(game, page));
        // Day 1 of the packaged table: 10 diamonds.
        EXPECT_TRUE(SignInState::Instance().IsSignIn);
        EXPECT_EQ(PlayerDataHolder::Get().signInDays, 1);
        EXPECT_EQ(PlayerDataHolder::Get().iOwnDiamond, diamonds + 10);
        EXPECT_EQ(redPoints, 1);
        // The car models' unlock check of the sign-in days, through the slot they fill.
        const auto& calls = GarageLinks::Calls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "CheckUnlock SignInDays 1"), calls.end());
        EXPECT_EQ(Flags(page, false), std::vector<int>{1});
        EXPECT_TRUE(Flags(page, true).empty());
        EXPECT_FALSE(ActiveButton(page->signInButton));
        EXPECT_TRUE(Active(page->m_ReceivedText) && Active(page->m_ReceivedText1));
        EXPECT_TRUE(log.Contains("type=gt_activity"));
        EXPECT_TRUE(log.Contains("第1天签到"));
        EXPECT_TRUE(log.Contains("签到翻倍奖励"));
        // The close button waits for the diamonds' flight.
        EXPECT_FALSE(Clickable(page->CloseBtn));
        ASSERT_TRUE(game.StepUntil([page] { return Clickable(page->CloseBtn); }, 5));
        ASSERT_TRUE(game.Drive().Tap("*/UISignIn/Content/CloseBtn"));
        game.Rt().SendQuit();
        ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    }
    // The same data folder (and the server's players in it), the same day: signed already.
    GameHarness again;
    ASSERT_TRUE(again.BootToMainPage());
    ASSERT_TRUE(again.StepUntil(LoggedIn, 20));
    EXPECT_TRUE(SignInState::Instance().IsSignIn);
    UISignIn* page = Open(again);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(PlayerDataHolder::Get().signInDays, 1);
    EXPECT_FALSE(ActiveButton(page->signInButton));
    EXPECT_FALSE(ActiveButton(page->doubleButton));
    EXPECT_TRUE(Active(page->m_ReceivedText));
    EXPECT_TRUE(Flags(page, true).empty());
    EXPECT_EQ(Flags(page, false), std::vector<int>{1});
}

TEST_F(SignInGameTest, TheEighthSignWrapsToDayOne) {
    GameHarness game;
    BootLoggedIn(game, 7);
    UISignIn* page = Open(game);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(PlayerDataHolder::Get().signInDays, 0);  // a new cycle: every flag cleared
    EXPECT_TRUE(Flags(page, false).empty());
    EXPECT_EQ(Flags(page, true), std::vector<int>{1});
    const int diamonds = PlayerDataHolder::Get().iOwnDiamond;
    ASSERT_TRUE(game.Drive().Tap(kSign));
    ASSERT_TRUE(Settled(game, page));
    EXPECT_EQ(PlayerDataHolder::Get().signInDays, 1);
    EXPECT_EQ(PlayerDataHolder::Get().iOwnDiamond, diamonds + 10);
}

TEST_F(SignInGameTest, TheDoublePaysTheMultipleRewardAfterAVideoAndAnAbandonedVideoGivesTheButtonsBack) {
    GameHarness game;
    BootLoggedIn(game, 1, {"ads.videoSeconds=1"});  // day 2: 20000 coins, 40000 doubled
    UISignIn* page = Open(game);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Flags(page, true), std::vector<int>{2});
    const Decimal coins = PlayerDataHolder::Get().nOwnMoney;

    // Closed before its bar is full: no sign, the buttons back with the tip.
    ASSERT_TRUE(game.Drive().Tap(kDouble));
    ASSERT_TRUE(game.StepUntil([] { return Mediation().OverlayShown(); }, 2));
    EXPECT_FALSE(Clickable(page->signInButton));
    EXPECT_FALSE(Clickable(page->doubleButton));
    ASSERT_TRUE(game.Drive().Tap("AdOverlay/Panel/CloseBtn"));
    ASSERT_TRUE(Settled(game, page));
    EXPECT_EQ(TipsMgr::Instance().list.key, "SignInDefeated");
    EXPECT_TRUE(Clickable(page->signInButton));
    EXPECT_FALSE(SignInState::Instance().IsSignIn);
    EXPECT_EQ(PlayerDataHolder::Get().signInDays, 1);
    TipOver(game);
    game.StepSeconds(1);  // the next video loads

    // Watched to the end: day 2 doubled.
    ASSERT_TRUE(game.Drive().Tap(kDouble));
    ASSERT_TRUE(game.StepUntil([] { return Mediation().OverlayShown(); }, 2));
    game.StepSeconds(1.3);
    ASSERT_TRUE(game.Drive().Tap("AdOverlay/Panel/CloseBtn"));
    ASSERT_TRUE(game.StepUntil([] { return SignInState::Instance().IsSignIn; }, 20));
    EXPECT_EQ(PlayerDataHolder::Get().signInDays, 2);
    EXPECT_EQ(PlayerDataHolder::Get().nOwnMoney, coins + Decimal(40000));
    EXPECT_EQ(Flags(page, false), (std::vector<int>{1, 2}));
}

TEST_F(SignInGameTest, ARefusedRequestAndAReplyWithoutSuccessGiveTheButtonsBackAndPayNothing) {
    GameHarness game;
    BootLoggedIn(game, 3);
    UISignIn* page = Open(game);
    ASSERT_NE(page, nullptr);
    const Decimal coins = PlayerDataHolder::Get().nOwnMoney;
    const int diamonds = PlayerDataHolder::Get().iOwnDiamond;
    auto unchanged = [&] {
        EXPECT_EQ(TipsMgr::Instance().list.key, "SignInDefeated");
        EXPECT_TRUE(Clickable(page->signInButton));
        EXPECT_TRUE(Clickable(page->doubleButton));
        EXPECT_TRUE(ActiveButton(page->signInButton));
        EXPECT_FALSE(SignInState::Instance().IsSignIn);
        EXPECT_EQ(PlayerDataHolder::Get().signInDays, 3);
        EXPECT_EQ(PlayerDataHolder::Get().nOwnMoney, coins);
        EXPECT_EQ(PlayerDataHolder::Get().iOwnDiamond, diamonds);
    };

    // Signed with another key: the server answers 403, the error callback runs.
    const ServerSettings kept = ServerSettings::Current();
    ServerSettings wrong = kept;
    wrong.signKey = "Zz3dEf6hIj9kLm2nOp5qRs8tUv1wXy4A";
    ServerSettings::SetCurrent(wrong);
    eng::LogCapture log;
    ASSERT_TRUE(game.Drive().Tap(kSign));
    ASSERT_TRUE(Settled(game, page));
    EXPECT_TRUE(log.Contains("sign-in: the request failed"));
    unchanged();
    ServerSettings::SetCurrent(kept);

    // Today signed on the server behind the page's back: its "repeat" reply grants nothing.
    bool done = false;
    ThirdPartNotifacation::ReportTurnSign(true, [&](const std::string&) { done = true; });
    ASSERT_TRUE(game.StepUntil([&] { return done; }, 20));
    // The page's request a second later: the same request within one second is a replay the
    // server refuses.
    const double later =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() + 1;
    RequestSigner::SetClock([later] { return later; });
    TipOver(game);
    ASSERT_TRUE(game.Drive().Tap(kSign));
    ASSERT_TRUE(Settled(game, page));
    EXPECT_TRUE(log.Contains("sign-in: the server did not sign"));
    EXPECT_TRUE(log.Contains("repeat"));
    unchanged();
}

TEST_F(SignInGameTest, OfflineTheSignOnlySaysNotNetwork) {
    GameHarness game;
    game.SavePlayerPastTutorial();
    ASSERT_TRUE(game.BootToMainPage({"net.offline=true"}));
    game.StepSeconds(1);
    UISignIn* page = Open(game);
    ASSERT_NE(page, nullptr);
    const int diamonds = PlayerDataHolder::Get().iOwnDiamond;
    for (const char* button : {kSign, kDouble}) {
        TipOver(game);
        ASSERT_TRUE(game.Drive().Tap(button));
        game.StepSeconds(0.5);
        EXPECT_EQ(TipsMgr::Instance().list.key, "NotNetwork") << button;
        EXPECT_FALSE(page->isPending);
        EXPECT_TRUE(Clickable(page->signInButton));
    }
    EXPECT_FALSE(SignInState::Instance().IsSignIn);
    EXPECT_EQ(PlayerDataHolder::Get().signInDays, 0);
    EXPECT_EQ(PlayerDataHolder::Get().iOwnDiamond, diamonds);
}

TEST_F(SignInGameTest, CellsWithoutARowHideAndATableWithoutRowsRefusesTheSign) {
    struct Case {
        const char* name;
        int rows;  // rows of the packaged table kept
        std::vector<int> cells;
    };
    // No day first: the second case signs on the same server.
    const Case cases[] = {{"no day", 0, {}}, {"three days", 3, {1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        auto assets = std::make_shared<EditedAssets>();
        std::string text = assets->PackagedTable("daysLogin");
        std::size_t end = 0;
        for (int line = 0; line <= c.rows; ++line) end = text.find('\n', end) + 1;
        assets->Replace("Data/daysLogin.txt", text.substr(0, end));
        eng::Resources::SetStore(assets);
        eng::LogCapture log;
        BootLoggedIn(game, 0);
        UISignIn* page = Open(game);
        ASSERT_NE(page, nullptr);
        std::vector<int> shown;
        for (const auto& item : page->items)
            if (item->GetGameObject().ActiveSelf()) shown.push_back(item->day);
        EXPECT_EQ(shown, c.cells);
        ASSERT_TRUE(game.Drive().Tap(kSign));
        game.StepSeconds(0.5);
        if (c.rows == 0) {
            EXPECT_TRUE(log.Contains("sign-in refused: the table \"daysLogin\" has no rows"));
            EXPECT_FALSE(page->isPending);
            continue;
        }
        ASSERT_TRUE(Settled(game, page));
        EXPECT_EQ(PlayerDataHolder::Get().signInDays, 1);
    }
}
