// A new player's session in the real game, from a fresh data folder with the stand-in servers on
// loopback: the tutorial played through its input, then the sign-in page opened from the side
// menu and day 1 signed, then cars bought and merged until the player level rises and its reward
// page is collected. A second run on the same data folder the same (UTC) day is told by the server
// that today is signed. Pictures of both pages at 540 x 960 go to the test output folder
// "signin_shots".
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/PlayerDataHolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/SaveTool.h"
#include "garage/main/UIGameMain.h"
#include "garage/main/UINewCar.h"
#include "garage/model/GunItem.h"
#include "garage/model/MergeCarMgr.h"
#include "garage/rewards/UIOfflineMoney.h"
#include "progression/levelup/UILevelUp.h"
#include "progression/signin/UISignIn.h"
#include "services/ServerMgr.h"
#include "services/SignInState.h"
#include "tests/common/GameHarness.h"
#include "tests/common/SideMenuTaps.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "tests/common/TutorialRun.h"
#include "ui/UIPageMgr.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

bool Shows(const UIPage* page) {
    return page && page->IsShowing() && !page->IsHiding();
}

bool LoggedIn() {
    return ServerMgr::GetInstance().LoginData.has_value();
}

// The stand-in server's day: whole UTC days since 1970.
long long UtcDay() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() / 86400;
}

std::string Shot(const std::string& name) {
    return (TestOutputDir("signin_shots") / name).string();
}

// The side menu's tab, then its sign-in entry, as a player taps them.
UISignIn* OpenSignIn(GameHarness& game) {
    if (!TapSideMenuEntry(game, "LoginBtn")) return nullptr;
    game.StepSeconds(0.5);
    return UIPageMgr::Get<UISignIn>();
}

// Collects the new-car popup when it shows (the tutorial's merge makes the first new car).
bool CollectNewCar(GameHarness& game) {
    if (!Shows(UIPageMgr::Get<UINewCar>())) return false;
    game.Drive().Tap("*/UINewCar/Content/group_v/getButton");
    game.StepSeconds(0.6);
    return true;
}

// One player move in the garage: collects a new-car popup, else drags a car onto an equal one,
// else buys a car.
void MergeOrBuy(GameHarness& game) {
    if (CollectNewCar(game)) return;
    eng::test::Harness& drive = game.Drive();
    const std::vector<GunItem*>& slots = UIGameMain::Instance()->m_MergeCarMgr->GetItems();
    for (std::size_t a = 0; a < slots.size(); ++a)
        for (std::size_t b = a + 1; b < slots.size(); ++b)
            if (slots[a]->GetCarId() > 0 && slots[a]->GetCarId() == slots[b]->GetCarId()) {
                drive.Drag("*/gunsNode/" + std::to_string(a) + "/gun_Icon",
                           "*/gunsNode/" + std::to_string(b) + "/gun_Icon", 0.5);
                game.StepSeconds(1.0);
                return;
            }
    drive.Tap("*/btns/btnOneKeyBuy");
    game.StepSeconds(0.6);
}

}  // namespace

TEST(DailyRewardsSessionTest, ANewPlayerSignsInOnceADayAndCollectsALevelRise) {
    TempDataFolder folder;
    long long signedOn = 0;
    {
        GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), kWidth, kHeight);
        ASSERT_TRUE(game.BootToMainPage());
        std::string failure;
        ASSERT_TRUE(PlayTheTutorialThrough(game, failure)) << failure;
        ASSERT_TRUE(game.StepUntil(LoggedIn, 20));
        game.StepSeconds(1);
        EXPECT_TRUE(CollectNewCar(game));  // car 2, made by the tutorial's merge

        // The sign-in page from the side menu.
        UISignIn* signIn = OpenSignIn(game);
        ASSERT_TRUE(Shows(signIn));
        ASSERT_TRUE(game.Drive().Screenshot(Shot("signin_day1.png")));
        const int diamonds = PlayerDataHolder::Get().iOwnDiamond;
        ASSERT_TRUE(game.Drive().Tap("*/UISignIn/Content/signInButton"));
        ASSERT_TRUE(game.StepUntil([] { return SignInState::Instance().IsSignIn; }, 20));
        signedOn = UtcDay();
        EXPECT_EQ(PlayerDataHolder::Get().signInDays, 1);
        EXPECT_EQ(PlayerDataHolder::Get().iOwnDiamond, diamonds + 10);
        ASSERT_TRUE(game.StepUntil([&] { return signIn->CloseBtn->IsInteractable(); }, 5));
        game.StepSeconds(0.5);
        ASSERT_TRUE(game.Drive().Screenshot(Shot("signin_signed.png")));
        ASSERT_TRUE(game.Drive().Tap("*/UISignIn/Content/CloseBtn"));
        game.StepSeconds(0.6);

        // Merges until the level rises; its page pays the level's rewards once.
        const int level = PlayerDataHolder::Get().iPlayerLv();
        const Decimal coinsBefore = PlayerDataHolder::Get().nOwnMoney;
        for (int move = 0; move < 40 && !Shows(UIPageMgr::Get<UILevelUp>()); ++move) MergeOrBuy(game);
        UILevelUp* levelUp = UIPageMgr::Get<UILevelUp>();
        ASSERT_TRUE(Shows(levelUp)) << "no level rise after 40 moves";
        EXPECT_EQ(PlayerDataHolder::Get().iPlayerLv(), level + 1);
        EXPECT_EQ(levelUp->_LvText->GetText(), std::to_string(level + 1));
        game.StepSeconds(0.5);
        ASSERT_TRUE(game.Drive().Screenshot(Shot("levelup.png")));
        const Decimal coins = PlayerDataHolder::Get().nOwnMoney;
        const int diamondsNow = PlayerDataHolder::Get().iOwnDiamond;
        ASSERT_TRUE(game.Drive().Tap("*/UILevelUp/Content/group_v/CloseBtn"));
        game.StepSeconds(0.6);
        EXPECT_FALSE(levelUp->IsShowing());
        EXPECT_EQ(PlayerDataHolder::Get().nOwnMoney, coins + levelUp->rewardMoney);
        EXPECT_EQ(PlayerDataHolder::Get().iOwnDiamond, diamondsNow + levelUp->rewardDiamond);
        EXPECT_NE(coinsBefore, PlayerDataHolder::Get().nOwnMoney);
        game.Rt().SendQuit();
        ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    }
    // The same data folder again: the server remembers today's sign.
    GameHarness again(eng::DateTime(2026, 3, 1, 12, 0, 0), kWidth, kHeight);
    ASSERT_TRUE(again.BootToMainPage());
    ASSERT_TRUE(again.StepUntil(LoggedIn, 20));
    // Two hours away: the offline earnings come first.
    ASSERT_TRUE(again.StepUntil([] { return Shows(UIPageMgr::Get<UIOfflineMoney>()); }, 5));
    again.StepSeconds(0.5);  // its pop
    ASSERT_TRUE(again.Drive().Tap("*/UIOfflineMoney/ClosBtn"));
    again.StepSeconds(0.6);
    EXPECT_FALSE(UIPageMgr::Get<UIOfflineMoney>()->IsShowing());
    UISignIn* signIn = OpenSignIn(again);
    ASSERT_TRUE(Shows(signIn));
    EXPECT_EQ(PlayerDataHolder::Get().signInDays, 1);
    if (UtcDay() != signedOn) GTEST_SKIP() << "the UTC day changed between the two runs";
    EXPECT_TRUE(SignInState::Instance().IsSignIn);
    EXPECT_FALSE(signIn->signInButton->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(again.Drive().Input().FindObject("*/UISignIn/Content/signInButton"),
              nullptr);  // nothing to tap
    ASSERT_TRUE(again.Drive().Screenshot(Shot("signin_next_run.png")));
}
