// The first stage race of the real game played through its input, as a new player plays it from
// a fresh data folder, inside the tutorial: the lifted Play button, the tutorial race page (its
// play button usable after 5 s), the countdown, the drift button held through each turn, the
// finish, the end page, back in the garage, and the tutorial's last two steps (the car bought,
// the merge). The presses come from the committed script tests/game/scripts/stage_race_level1.txt
// (also a demonstration: ./run.sh --input tests/game/scripts/stage_race_level1.txt on a fresh data
// folder). With DRIFT_WRITE_RACE_SCRIPT=1 the first test writes that script anew from a run whose
// presses follow the track's turn points. Pictures go to the test output folder "race_shots" (the
// script names /tmp/race_shots, for a person's run).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/SaveTool.h"
#include "garage/main/UIGameMain.h"
#include "platform/DesktopMediation.h"
#include "race/car/CarControl.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/RaceMgr.h"
#include "race/pages/UIEndFight.h"
#include "race/pages/UIFight.h"
#include "race/pages/UIGuideFight.h"
#include "race/pages/UIResurgence.h"
#include "services/AdSdks.h"
#include "services/AdsManager.h"
#include "tests/common/GameHarness.h"
#include "tests/common/SourceTree.h"
#include "tests/common/StageAutoDrive.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "ui/UIPageMgr.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScript = "tests/game/scripts/stage_race_level1.txt";
// The folder the committed script keeps its pictures in, for a person's run; the test plays it
// with the test output folder in its place.
constexpr const char* kScriptShotDir = "/tmp/race_shots";
std::string ShotDir() {
    return TestOutputDir("race_shots").string();
}

bool TutorialPageShown() {
    UIGuideFight* page = UIPageMgr::Get<UIGuideFight>();
    return page && page->gameObject && page->gameObject->ActiveInHierarchy();
}

bool FightShown() {
    UIFight* page = UIPageMgr::Get<UIFight>();
    return page && page->gameObject && page->gameObject->ActiveInHierarchy();
}

CarControl* Car() {
    return RaceCarMgr::Instance().GetCurCar();
}

// Drives level 1 of a fresh player through the real input with the presses timed from the
// track's grids. Returns the script of that run; its press and release times count from the race
// page showing.
std::string RecordAutoDrive(GameHarness& game) {
    constexpr double kRacePageWait = 1.0;  // the script time of the wait for the race page
    // The tutorial race page's play button: usable once it has faded in, 5.5 s after it showed.
    constexpr double kTutorialPlay = 6.5;
    std::ostringstream out;
    out << std::fixed;
    out.precision(4);
    out << "# Stage race, level 1, of a new player: the tutorial's Play, its race page, then the\n"
        << "# drift button held through every turn; then the tutorial's car bought and merged.\n"
        << "# Every time after a wait is shifted by as long as the wait held the script.\n"
        << "0 wait */otherPar/btnFight 40\n"
        << "0.5 tap */otherPar/btnFight\n"
        << kRacePageWait << " wait */UIGuideFight/FightButton 10\n"
        << kRacePageWait + 0.5 << " screenshot " << kScriptShotDir << "/stage_race_tutorial_page.png\n"
        << kTutorialPlay << " tap */UIGuideFight/FightButton\n"
        << kTutorialPlay + kRacePageWait << " wait */UIFight/bg 10\n";
    EXPECT_TRUE(game.Drive().Tap("*/otherPar/btnFight"));
    EXPECT_TRUE(game.StepUntil([] { return TutorialPageShown(); }, 10));
    game.StepSeconds(kTutorialPlay - kRacePageWait);
    EXPECT_TRUE(game.Drive().Tap("*/UIGuideFight/FightButton"));
    EXPECT_TRUE(game.StepUntil(FightShown, 10));
    const double t0 = game.Drive().Now();
    const double base = kTutorialPlay + kRacePageWait;
    StageAutoDrive autoDrive(*RaceMgr::Inst()->RoadGrids());
    for (int frame = 0; frame < 60 * 120 && Car() && !Car()->isFinish() && !Car()->isDie(); ++frame) {
        const double t = base + game.Drive().Now() - t0;
        if (const auto pressed = autoDrive.Frame(*Car(), game.Drive())) {
            out << t << (*pressed ? " down " : " up ") << StageAutoDrive::kPressX << " "
                << StageAutoDrive::kPressY << "\n";
            if (autoDrive.Started() == 2)
                out << t + 0.1 << " screenshot " << kScriptShotDir << "/stage_race_mid.png\n";
        }
        game.Step();
    }
    EXPECT_TRUE(Car() && Car()->isFinish()) << "the auto drive did not finish";
    const double end = base + game.Drive().Now() - t0;
    out << end + 0.5 << " wait */EndFight/Content/Group_V/RewardBtn 20\n"
        << end + 1.5 << " screenshot " << kScriptShotDir << "/stage_race_end.png\n"
        << end + 2.0 << " tap */EndFight/Content/Group_V/RewardBtn\n"
        << end + 2.5 << " wait */otherPar/btnOneKeyBuy 10\n"
        << end + 3.5 << " screenshot " << kScriptShotDir << "/stage_race_back.png\n"
        << end + 4.0 << " tap */otherPar/btnOneKeyBuy\n"
        << end + 4.5 << " wait */otherPar/1/gun_Icon 5\n"
        << end + 5.0 << " drag */otherPar/0/gun_Icon */otherPar/1/gun_Icon 0.6\n"
        << end + 6.0 << " wait */btns/btnOneKeyBuy 5\n"
        << end + 6.5 << " screenshot " << kScriptShotDir << "/stage_race_merged.png\n";
    return out.str();
}

class StageRaceGameTest : public ::testing::Test {
protected:
    TempDataFolder folder;
};

TEST_F(StageRaceGameTest, ANewPlayersScriptedFirstRaceFinishesLevelOnePaysAndEndsTheTutorial) {
    if (const char* w = std::getenv("DRIFT_WRITE_RACE_SCRIPT"); w && std::string(w) == "1") {
        {
            GameHarness game;
            ASSERT_TRUE(game.BootToMainPage());
            const std::string script = RecordAutoDrive(game);
            std::ofstream(fs::path(DRIFT_SOURCE_DIR) / kScript) << script;
        }
        // The scripted run below starts from a fresh folder again.
        for (const fs::directory_entry& e : fs::directory_iterator(folder.Path())) fs::remove_all(e.path());
    }
    const std::string script = WithTestOutputDir(testdata::ReadFile(fs::path(DRIFT_SOURCE_DIR) / kScript),
                                                 kScriptShotDir, "race_shots");
    ASSERT_FALSE(script.empty());

    int diamondsBefore = 0, diamondReward = 0;
    {
        GameHarness game;
        ASSERT_TRUE(game.BootToMainPage());
        // The car a new player starts with earns in the garage while the player races.
        game.Drive().SetClockFollowsFrames(true);
        PlayerData& p = PlayerDataHolder::Get();
        ASSERT_EQ(p.IMapLevel(), 1);
        ASSERT_EQ(p.iGuideId, GuideId::Guide01);
        diamondsBefore = p.iOwnDiamond;
        diamondReward = RaceMgr::Inst()->GetLevelDiamondsReward();
        EXPECT_EQ(game.Drive().PlayScript(script, kScript), 0);
        EXPECT_TRUE(Car() == nullptr || Car()->isFinish() || Car()->State() == CarState::Invalid);
        UIGameMain* main = UIGameMain::Instance();
        ASSERT_TRUE(main && main->gameObject && main->gameObject->ActiveInHierarchy());
        EXPECT_FALSE(RaceMgr::Inst()->IsPlaying);
        EXPECT_EQ(p.IMapLevel(), 2);
        EXPECT_EQ(p.MapFailCount, 0);
        EXPECT_GE(p.iOwnDiamond, diamondsBefore + diamondReward);
        EXPECT_EQ(p.iGuideId, GuideId::Complete);
        EXPECT_EQ(p.curItemCarId[1], 2);  // the bought car merged with the first one
        game.Rt().SendQuit();
        ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    }
    // The saved state after quitting.
    GameHarness again;
    ASSERT_TRUE(again.BootToMainPage());
    EXPECT_EQ(PlayerDataHolder::Get().IMapLevel(), 2);
    EXPECT_EQ(PlayerDataHolder::Get().iGuideId, GuideId::Complete);
    EXPECT_GE(PlayerDataHolder::Get().iOwnDiamond, diamondsBefore + diamondReward);
}

// A race without input: the car flies off at the first turn and the revive offer shows.
class ReviveGameTest : public StageRaceGameTest {
protected:
    bool Shows(UIPage* page) { return page && page->gameObject && page->gameObject->ActiveInHierarchy(); }
    static plat::DesktopMediation& Mediation() {
        return dynamic_cast<plat::DesktopMediation&>(*AdSdks::Get().mediation);
    }
    // Boots, starts level 1 and waits for the fall; true when the offer shows.
    bool FallAtTheFirstTurn(GameHarness& game) {
        game.SavePlayerPastTutorial();
        if (!game.BootToMainPage()) return false;
        EXPECT_TRUE(
            game.StepUntil([] { return AdsManager::Instance() && AdsManager::Instance()->IsReady(); }, 5));
        EXPECT_TRUE(game.Drive().Tap("*/centerNode/btnFight"));
        return game.StepUntil([&] { return Shows(UIPageMgr::Get<UIResurgence>()); }, 10);
    }
};

TEST_F(ReviveGameTest, WithoutTheVideoTheOfferRunsOutAndTheRaceIsLost) {
    GameHarness game;
    ASSERT_TRUE(FallAtTheFirstTurn(game));
    UIResurgence* offer = UIPageMgr::Get<UIResurgence>();
    // 60 ticks of 0.05 s: 3, 2, 1, then the loss.
    game.StepSeconds(1.02);
    EXPECT_EQ(offer->m_TimeText->GetText(), "2");
    ASSERT_TRUE(game.StepUntil([&] { return Shows(UIPageMgr::Get<UIEndFight>()); }, 3));
    EXPECT_FALSE(Shows(offer));
    EXPECT_EQ(UIPageMgr::Get<UIEndFight>()->m_TitleText->GetText(), "Defeat");  // "ChallengeFail"
    EXPECT_EQ(PlayerDataHolder::Get().MapFailCount, 1);
    EXPECT_FALSE(RaceMgr::Inst()->IsPlaying);
}

TEST_F(ReviveGameTest, AWatchedVideoRevivesTheCarOnTheRelaidRoadAndTheRaceGoesOn) {
    GameHarness game;
    ASSERT_TRUE(FallAtTheFirstTurn(game));
    UIResurgence* offer = UIPageMgr::Get<UIResurgence>();
    ASSERT_TRUE(game.Drive().Tap("*/UIResurgence/ResurgenceBtn"));
    ASSERT_TRUE(game.StepUntil([] { return Mediation().OverlayShown(); }, 2));
    game.StepSeconds(3.2);  // the whole video
    ASSERT_TRUE(game.Drive().Tap("AdOverlay/Panel/CloseBtn"));
    // A death in the first groups lays the road again from the start; the countdown runs and the
    // car drives on from the start.
    ASSERT_TRUE(game.StepUntil([] { return Car() && Car()->State() == CarState::Move; }, 5));
    EXPECT_FALSE(Shows(offer));
    EXPECT_TRUE(RaceMgr::Inst()->IsPlaying);
    const glm::vec3 start = Car()->GetTransform().Position();
    game.StepSeconds(0.5);
    EXPECT_EQ(Car()->State(), CarState::Move);
    EXPECT_GT(glm::distance(Car()->GetTransform().Position(), start), 1.0f);
    EXPECT_EQ(PlayerDataHolder::Get().MapFailCount, 0);
    ASSERT_TRUE(game.Drive().Screenshot(ShotDir() + "/stage_race_revived.png"));
}

TEST_F(ReviveGameTest, AVideoClosedEarlyLosesTheRaceWithTheFailPage) {
    GameHarness game;
    ASSERT_TRUE(FallAtTheFirstTurn(game));
    ASSERT_TRUE(game.Drive().Tap("*/UIResurgence/ResurgenceBtn"));
    ASSERT_TRUE(game.StepUntil([] { return Mediation().OverlayShown(); }, 2));
    game.StepSeconds(1.0);
    ASSERT_TRUE(game.Drive().Tap("AdOverlay/Panel/CloseBtn"));
    ASSERT_TRUE(game.StepUntil([&] { return Shows(UIPageMgr::Get<UIEndFight>()); }, 5));
    EXPECT_FALSE(Shows(UIPageMgr::Get<UIResurgence>()));
    EXPECT_FALSE(RaceMgr::Inst()->IsPlaying);
    EXPECT_EQ(PlayerDataHolder::Get().MapFailCount, 1);
    EXPECT_EQ(PlayerDataHolder::Get().IMapLevel(), 1);
    ASSERT_TRUE(game.Drive().Screenshot(ShotDir() + "/stage_race_lost.png"));
}

// Every packaged stage level is driven by the turn rule of the scripted race (each turn started
// one arc radius before the next grid's centre line): every level can be finished with the
// packaged cars' drift numbers and the road as laid.
TEST_F(StageRaceGameTest, EveryPackagedStageCanBeDrivenToTheFinish) {
    GameHarness game;
    game.SavePlayerPastTutorial();
    ASSERT_TRUE(game.BootToMainPage());
    RaceMgr* race = RaceMgr::Inst();
    const int levels = 30;
    std::vector<std::string> failed;
    for (int level = 1; level <= levels; ++level) {
        PlayerDataHolder::Get().iMapLevel = level;
        race->StartNormal();
        ASSERT_TRUE(game.StepUntil([] { return Car() && Car()->State() == CarState::Move; }, 5)) << level;
        StageAutoDrive drive(*race->RoadGrids());
        bool pressed = false;
        for (int frame = 0; frame < 60 * 180 && !Car()->isFinish() && Car()->isCanMove(); ++frame) {
            if (const std::optional<bool> press = drive.Frame(*Car(), game.Drive())) pressed = *press;
            game.Step();
        }
        if (!Car()->isFinish()) {
            const glm::vec3 at = Car()->GetTransform().Position();
            failed.push_back("level " + std::to_string(level) + ": state " +
                             std::to_string(int(Car()->State())) + " after turn " +
                             std::to_string(drive.Started()) + " of " + std::to_string(drive.Turns()) +
                             " at (" + std::to_string(at.x) + ", " + std::to_string(at.z) + ")");
        }
        if (pressed) game.Drive().Up(StageAutoDrive::kPressX, StageAutoDrive::kPressY);
        // Let the end of the race run, then close whatever page it opened.
        game.StepSeconds(4);
        race->Stop();
        UIPageMgr::ClosePage<UIEndFight>();
        UIPageMgr::ClosePage<UIResurgence>();
        game.Step(2);
    }
    EXPECT_TRUE(failed.empty()) << [&] {
        std::string all;
        for (const std::string& f : failed) all += f + "\n";
        return all;
    }();
}

}  // namespace
