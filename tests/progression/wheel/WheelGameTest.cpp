// The prize wheel in the real game at 540x960: the main page's wheel button opens it, a free spin
// for a video on the desktop stand-in and a spin for diamonds each turn onto a prize that the prize
// page pays, the odds page lists the odds, and closing shows the toast. A quit 0.5 s into a diamond
// spin still pays it (the save holds the price and the prize), and the free spins recover for the
// time away, at the start and across a pause. Pictures go to the test output folder "wheel_shots".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/ConfigMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "foundation/SaveTool.h"
#include "frontend/OffscreenView.h"
#include "garage/main/UIGameMain.h"
#include "garage/main/UINewCar.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/GunItem.h"
#include "garage/model/MergeCarMgr.h"
#include "garage/rewards/UIOfflineMoney.h"
#include "garage/rewards/UIScreenHint.h"
#include "progression/levelup/UILevelUp.h"
#include "progression/wheel/UIWheelInfo.h"
#include "progression/wheel/UIWheelsurf.h"
#include "progression/wheel/UiSpinreward.h"
#include "tests/common/GameHarness.h"
#include "tests/common/SourceTree.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "tests/common/TextLayoutCheck.h"
#include "ui/UIPageMgr.h"

namespace {

bool Shows(const UIPage* p) {
    return p && p->IsShowing() && !p->IsHiding();
}

std::string Shot(const std::string& name) {
    return (TestOutputDir("wheel_shots") / (name + ".png")).string();
}

// A player past the tutorial at the level that shows the wheel button.
void SaveWheelPlayer(GameHarness& game, int diamonds) {
    game.SavePlayerPastTutorial([diamonds](PlayerData& p) {
        p.SetiPlayerLv(3);
        p.iOwnDiamond = diamonds;
        p.curItemCarId[0] = 3;
        p.curItemCarId[1] = 2;
    });
}

// Boots that player and opens the wheel by the main page's button; null when it did not open.
// `mainShot`: a picture of the main page first.
UIWheelsurf* BootAndOpenWheel(GameHarness& game, int diamonds, const std::string& mainShot = {}) {
    SaveWheelPlayer(game, diamonds);
    if (!game.BootToMainPage()) return nullptr;
    game.StepSeconds(0.5);
    if (!mainShot.empty() && !game.Drive().Screenshot(Shot(mainShot)))
        ADD_FAILURE() << "no picture " << mainShot;
    if (!game.Drive().Tap("*/rightTopNode/SpinBtn")) return nullptr;
    game.StepSeconds(0.6);
    auto* wheel = UIPageMgr::Get<UIWheelsurf>();
    return Shows(wheel) ? wheel : nullptr;
}

// Closes the offline earnings page a boot may open, so the taps reach the main page.
void CloseOffline(GameHarness& game) {
    if (Shows(UIPageMgr::Get<UIOfflineMoney>())) {
        UIPageMgr::ClosePage<UIOfflineMoney>();
        game.StepSeconds(0.5);
    }
}

}  // namespace

TEST(WheelGameTest, APlayerSpinsForFreeAndForDiamondsAndEachPrizeIsPaid) {
    TempDataFolder folder;
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    UIWheelsurf* wheel = BootAndOpenWheel(game, 30, "main_page");
    ASSERT_NE(wheel, nullptr);
    PlayerData& p = PlayerDataHolder::Get();
    ASSERT_EQ(p.SpinRewardNum, 3);
    EXPECT_TRUE(game.Drive().Screenshot(Shot("wheel")));

    // A free spin: one video on the desktop stand-in.
    ASSERT_TRUE(game.Drive().Tap("*/UIWheelsurf/Content/Button2"));
    game.StepSeconds(3.5);  // the stand-in's video bar fills, then it is closed
    ASSERT_TRUE(game.Drive().Tap("AdOverlay/Panel/CloseBtn"));
    ASSERT_TRUE(game.StepUntil([&] { return !wheel->m_IsComplete; }, 2));
    EXPECT_EQ(p.SpinRewardNum, 2);
    EXPECT_FLOAT_EQ(p.SpinFreeTime, 1800);
    game.StepSeconds(0.7);
    EXPECT_TRUE(game.Drive().Screenshot(Shot("wheel_turning")));
    ASSERT_TRUE(game.StepUntil([&] { return Shows(UIPageMgr::Get<UiSpinreward>()); }, 2));
    auto* reward = UIPageMgr::Get<UiSpinreward>();
    const int freePrize = wheel->rewardId;
    EXPECT_EQ(reward->paidPrize, freePrize);
    game.StepSeconds(0.5);
    EXPECT_TRUE(game.Drive().Screenshot(Shot("prize_free")));
    ASSERT_TRUE(game.Drive().Tap("*/UiSpinreward/Content/Button1"));
    game.StepSeconds(0.5);
    EXPECT_FALSE(Shows(reward));

    // A spin for diamonds.
    const int diamonds = p.iOwnDiamond;
    ASSERT_TRUE(game.Drive().Tap("*/UIWheelsurf/Content/Button1"));
    EXPECT_FALSE(wheel->m_IsComplete);
    EXPECT_EQ(p.iOwnDiamond, diamonds - 10);
    ASSERT_TRUE(game.StepUntil([&] { return Shows(reward); }, 2));
    game.StepSeconds(0.5);
    EXPECT_TRUE(game.Drive().Screenshot(Shot("prize_diamond")));
    ASSERT_TRUE(game.Drive().Tap("*/UiSpinreward/Content/CloseBtn"));
    game.StepSeconds(0.5);

    // The odds.
    ASSERT_TRUE(game.Drive().Tap("*/UIWheelsurf/Content/infoBtn"));
    game.StepSeconds(0.6);
    auto* info = UIPageMgr::Get<UIWheelInfo>();
    ASSERT_TRUE(Shows(info));
    EXPECT_EQ(info->rows.size(), 6u);
    EXPECT_TRUE(game.Drive().Screenshot(Shot("odds")));
    ASSERT_TRUE(game.Drive().Tap("*/UIWheelInfo/Content/CloseBtn"));
    game.StepSeconds(0.5);

    // Closing the wheel shows the last prize's toast; the red point stays while spins are left.
    ASSERT_TRUE(game.Drive().Tap("*/UIWheelsurf/Content/CloseBtn"));
    game.StepSeconds(0.6);
    EXPECT_FALSE(Shows(wheel));
    EXPECT_TRUE(Shows(UIPageMgr::Get<UIScreenHint>()));
    EXPECT_TRUE(game.Drive().Screenshot(Shot("toast")));
    eng::GameObject* red =
        UIGameMain::Instance()->gameObject->Find("rightTopNode/SpinBtn/spinRedPoint/spinRedPoint");
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->ActiveSelf());
    int gotAward = 0;
    for (const std::string& n : game.Sounds().PlayedNames()) gotAward += n == "GetAward";
    EXPECT_EQ(gotAward, 2);

    // A pause while the disc turns ends the turn and pays before the game saves.
    UIPageMgr::ClosePage<UIScreenHint>();
    ASSERT_TRUE(game.Drive().Tap("*/rightTopNode/SpinBtn"));
    game.StepSeconds(0.6);
    const int beforePaused = p.iOwnDiamond;
    ASSERT_TRUE(game.Drive().Tap("*/UIWheelsurf/Content/Button1"));
    game.StepSeconds(0.3);
    ASSERT_FALSE(wheel->m_IsComplete);
    game.Drive().Pause();
    EXPECT_TRUE(wheel->m_IsComplete);
    EXPECT_TRUE(Shows(UIPageMgr::Get<UiSpinreward>()));
    EXPECT_EQ(UIPageMgr::Get<UiSpinreward>()->paidPrize, wheel->rewardId);
    const HintCfg row = ConfigMgr::GetInstance().GetHintList().at(size_t(wheel->rewardId - 1));
    EXPECT_EQ(p.iOwnDiamond, beforePaused - 10 + (row.type == 5 ? row.num : 0));
    game.Drive().Resume();
}

TEST(WheelGameTest, AQuitHalfASecondIntoADiamondSpinPaysThePrizeAndTheSaveHoldsBoth) {
    TempDataFolder folder;
    int prize = 0, diamonds = 0;
    float money5 = 0, speed = 0;
    size_t waiting = 0;
    Decimal coins;
    {
        GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
        UIWheelsurf* wheel = BootAndOpenWheel(game, 40);
        ASSERT_NE(wheel, nullptr);
        PlayerData& p = PlayerDataHolder::Get();
        const Decimal coinsBefore = p.nOwnMoney;
        const float money5Before = p.Money5Time, speedBefore = p.SpeedUpTime();
        const size_t waitingBefore = p.CacheCarDataList ? p.CacheCarDataList->size() : 0;
        ASSERT_TRUE(game.Drive().Tap("*/UIWheelsurf/Content/Button1"));
        game.StepSeconds(0.5);
        ASSERT_FALSE(wheel->m_IsComplete);
        prize = wheel->rewardId;
        game.Rt().SendQuit();  // the player closes the game mid-turn
        ASSERT_TRUE(SaveTool::WaitForPendingSaves());
        EXPECT_TRUE(wheel->m_IsComplete);
        EXPECT_EQ(UIPageMgr::Get<UiSpinreward>()->paidPrize, prize);
        diamonds = p.iOwnDiamond;
        coins = p.nOwnMoney;
        money5 = p.Money5Time;
        speed = p.SpeedUpTime();
        waiting = p.CacheCarDataList ? p.CacheCarDataList->size() : 0;
        // The paid prize shows in the state by its kind (hint row = prize row of the same number).
        const HintCfg row = ConfigMgr::GetInstance().GetHintList().at(size_t(prize - 1));
        switch (row.type) {
            case 1:
                EXPECT_GT(coins, coinsBefore);
                break;
            case 2:
                EXPECT_EQ(waiting, waitingBefore + size_t(row.num));
                break;
            case 3:
                EXPECT_GT(speed, speedBefore);
                break;
            case 4:
                EXPECT_GT(money5, money5Before);
                break;
            case 5:
                EXPECT_EQ(diamonds, 40 - 10 + row.num);
                break;
            default:
                ADD_FAILURE() << "prize kind " << row.type;
        }
        if (row.type != 5) {
            EXPECT_EQ(diamonds, 30);
        }
    }
    GameHarness again(eng::DateTime(2026, 3, 1, 10, 0, 30));
    ASSERT_TRUE(again.BootToMainPage());
    const PlayerData& p = PlayerDataHolder::Get();
    EXPECT_EQ(p.iOwnDiamond, diamonds);  // the price and, for diamonds, the prize
    EXPECT_GE(p.nOwnMoney, coins);
    EXPECT_GE(p.Money5Time, money5 - 1);
    EXPECT_GE(p.SpeedUpTime(), speed - 1);
    EXPECT_EQ(p.CacheCarDataList ? p.CacheCarDataList->size() : 0, waiting);
}

TEST(WheelGameTest, FreeSpinsRecoverForTheTimeAwayAtTheStartAndAcrossAPauseCappedAtThree) {
    struct Case {
        const char* name;
        double away;
        int spins;
        float free;
    };
    // Stock 0 with a full interval to go: 2.5 intervals give two spins and half an interval.
    const Case cases[] = {{"2.5 intervals", 4500, 2, 900}, {"a day", 86400, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder folder;
        GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
        const eng::DateTime left = game.Clock().Now().AddSeconds(-c.away);
        game.SavePlayerPastTutorial([left](PlayerData& p) {
            p.SetiPlayerLv(3);
            p.SpinRewardNum = 0;
            p.SpinFreeTime = 1800;
            p.SetLastOffLineTime(left);
        });
        ASSERT_TRUE(game.BootToMainPage());
        PlayerData& p = PlayerDataHolder::Get();
        EXPECT_EQ(p.SpinRewardNum, c.spins);
        EXPECT_NEAR(p.SpinFreeTime, c.free, 2.0);
        CloseOffline(game);

        // The same time spent in the background, from an empty stock again.
        p.SpinRewardNum = 0;
        p.SpinFreeTime = 1800;
        game.Drive().Pause();
        game.StepSeconds(1.0);  // frames that still run (a minimised window) count down already
        game.Drive().AdvanceClock(c.away);
        game.Drive().Resume();
        game.Step();
        EXPECT_EQ(p.SpinRewardNum, c.spins);
        EXPECT_NEAR(p.SpinFreeTime, c.free, 2.0);
        eng::GameObject* red =
            UIGameMain::Instance()->gameObject->Find("rightTopNode/SpinBtn/spinRedPoint/spinRedPoint");
        ASSERT_NE(red, nullptr);
        EXPECT_TRUE(red->ActiveSelf());
    }
}

// A new player from a fresh data folder: the tutorial as its script plays it, then buying and
// merging cars on the main page until the player level opens the wheel button ("open_spin_level"
// 3), which opens the wheel; a free spin there is paid.
TEST(WheelGameTest, ANewPlayerFinishesTheTutorialLevelsUpByMergingAndSpinsTheWheel) {
    TempDataFolder folder;
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    const std::string script =
        WithTestOutputDir(testdata::ReadFile(std::filesystem::path(DRIFT_SOURCE_DIR) /
                                             "tests/game/scripts/stage_race_level1.txt"),
                          "/tmp/race_shots", "wheel_shots/new_player");
    ASSERT_FALSE(script.empty());
    game.Boot();
    EXPECT_EQ(game.Drive().PlayScript(script, "stage_race_level1.txt"), 0);
    PlayerData& p = PlayerDataHolder::Get();
    ASSERT_EQ(p.iGuideId, GuideId::Complete);
    eng::GameObject* spinButton = UIGameMain::Instance()->gameObject->Find("rightTopNode/SpinBtn");
    ASSERT_NE(spinButton, nullptr);
    EXPECT_FALSE(spinButton->ActiveSelf());  // level 1: no wheel yet

    // Buy, open the boxes and merge equal cars, as a player does, until level 3.
    MergeCarMgr& grid = *UIGameMain::Instance()->m_MergeCarMgr;
    auto slotPath = [](size_t i) { return "*/gunsNode/" + std::to_string(i); };
    auto collectLevelUp = [&] {
        if (!Shows(UIPageMgr::Get<UILevelUp>())) return false;
        EXPECT_TRUE(game.Drive().Tap("*/UILevelUp/Content/group_v/CloseBtn"));
        game.StepSeconds(1.5);
        return true;
    };
    for (int round = 0; round < 200 && p.iPlayerLv() < 3; ++round) {
        if (Shows(UIPageMgr::Get<UINewCar>())) {
            ASSERT_TRUE(game.Drive().Tap("*/UINewCar/Content/CloseBtn"));
            game.StepSeconds(0.6);
            continue;
        }
        if (collectLevelUp()) continue;
        const std::vector<GunItem*> slots = grid.GetItems();
        bool acted = false;
        for (size_t i = 0; i < slots.size() && !acted; ++i)
            if (slots[i]->HasCar() && !slots[i]->IsBoxOpen()) {
                ASSERT_TRUE(game.Drive().Tap(slotPath(i)));
                acted = true;
            }
        for (size_t i = 0; i < slots.size() && !acted; ++i)
            for (size_t j = i + 1; j < slots.size() && !acted; ++j)
                if (slots[i]->HasCar() && slots[j]->HasCar() &&
                    slots[i]->GetCarId() == slots[j]->GetCarId()) {
                    ASSERT_TRUE(game.Drive().Drag(slotPath(i) + "/gun_Icon", slotPath(j) + "/gun_Icon", 0.6));
                    acted = true;
                }
        if (!acted) {
            ASSERT_TRUE(game.Drive().Tap("*/btns/btnOneKeyBuy"));
        }
        game.StepSeconds(0.4);
    }
    ASSERT_GE(p.iPlayerLv(), 3);
    game.StepSeconds(1.0);
    // The level rise's reward page, and a new car's popup, each collected as a player does.
    for (int page = 0; page < 4; ++page) {
        if (collectLevelUp()) continue;
        if (Shows(UIPageMgr::Get<UINewCar>())) {
            ASSERT_TRUE(game.Drive().Tap("*/UINewCar/Content/CloseBtn"));
            game.StepSeconds(0.6);
        }
    }
    EXPECT_TRUE(spinButton->ActiveInHierarchy());
    EXPECT_TRUE(game.Drive().Screenshot(Shot("new_player/main_level3")));
    ASSERT_TRUE(game.Drive().Tap("*/rightTopNode/SpinBtn"));
    game.StepSeconds(0.6);
    auto* wheel = UIPageMgr::Get<UIWheelsurf>();
    ASSERT_TRUE(Shows(wheel));
    EXPECT_TRUE(game.Drive().Screenshot(Shot("new_player/wheel")));
    ASSERT_TRUE(game.Drive().Tap("*/UIWheelsurf/Content/Button2"));
    game.StepSeconds(3.5);
    ASSERT_TRUE(game.Drive().Tap("AdOverlay/Panel/CloseBtn"));
    ASSERT_TRUE(game.StepUntil([] { return Shows(UIPageMgr::Get<UiSpinreward>()); }, 3));
    EXPECT_EQ(p.SpinRewardNum, 2);
    game.StepSeconds(0.5);
    EXPECT_TRUE(game.Drive().Screenshot(Shot("new_player/prize")));
}

// The wheel, its prize page and its odds page keep their texts inside their boxes in every
// language.
TEST(WheelGameTest, ThePagesKeepTheirTextsInsideTheirBoxesInEveryLanguage) {
    for (const char* language : {"ChineseSimplified", "English", "French", "Russian"}) {
        SCOPED_TRACE(language);
        TempDataFolder folder;
        GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
        game.SetDeviceLanguage(language);
        UIWheelsurf* wheel = BootAndOpenWheel(game, 10);
        ASSERT_NE(wheel, nullptr);
        auto shoot = [&](const std::string& page) {
            game.Drive().View().Render(game.Rt());
            EXPECT_TRUE(game.Drive().Screenshot(Shot(page + "_" + language)));
            // The prize and odds pages sit over the wheel, whose texts they cover on purpose.
            std::vector<std::string> faults;
            for (const std::string& f : TextLayoutCheck::TextFaults(game))
                if (page == "wheel" || f.find("UIWheelsurf/") == std::string::npos) faults.push_back(f);
            EXPECT_TRUE(faults.empty()) << page << TextLayoutCheck::Joined(faults);
        };
        shoot("wheel");
        ASSERT_TRUE(game.Drive().Tap("*/UIWheelsurf/Content/Button1"));
        ASSERT_TRUE(game.StepUntil([] { return Shows(UIPageMgr::Get<UiSpinreward>()); }, 2));
        game.StepSeconds(0.5);
        shoot("prize");
        ASSERT_TRUE(game.Drive().Tap("*/UiSpinreward/Content/Button1"));
        game.StepSeconds(0.5);
        ASSERT_TRUE(game.Drive().Tap("*/UIWheelsurf/Content/infoBtn"));
        game.StepSeconds(0.6);
        shoot("odds");
    }
}
