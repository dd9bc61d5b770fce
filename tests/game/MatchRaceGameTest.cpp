// A match race of the real game from the main page's Match button: the first match's hint, the
// countdown, the AI cars at their offsets, the drift button held through each turn (timed from
// the track's grids), the finish, the match end page and its reward boxes, back in the garage;
// and a race without input that dies at the first turn and is lost at once; the hint at 540 x 960
// in every language. Pictures go to the test output folder "race_shots".
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <string>

#include "data/ConfKey.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/GunItem.h"
#include "garage/model/MergeCarMgr.h"
#include "race/car/CarAIControl.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/RaceMgr.h"
#include "race/pages/UIFight.h"
#include "race/pages/UIGuideMatchFight.h"
#include "race/pages/UIMacthEndFight.h"
#include "race/pages/UIResurgence.h"
#include "tests/common/GameHarness.h"
#include "tests/common/StageAutoDrive.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "tests/common/TextLayoutCheck.h"
#include "ui/UIPageMgr.h"

namespace {

namespace fs = std::filesystem;

std::string ShotDir() {
    return TestOutputDir("race_shots").string();
}

bool Shows(UIPage* page) {
    return page && page->gameObject && page->gameObject->ActiveInHierarchy();
}

CarControl* Car() {
    return RaceCarMgr::Instance().GetCurCar();
}

std::vector<CarAIControl*> AICars() {
    std::vector<CarAIControl*> out;
    for (auto& c : RaceCarMgr::Instance().CurRaceCarList())
        if (auto* ai = dynamic_cast<CarAIControl*>(c.Get())) out.push_back(ai);
    return out;
}

class MatchRaceGameTest : public ::testing::Test {
protected:
    // Boots a player at stage level 10 (the match race is open) who has not seen the match hint,
    // and taps Match with the random source seeded; true once the hint shows.
    bool TapMatch(GameHarness& game, std::uint64_t seed) {
        game.SavePlayerPastTutorial([](PlayerData& p) { p.iMapLevel = 10; });
        if (!game.BootToMainPage()) return false;
        game.Rt().Random().Seed(seed);
        EXPECT_TRUE(game.Drive().Tap("*/centerNode/btnMatch"));
        return game.StepUntil([] { return Shows(UIPageMgr::Get<UIGuideMatchFight>()); }, 5);
    }
    bool DriveStarts(GameHarness& game) {
        EXPECT_TRUE(game.Drive().Tap("*/UIGuideMatchFight/btnOk"));
        return game.StepUntil([] { return Shows(UIPageMgr::Get<UIFight>()); }, 10);
    }

    TempDataFolder folder;
};

TEST_F(MatchRaceGameTest, TheScriptedMatchRaceIsWonAndPaysItsRewardBoxes) {
    GameHarness game;
    ASSERT_TRUE(TapMatch(game, 1));
    ASSERT_TRUE(RaceMgr::Inst()->isAIMode);
    PlayerData& p = PlayerDataHolder::Get();
    ASSERT_EQ(p.IMatchMapLevel(), 1);
    // The AI cars wait at their offsets from the player car.
    const std::vector<CarAIControl*> ai = AICars();
    ASSERT_EQ(ai.size(), 3u);
    const float d = ConfKey::GetFloat("AICaDeltaDis");
    for (size_t i = 0; i < ai.size(); ++i)
        EXPECT_LT(glm::distance(ai[i]->position(), Car()->position() + RaceCarMgr::AIStartOffset(int(i), d)),
                  0.05f);
    ASSERT_TRUE(game.Drive().Screenshot(ShotDir() + "/match_race_hint.png"));
    ASSERT_TRUE(DriveStarts(game));
    EXPECT_TRUE(p.IsShowGuideMatchFightPanel);
    StageAutoDrive drive(*RaceMgr::Inst()->RoadGrids());
    bool shot = false;
    for (int frame = 0; frame < 60 * 120 && Car() && !Car()->isFinish() && !Car()->isDie(); ++frame) {
        drive.Frame(*Car(), game.Drive());
        game.Step();
        if (!shot && drive.Started() == 1 && frame > 60) {
            ASSERT_TRUE(game.Drive().Screenshot(ShotDir() + "/match_race_mid.png"));
            shot = true;
        }
    }
    ASSERT_TRUE(Car() && Car()->isFinish());
    game.Drive().Up(StageAutoDrive::kPressX, StageAutoDrive::kPressY);
    ASSERT_TRUE(game.StepUntil([] { return Shows(UIPageMgr::Get<UIMacthEndFight>()); }, 5));
    UIMacthEndFight* end = UIPageMgr::Get<UIMacthEndFight>();
    EXPECT_EQ(end->m_TitleText->GetText(), CommonTool::GetLocalText("matchWin"));
    EXPECT_EQ(p.IMatchMapLevel(), 2);
    const int boxes = end->m_CarNum;
    EXPECT_GT(boxes, 0);
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Drive().Screenshot(ShotDir() + "/match_race_end.png"));
    auto carsAndBoxes = [&p] {
        int n = p.CacheCarDataList ? int(p.CacheCarDataList->size()) : 0;
        if (UIGameMain* main = UIGameMain::Instance())
            for (GunItem* slot : main->m_MergeCarMgr->GetItems()) n += slot && slot->curgunid > 0 ? 1 : 0;
        return n;
    };
    const int before = carsAndBoxes();
    ASSERT_TRUE(game.Drive().Tap("*/MacthEndFight/Content/Group_V/RewardBtn"));
    ASSERT_TRUE(game.StepUntil([] { return Shows(UIGameMain::Instance()); }, 5));
    EXPECT_FALSE(Shows(end));
    EXPECT_FALSE(RaceMgr::Inst()->IsPlaying);
    EXPECT_EQ(p.MultiMapFailCount, 0);
    // The boxes wait for the garage's free slots or stand in them already.
    game.StepSeconds(1);
    EXPECT_EQ(carsAndBoxes(), before + boxes);
}

TEST_F(MatchRaceGameTest, WithoutSteeringThePlayerDiesAtTheFirstTurnAndLosesAtOnce) {
    GameHarness game;
    ASSERT_TRUE(TapMatch(game, 1));
    ASSERT_TRUE(DriveStarts(game));
    ASSERT_TRUE(game.StepUntil([] { return Car() && Car()->isFly(); }, 20));
    const glm::vec3 at = Car()->position();
    EXPECT_EQ(RaceMgr::Inst()->RoadGrids()->front()->dir, GridDir::Forward);
    ASSERT_TRUE(game.StepUntil([] { return Shows(UIPageMgr::Get<UIMacthEndFight>()); }, 5));
    EXPECT_FALSE(Shows(UIPageMgr::Get<UIResurgence>()));
    UIMacthEndFight* end = UIPageMgr::Get<UIMacthEndFight>();
    EXPECT_EQ(end->m_TitleText->GetText(), CommonTool::GetLocalText("matchFail"));
    EXPECT_EQ(PlayerDataHolder::Get().MultiMapFailCount, 1);
    EXPECT_EQ(PlayerDataHolder::Get().IMatchMapLevel(), 1);
    for (CarAIControl* a : AICars()) EXPECT_TRUE(a->isInvailAI());
    EXPECT_GT(at.z, -200.0f);  // the first turn, not the end of the track
    ASSERT_TRUE(game.Drive().Screenshot(ShotDir() + "/match_race_lost.png"));
    ASSERT_TRUE(game.Drive().Tap("*/MacthEndFight/Content/Group_V/RewardBtn"));
    ASSERT_TRUE(game.StepUntil([] { return Shows(UIGameMain::Instance()); }, 5));
}

// At 540 x 960 in every language the hint draws both pads as pictures and keeps its texts inside
// their boxes, over the dimmed road.
TEST_F(MatchRaceGameTest, TheHintDrawsBothPadsAndReadsInEveryLanguage) {
    using namespace TextLayoutCheck;
    for (const char* language : {"ChineseSimplified", "English", "French", "Russian"}) {
        SCOPED_TRACE(language);
        GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
        game.SetDeviceLanguage(language);
        ASSERT_TRUE(TapMatch(game, 1));
        game.StepSeconds(0.5);  // the dimmer has faded in
        eng::GameObject* page = UIPageMgr::Get<UIGuideMatchFight>()->gameObject.Get();
        for (const char* mark : {"NameSpeedUpMark", "NameSpeedDownMark"}) {
            const auto& sprite = page->Find(mark)->GetComponent<eng::Image>()->GetSprite();
            ASSERT_TRUE(sprite) << mark;
            EXPECT_FALSE(sprite->file.empty()) << mark << " is drawn as a placeholder box";
        }
        ASSERT_TRUE(game.Drive().Screenshot(ShotDir() + "/match_hint_" + std::string(language) + ".png"));
        const auto faults = TextFaults(game);
        EXPECT_TRUE(faults.empty()) << Joined(faults);
    }
}

}  // namespace
