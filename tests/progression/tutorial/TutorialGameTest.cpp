// The tutorial in the real game, played through its input as a new player plays it: from a
// fresh data folder the race button is the only thing that takes a tap, the first race is
// steered by the overlay's turn prompts, the car bought at step 3 and the merge at step 4 end it.
// Also the resumes (a run quit in the first race, at step 3, a death at step 2, a car standing in
// slot 0), a second pair in step 4, the dustbin hint of a finished player, and what a new player
// gets after the tutorial (offline earnings, timed drops). Pictures go to the test output folder
// "tutorial_shots".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GuideHooks.h"
#include "foundation/SaveTool.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/GunItem.h"
#include "garage/rewards/UIOfflineMoney.h"
#include "garage/shop/UIShop.h"
#include "progression/tutorial/UIGuide.h"
#include "race/car/CarControl.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/RaceMgr.h"
#include "race/pages/UIEndFight.h"
#include "race/pages/UIGuideFight.h"
#include "services/StatEvent.h"
#include "tests/common/GameHarness.h"
#include "tests/common/StageAutoDrive.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "ui/UIPageMgr.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShotWidth = 540, kShotHeight = 960;

std::string ShotDir() {
    return TestOutputDir("tutorial_shots").string();
}

bool Shows(const UIPage* page) {
    return page && page->gameObject && page->gameObject->ActiveInHierarchy();
}

UIGuide* Overlay() {
    return UIGuide::instance();
}

// The overlay shows on screen (not moved out of view).
bool OverlayOnScreen() {
    UIGuide* g = Overlay();
    if (!Shows(g)) return false;
    auto* rt = eng::RectTransform::Of(g->gameObject.Get());
    return rt && rt->AnchoredPosition() == glm::vec2(0.0f);
}

GuideId Step() {
    return PlayerDataHolder::Get().iGuideId;
}

eng::GameObject* MainChild(const std::string& path) {
    UIGameMain* main = UIGameMain::Instance();
    return main && main->gameObject ? main->gameObject->Find(path) : nullptr;
}

// The object lifted above the overlay under that name, or null.
eng::GameObject* Lifted(const std::string& name) {
    UIGuide* g = Overlay();
    return g && g->otherPar ? g->otherPar->Find(name) : nullptr;
}

std::string HintText() {
    UIGuide* g = Overlay();
    return g && g->Txt && g->Txt->GetGameObject().ActiveInHierarchy() ? g->Txt->GetText() : "";
}

bool Active(GameHarness& game, const std::string& path) {
    return game.Drive().Input().FindObject(path) != nullptr;
}

CarControl* Car() {
    return RaceCarMgr::Instance().GetCurCar();
}

std::vector<int> SlotCars() {
    std::vector<int> out;
    if (UIGameMain* main = UIGameMain::Instance(); main && main->m_MergeCarMgr)
        for (GunItem* s : main->m_MergeCarMgr->GetItems()) out.push_back(s->GetCarId());
    return out;
}

// The guide ids of the "gt_guide" lines logged so far.
std::vector<int> GuideLines(const eng::LogCapture& log) {
    std::vector<int> ids;
    for (const std::string& line : log.Lines()) {
        const auto at = line.find("type=gt_guide param=");
        if (at == std::string::npos) continue;
        ids.push_back(nlohmann::json::parse(line.substr(at + 20)).at("guide_id").get<int>());
    }
    return ids;
}

int Sent(const std::string& name) {
    int n = 0;
    for (const std::string& e : StatEvent::SentEvents()) n += e == name;
    return n;
}

// The turn prompts of the first race, as the player car told the tutorial (the real handler
// still runs).
struct PromptLog {
    std::vector<bool> told;
    void Attach() {
        GuideHooks::PressHook inner = GuideHooks::Get().Second;
        ASSERT_TRUE(inner) << "the race step is not offered";
        GuideHooks::Get().Second = [this, inner](bool isDown) {
            told.push_back(isDown);
            inner(isDown);
        };
    }
};

// From the race button's tap to the tutorial race page's play button after its 5 s.
void StartTheFirstRace(GameHarness& game) {
    ASSERT_TRUE(game.Drive().Tap("*/otherPar/btnFight"));
    UIGuideFight* page = nullptr;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            page = UIPageMgr::Get<UIGuideFight>();
            return Shows(page);
        },
        10));
    // Play stays inert for its first 5 s.
    EXPECT_FALSE(page->m_FightBtn->Interactable());
    ASSERT_TRUE(game.Drive().Tap("*/UIGuideFight/FightButton"));
    EXPECT_TRUE(Shows(page));
    ASSERT_TRUE(game.StepUntil([&] { return page->m_FightBtn->Interactable(); }, 7));
    ASSERT_TRUE(game.Drive().Tap("*/UIGuideFight/FightButton"));
    ASSERT_TRUE(game.StepUntil([] { return Car() && Car()->State() == CarState::Move; }, 10));
}

// Drives the race as the prompts say: before each turn the overlay's prompt tells what to do
// ("Hold to turn" before turning onto the -X road, "Release to turn back" before the turn back),
// and the press or release follows at the turn. Takes a picture at the first prompt. Returns
// whether the car finished.
bool SteerByThePrompts(GameHarness& game, PromptLog& prompts, const std::string& shot = "") {
    StageAutoDrive atTheTurn(*RaceMgr::Inst()->RoadGrids());
    size_t seen = 0;
    for (int frame = 0; frame < 60 * 120 && Car() && !Car()->isFinish() && !Car()->isDie(); ++frame) {
        if (prompts.told.size() != seen) {
            seen = prompts.told.size();
            EXPECT_TRUE(OverlayOnScreen()) << "prompt " << seen;
            EXPECT_EQ(HintText(), prompts.told.back() ? "Hold to turn" : "Release to turn back") << seen;
            if (seen == 1 && !shot.empty()) {
                EXPECT_TRUE(game.Drive().Screenshot(shot));
            }
        }
        if (const std::optional<bool> pressed = atTheTurn.Frame(*Car(), game.Drive())) {
            // The turn's action was announced before the car reached it.
            EXPECT_EQ(size_t(atTheTurn.Started()), prompts.told.size());
            if (prompts.told.empty()) {
                ADD_FAILURE() << "a turn without its prompt";
            } else {
                EXPECT_EQ(*pressed, prompts.told.back()) << atTheTurn.Started();
            }
        }
        game.Step();
    }
    if (Car() && !Car()->isFinish()) {
        ADD_FAILURE() << "the race was not won: " << prompts.told.size() << " prompts, car state "
                      << (Car() ? int(Car()->State()) : -1);
        StageAutoDrive::Press(game.Drive(), false);
    }
    return Car() && Car()->isFinish();
}

class TutorialGameTest : public ::testing::Test {
protected:
    TempDataFolder folder;

    // Writes a save of a player at `step` with `cars` in the first slots.
    static void WriteSave(GameHarness& game, GuideId step, const std::vector<int>& cars, int topCar = 1) {
        game.SavePlayerPastTutorial([&](PlayerData& p) {
            p.iGuideId = step;
            p.SetiMaxLockedCarId(topCar);
            p.IsCompleteTrashGuide = false;
            for (size_t i = 0; i < cars.size(); ++i) p.curItemCarId[i] = cars[i];
        });
    }
};

}  // namespace

TEST_F(TutorialGameTest, AFreshPlayerIsWalkedThroughTheFourStepsByTapsHoldsAndADrag) {
    eng::LogCapture log;
    const std::string shots = ShotDir();
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), kShotWidth, kShotHeight);
    ASSERT_TRUE(game.BootToMainPage());

    // Step 1: the race button above the darkening, the finger and "ClickGame".
    EXPECT_EQ(Step(), GuideId::Guide01);
    EXPECT_EQ(SlotCars().at(0), 1);
    ASSERT_TRUE(OverlayOnScreen());
    eng::GameObject* raceButton = Lifted("btnFight");
    ASSERT_NE(raceButton, nullptr);
    EXPECT_EQ(Overlay()->Lifted().FormerParent(raceButton), MainChild("centerNode"));
    EXPECT_EQ(HintText(), "Tap to start racing");
    EXPECT_TRUE(Overlay()->bgImg->RaycastTarget());
    ASSERT_TRUE(game.Drive().Screenshot(shots + "/tutorial_step1.png"));
    // A tap outside the target does nothing: the shop button lies under the darkening.
    eng::GameObject* shopButton = MainChild("bottomNode/btns/btnShop");
    ASSERT_NE(shopButton, nullptr);
    ASSERT_TRUE(game.Drive().Tap("*/btns/btnShop"));
    game.StepSeconds(0.5);
    EXPECT_FALSE(Shows(UIPageMgr::Get<UIShop>()));
    EXPECT_EQ(Step(), GuideId::Guide01);
    EXPECT_TRUE(OverlayOnScreen());

    // Step 2: the tutorial race page puts the button back and moves the overlay out of view.
    const glm::vec2 buttonAt = eng::RectTransform::Of(raceButton)->AnchoredPosition();
    const int buttonIndex = 0;  // the first child of "centerNode" in the layout
    PromptLog prompts;
    prompts.Attach();
    StartTheFirstRace(game);
    EXPECT_EQ(Step(), GuideId::Guide02);
    EXPECT_EQ(raceButton->Parent(), MainChild("centerNode"));
    EXPECT_EQ(raceButton->SiblingIndex(), buttonIndex);
    EXPECT_EQ(eng::RectTransform::Of(raceButton)->AnchoredPosition(), buttonAt);
    EXPECT_FALSE(OverlayOnScreen());
    ASSERT_TRUE(SteerByThePrompts(game, prompts, shots + "/tutorial_step2.png"));
    EXPECT_GE(prompts.told.size(), 2u);
    // The finish: step 3, the overlay closed, the race won.
    EXPECT_EQ(Step(), GuideId::Guide03);
    EXPECT_FALSE(Shows(Overlay()));
    ASSERT_TRUE(game.StepUntil([] { return Shows(UIPageMgr::Get<UIEndFight>()); }, 10));
    EXPECT_EQ(PlayerDataHolder::Get().IMapLevel(), 2);
    ASSERT_TRUE(game.StepUntil([&] { return Active(game, "*/EndFight/Content/Group_V/RewardBtn"); }, 20));
    ASSERT_TRUE(game.Drive().Tap("*/EndFight/Content/Group_V/RewardBtn"));

    // Step 3: back in the garage, the race button at its place, the buy button lifted.
    ASSERT_TRUE(game.StepUntil([] { return Lifted("btnOneKeyBuy") != nullptr; }, 10));
    EXPECT_EQ(raceButton->Parent(), MainChild("centerNode"));
    EXPECT_EQ(eng::RectTransform::Of(raceButton)->AnchoredPosition(), buttonAt);
    EXPECT_EQ(HintText(), "Tap to buy a car");
    game.StepSeconds(0.6);  // the finger half way down
    ASSERT_TRUE(game.Drive().Screenshot(shots + "/tutorial_step3.png"));
    ASSERT_TRUE(game.Drive().Tap("*/otherPar/btnOneKeyBuy"));

    // Step 4: the bought car landed in slot 1; the pair and the drag icons are lifted.
    ASSERT_TRUE(game.StepUntil([] { return Step() == GuideId::Guide04; }, 2));
    EXPECT_EQ(SlotCars().at(1), 1);
    ASSERT_NE(Lifted("0"), nullptr);
    ASSERT_NE(Lifted("1"), nullptr);
    EXPECT_NE(Lifted("DragIcon"), nullptr);
    EXPECT_EQ(Lifted("2"), nullptr);
    EXPECT_NE(MainChild("bottomNode/btns/btnOneKeyBuy"), nullptr);  // back at its place
    EXPECT_EQ(HintText(), "Drag a car onto an equal one to merge them");
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Drive().Screenshot(shots + "/tutorial_step4.png"));
    ASSERT_TRUE(game.Drive().Drag("*/otherPar/0/gun_Icon", "*/otherPar/1/gun_Icon", 0.6));
    game.StepSeconds(0.5);

    // Complete: the overlay closed, the slots back in grid order, the car of level 2 made.
    EXPECT_EQ(Step(), GuideId::Complete);
    EXPECT_FALSE(Shows(Overlay()));
    eng::GameObject* guns = MainChild("bottomNode/gunsNode");
    ASSERT_NE(guns, nullptr);
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* slot = guns->Find(std::to_string(i));
        ASSERT_NE(slot, nullptr) << i;
        EXPECT_EQ(slot->SiblingIndex(), i);
    }
    EXPECT_EQ(SlotCars().at(1), 2);
    EXPECT_EQ(GuideLines(log), (std::vector<int>{1, 2, 3, 4}));
    for (const char* e : {"finish_guide_1", "finish_guide_2", "finish_guide_3", "finish_guide"})
        EXPECT_EQ(Sent(e), 1) << e;
    ASSERT_TRUE(game.Drive().Screenshot(shots + "/tutorial_done.png"));
    game.Rt().SendQuit();
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    std::ifstream in(folder.Path() / "PlayerData.data");
    EXPECT_EQ(nlohmann::json::parse(in).at("iGuideId").get<int>(), 8);
}

namespace {

// Plays the four steps from the main page of a fresh player, checking only that each one comes.
void PlayTheTutorial(GameHarness& game) {
    PromptLog prompts;
    prompts.Attach();
    StartTheFirstRace(game);
    ASSERT_TRUE(SteerByThePrompts(game, prompts));
    ASSERT_TRUE(game.StepUntil([&] { return Active(game, "*/EndFight/Content/Group_V/RewardBtn"); }, 20));
    ASSERT_TRUE(game.Drive().Tap("*/EndFight/Content/Group_V/RewardBtn"));
    ASSERT_TRUE(game.StepUntil([] { return Lifted("btnOneKeyBuy") != nullptr; }, 10));
    ASSERT_TRUE(game.Drive().Tap("*/otherPar/btnOneKeyBuy"));
    ASSERT_TRUE(game.StepUntil([] { return Lifted("1") != nullptr; }, 2));
    ASSERT_TRUE(game.Drive().Drag("*/otherPar/0/gun_Icon", "*/otherPar/1/gun_Icon", 0.6));
    ASSERT_TRUE(game.StepUntil([] { return Step() == GuideId::Complete; }, 2));
}

int FilledSlots() {
    int n = 0;
    for (int id : SlotCars()) n += id > 0;
    return n;
}

}  // namespace

TEST_F(TutorialGameTest, ARunQuitDuringTheFirstRaceStartsTheNextAtStepOneWithTheRaceButtonLifted) {
    const eng::DateTime start(2026, 3, 1, 10, 0, 0);
    {
        GameHarness game(start);
        ASSERT_TRUE(game.BootToMainPage());
        StartTheFirstRace(game);
        game.StepSeconds(1);
        ASSERT_EQ(Step(), GuideId::Guide02);
        game.Rt().SendQuit();
        ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    }
    GameHarness again(start);
    ASSERT_TRUE(again.BootToMainPage());
    EXPECT_EQ(Step(), GuideId::Guide01);
    EXPECT_TRUE(OverlayOnScreen());
    EXPECT_NE(Lifted("btnFight"), nullptr);
    EXPECT_EQ(HintText(), "Tap to start racing");
    EXPECT_TRUE(GuideHooks::Get().Second);
}

TEST_F(TutorialGameTest, ARunQuitAtStepThreeResumesThereAndACarInSlotZeroAtStepOneIsKept) {
    {
        GameHarness game;
        WriteSave(game, GuideId::Guide03, {1});
        ASSERT_TRUE(game.BootToMainPage());
        EXPECT_EQ(Step(), GuideId::Guide03);
        EXPECT_NE(Lifted("btnOneKeyBuy"), nullptr);
        EXPECT_EQ(HintText(), "Tap to buy a car");
        EXPECT_FALSE(GuideHooks::Get().First);
        EXPECT_FALSE(GuideHooks::Get().Second);
    }
    // A car merged while the tutorial stood at its first step stays in slot 0.
    GameHarness game;
    WriteSave(game, GuideId::Guide01, {5});
    ASSERT_TRUE(game.BootToMainPage());
    EXPECT_EQ(Step(), GuideId::Guide01);
    EXPECT_EQ(SlotCars().at(0), 5);
    EXPECT_NE(Lifted("btnFight"), nullptr);
}

TEST_F(TutorialGameTest, ADeathAtStepTwoRestartsTheRaceWithItsPrompts) {
    GameHarness game;
    ASSERT_TRUE(game.BootToMainPage({"ads.fill=never"}));
    PromptLog prompts;
    prompts.Attach();
    StartTheFirstRace(game);
    // No press: the car flies off at the first turn, after its prompt; its death moves the
    // overlay out of view (still shown) before the race starts again.
    ASSERT_TRUE(game.StepUntil([&] { return prompts.told.size() == 1; }, 20));
    EXPECT_TRUE(OverlayOnScreen());
    ASSERT_TRUE(game.StepUntil([] { return !OverlayOnScreen(); }, 10));
    EXPECT_TRUE(Shows(Overlay()));
    // The race starts again with its tutorial page and its prompts on screen.
    ASSERT_TRUE(game.StepUntil([] { return Shows(UIPageMgr::Get<UIGuideFight>()); }, 10));
    EXPECT_EQ(Step(), GuideId::Guide02);
    ASSERT_TRUE(game.Drive().Tap("*/UIGuideFight/FightButton"));
    ASSERT_TRUE(game.StepUntil([] { return Car() && Car()->State() == CarState::Move; }, 10));
    ASSERT_TRUE(game.StepUntil([&] { return prompts.told.size() == 2; }, 10));
    EXPECT_TRUE(OverlayOnScreen());
    EXPECT_EQ(HintText(), "Hold to turn");
}

TEST_F(TutorialGameTest, InStepFourASecondPairTakesTheStepAgainAndTheLastPairEndsIt) {
    GameHarness game;
    WriteSave(game, GuideId::Guide04, {1, 1, 1, 2}, 2);  // car 2 reached: no new-car page
    ASSERT_TRUE(game.BootToMainPage());
    ASSERT_EQ(Step(), GuideId::Guide04);
    ASSERT_NE(Lifted("0"), nullptr);
    ASSERT_NE(Lifted("1"), nullptr);
    // The first pair combined: the new car 2 in slot 1 and the 2 of slot 3 are the next pair.
    ASSERT_TRUE(game.Drive().Drag("*/otherPar/0/gun_Icon", "*/otherPar/1/gun_Icon", 0.6));
    game.StepSeconds(0.5);
    EXPECT_EQ(Step(), GuideId::Guide04);
    EXPECT_EQ(Sent("finish_guide_2"), 2);
    EXPECT_EQ(Lifted("0"), nullptr);
    EXPECT_EQ(Lifted("2"), nullptr);
    ASSERT_NE(Lifted("1"), nullptr);
    ASSERT_NE(Lifted("3"), nullptr);
    EXPECT_EQ(HintText(), "Drag a car onto an equal one to merge them");
    ASSERT_TRUE(game.Drive().Drag("*/otherPar/1/gun_Icon", "*/otherPar/3/gun_Icon", 0.6));
    game.StepSeconds(0.5);
    EXPECT_EQ(Step(), GuideId::Complete);
    EXPECT_FALSE(Shows(Overlay()));
    EXPECT_EQ(SlotCars(), (std::vector<int>{0, 0, 1, 3}));
}

TEST_F(TutorialGameTest, AStepOfferedTwiceAndASkipLeaveNoWidgetStrandedOnTheOverlay) {
    GameHarness game;
    WriteSave(game, GuideId::Guide03, {1});
    ASSERT_TRUE(game.BootToMainPage());
    eng::GameObject* buy = Lifted("btnOneKeyBuy");
    ASSERT_NE(buy, nullptr);
    // The main page refreshes again (its offline page closed): the step is offered once more.
    UIGameMain::Instance()->Refresh();
    EXPECT_EQ(Lifted("btnOneKeyBuy"), buy);
    EXPECT_EQ(Overlay()->Lifted().Count(), 1u);
    EXPECT_EQ(Overlay()->Lifted().FormerParent(buy), MainChild("bottomNode/btns"));
    // The debug panel's skip: the overlay closes, the button goes home, no later hint.
    ASSERT_TRUE(GuideHooks::Get().SkipAllGuide);
    GuideHooks::Get().SkipAllGuide();
    EXPECT_EQ(Step(), GuideId::Complete);
    EXPECT_FALSE(Shows(Overlay()));
    EXPECT_EQ(buy->Parent(), MainChild("bottomNode/btns"));
    UIGameMain::Instance()->Refresh();
    EXPECT_FALSE(Shows(Overlay()));
}

TEST_F(TutorialGameTest, TheDustbinHintComesWhenIdleAndEndsOnATouchAHideASwapAndAThrow) {
    GameHarness game;
    game.SavePlayerPastTutorial([](PlayerData& p) {
        p.IsCompleteTrashGuide = false;
        p.SetiPlayerLv(30);  // twelve slots, one car of each level: nothing to merge
        for (int i = 0; i < 12; ++i) p.curItemCarId[size_t(i)] = i + 1;
    });
    ASSERT_TRUE(game.BootToMainPage());
    game.Drive().SetClockFollowsFrames(true);
    auto hintShown = [] {
        return Shows(Overlay()) && Overlay()->Data() && Overlay()->Data()->guideId == GuideStep::Trash;
    };
    const double idle = 10, wait = 60;  // "TrashGuideShowTime", "TrashGuideCheckTime"

    // Idle long enough: the darkened overlay alone, nothing lifted.
    ASSERT_TRUE(game.StepUntil(hintShown, idle + 3));
    EXPECT_TRUE(Overlay()->Lifted().Empty());
    EXPECT_TRUE(Overlay()->bgImg->RaycastTarget());
    EXPECT_EQ(HintText(), "");
    EXPECT_TRUE(GuideHooks::Get().TrashGuide);
    ASSERT_TRUE(game.Drive().Screenshot(ShotDir() + "/tutorial_trash.png"));
    // A touch ends it; the next waits "TrashGuideCheckTime".
    game.Drive().Tap(360, 640);
    game.Step(2);
    EXPECT_FALSE(Shows(Overlay()));
    EXPECT_FALSE(GuideHooks::Get().TrashGuide);
    EXPECT_FALSE(game.StepUntil(hintShown, wait - 2));
    ASSERT_TRUE(game.StepUntil(hintShown, idle + 6));

    // The main page hides: the overlay closes, the hint stays running (no new one comes).
    UIPageMgr::ClosePage<UIGameMain>();
    EXPECT_FALSE(Shows(Overlay()));
    EXPECT_TRUE(GuideHooks::Get().TrashGuide);
    UIPageMgr::ShowPage<UIGameMain>();
    EXPECT_FALSE(game.StepUntil(hintShown, idle + 4));
    // Two different cars swapped: "EndTrashGuide" ends it.
    ASSERT_TRUE(game.Drive().Drag("*/gunsNode/0/gun_Icon", "*/gunsNode/1/gun_Icon", 0.6));
    game.Step(2);
    EXPECT_FALSE(GuideHooks::Get().TrashGuide);
    EXPECT_EQ(SlotCars().at(0), 2);
    EXPECT_FALSE(game.StepUntil(hintShown, wait - 2));
    ASSERT_TRUE(game.StepUntil(hintShown, idle + 6));

    // A car thrown into the dustbin (the hint still running behind a page that came and went)
    // completes it for good.
    UIPageMgr::ClosePage<UIGameMain>();
    UIPageMgr::ShowPage<UIGameMain>();
    ASSERT_TRUE(game.Drive().Drag("*/gunsNode/1/gun_Icon", "*/btns/btnTrash", 0.6));
    game.Step(2);
    EXPECT_TRUE(PlayerDataHolder::Get().IsCompleteTrashGuide);
    EXPECT_FALSE(GuideHooks::Get().TrashGuide);
    EXPECT_EQ(SlotCars().at(1), 0);
    EXPECT_FALSE(game.StepUntil(hintShown, wait + idle + 6));
}

TEST_F(TutorialGameTest, AfterTheTutorialANewPlayerGetsTimedDropsAndTheOfflineEarnings) {
    const eng::DateTime start(2026, 3, 1, 10, 0, 0);
    {
        GameHarness game(start);
        ASSERT_TRUE(game.BootToMainPage());
        PlayTheTutorial(game);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        // The garage's timed drop: a box every "freeCarsTime" (30 s) on the main page.
        const int before = FilledSlots();
        ASSERT_TRUE(game.StepUntil([&] { return FilledSlots() > before; }, 32));
        game.Rt().SendQuit();
        ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    }
    // An hour away: the offline earnings page, and the drops of the time away fill the garage.
    // A finished player's start sends the completion events again.
    eng::LogCapture log;
    GameHarness again(eng::DateTime(2026, 3, 1, 11, 0, 0));
    ASSERT_TRUE(again.BootToMainPage());
    EXPECT_EQ(Step(), GuideId::Complete);
    EXPECT_EQ(GuideLines(log), (std::vector<int>{3, 4}));
    EXPECT_FALSE(GuideHooks::Get().First || GuideHooks::Get().Fourth || GuideHooks::Get().EndThridGuide);
    ASSERT_TRUE(again.StepUntil([] { return Shows(UIPageMgr::Get<UIOfflineMoney>()); }, 3));
    EXPECT_EQ(FilledSlots(), 4);
    ASSERT_TRUE(again.Drive().Screenshot(ShotDir() + "/tutorial_offline.png"));
}
