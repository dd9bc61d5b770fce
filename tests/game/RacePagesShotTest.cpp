// The race pages after a real boot, from the main page's Play button on: the countdown over the
// stage track, the progress strip once the race runs, the revive offer, the stage end page and
// the stage hint; and the strip and the offer in every language. Pictures go to the test output
// folder "race_page_shots"; the checks read their pixels where each page draws its own colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "frontend/OffscreenView.h"
#include "garage/main/UIGameMain.h"
#include "race/modes/RaceMgr.h"
#include "race/pages/UICountDown.h"
#include "race/pages/UIEndFight.h"
#include "race/pages/UIGuideFight.h"
#include "race/pages/UIProgress.h"
#include "race/pages/UIResurgence.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "tests/common/TextLayoutCheck.h"
#include "ui/UIPageMgr.h"

namespace {

namespace fs = std::filesystem;

std::string ShotFile(const std::string& name) {
    return (TestOutputDir("race_page_shots") / name).string();
}

glm::u8vec4 Shoot(GameHarness& game, const std::string& name) {
    eng::frontend::OffscreenView& view = game.Drive().View();
    view.Render(game.Rt());
    EXPECT_TRUE(game.Drive().Screenshot(ShotFile(name)));
    return view.Pixel(360, 640);
}

bool Gold(const glm::u8vec4& p) {
    return p.r > 200 && p.g > 170 && p.b < 120;
}

TEST(RacePagesShotTest, PlayOpensTheCountdownThenTheRaceAndEachPageDrawsItsWidgets) {
    TempDataFolder folder;
    GameHarness game;
    game.SavePlayerPastTutorial();
    ASSERT_TRUE(game.BootToMainPage({"server.mode=\"embedded\""}));
    eng::frontend::OffscreenView& view = game.Drive().View();

    UIGameMain::Instance()->OnClickFight();
    game.Step(2);
    ASSERT_TRUE(RaceMgr::Inst()->IsPlaying);
    EXPECT_FALSE(UIGameMain::Instance()->IsShowing());
    auto* count = UIPageMgr::Get<UICountDown>();
    ASSERT_TRUE(count && count->IsShowing());
    game.StepSeconds(0.6);  // "2", back at its own size
    Shoot(game, "countdown.png");
    EXPECT_EQ(count->m_TimeText->GetText(), "2");
    // The gold number in the middle of the upper half.
    int gold = 0;
    for (int y = 420; y < 560; y += 4)
        for (int x = 300; x < 420; x += 4) gold += Gold(view.Pixel(x, y)) ? 1 : 0;
    EXPECT_GT(gold, 20);

    game.StepSeconds(1.0);
    auto* progress = UIPageMgr::Get<UIProgress>();
    ASSERT_TRUE(progress && progress->IsShowing());
    EXPECT_FALSE(count->IsShowing());
    Shoot(game, "progress.png");
    // A slim strip along the top edge, with the percent in it: the road ahead stays in view.
    const eng::Rect2D strip = game.Drive().Ui().ScreenRectOf(progress->gameObject->Find("Top"));
    EXPECT_EQ(strip.y, 0);
    EXPECT_LE(strip.h, 0.05f * 1280);
    EXPECT_TRUE(progress->m_ProgressText->GetText().ends_with("%"));

    UIPageMgr::ShowPage<UIResurgence>(std::any(0));
    game.StepSeconds(1.2);
    Shoot(game, "resurgence.png");
    const glm::u8vec4 button = view.Pixel(203, 800);  // the green revive button, left of its video mark
    EXPECT_GT(button.g, button.r + 60);
    game.StepSeconds(2.0);  // the offer runs out: the race is lost

    RaceMgr::Inst()->Stop();
    UIPageMgr::ShowPage<UIEndFight>(std::any(true));
    game.StepSeconds(0.5);
    Shoot(game, "endfight_won.png");
    const glm::u8vec4 video = view.Pixel(200, 808);  // the orange video button, left of its label
    EXPECT_GT(video.r, 200);
    EXPECT_LT(video.b, 90);
    UIPageMgr::ClosePage<UIEndFight>();

    UIPageMgr::ShowPage<UIGuideFight>();
    game.StepSeconds(6.0);
    Shoot(game, "guidefight.png");
    const glm::u8vec4 play = view.Pixel(360, 1060);  // the play button after its fade
    EXPECT_GT(play.r, 200);
    EXPECT_LT(play.b, 120);
}

// At 540 x 960 in every language, on a stage whose speeds are shown: the progress strip holds the
// percent and both speeds, and the revive offer its title, the line that says the button plays a
// video, and the button; every text stays inside its box and apart from the others.
TEST(RacePagesShotTest, TheProgressStripAndTheReviveOfferReadInEveryLanguage) {
    using namespace TextLayoutCheck;
    for (const char* language : {"ChineseSimplified", "English", "French", "Russian"}) {
        SCOPED_TRACE(language);
        TempDataFolder folder;
        GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
        game.SetDeviceLanguage(language);
        game.SavePlayerPastTutorial([](PlayerData& p) {
            p.iMapLevel = 8;  // inside "trends_scope": the speeds are shown
            p.fLastSpeed = 123.45f;
            p.fMaxHistorySpeed = 234.56f;
        });
        ASSERT_TRUE(game.BootToMainPage({"server.mode=\"embedded\""}));
        UIGameMain::Instance()->OnClickFight();
        game.StepSeconds(2.0);
        auto* progress = UIPageMgr::Get<UIProgress>();
        ASSERT_TRUE(progress && progress->IsShowing());
        EXPECT_FALSE(progress->m_CurText->GetText().empty());
        EXPECT_FALSE(progress->m_maxText->GetText().empty());
        const std::string lang(language);
        EXPECT_TRUE(game.Drive().Screenshot(ShotFile("progress_" + lang + ".png")));
        const auto strip = TextFaults(game);
        EXPECT_TRUE(strip.empty()) << Joined(strip);

        UIPageMgr::ShowPage<UIResurgence>(std::any(0));
        game.StepSeconds(0.5);
        auto* revive = UIPageMgr::Get<UIResurgence>();
        for (const char* path : {"Title", "Desc", "ResurgenceBtn/Text"}) {
            const eng::Text* text = revive->gameObject->Find(path)->GetComponent<eng::Text>();
            EXPECT_FALSE(text->GetText().empty()) << path;
        }
        EXPECT_TRUE(game.Drive().Screenshot(ShotFile("resurgence_" + lang + ".png")));
        const auto offer = TextFaults(game);
        EXPECT_TRUE(offer.empty()) << Joined(offer);
    }
}

}  // namespace
