// The ticket page and the endless end page after a real boot at 540 x 960 in the four languages of
// the language table. Without a ticket the main page's Endless button opens the ticket page, whose
// diamond button sells one; the end page is shown once after a record run that collected coins,
// diamonds and cards, and once after a shorter run that collected nothing. Pictures go to the
// test output folder "endless_page_shots"; each shot's texts stay inside their boxes and apart, and
// the buttons draw their own colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/ConfKey.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "frontend/OffscreenView.h"
#include "garage/main/UIGameMain.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/RaceMgr.h"
#include "race/pages/UIEndlessEndFight.h"
#include "race/pages/UIGetTicket.h"
#include "race/world/RacePages.h"
#include "race/world/SceneObjMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "tests/common/TextLayoutCheck.h"
#include "ui/UIPageMgr.h"

namespace {

namespace fs = std::filesystem;
using namespace TextLayoutCheck;

constexpr int kWidth = 540, kHeight = 960;
const char* const kLanguages[] = {"ChineseSimplified", "English", "French", "Russian"};

std::string ShotFile(const std::string& name) {
    return (TestOutputDir("endless_page_shots") / name).string();
}

bool Orange(const glm::u8vec4& p) {
    return p.r > 200 && p.g > 100 && p.b < 90;
}
bool Green(const glm::u8vec4& p) {
    return p.g > p.r + 60 && p.g > p.b + 40;
}

// Draws the frame into the picture `name` and checks its texts.
void ShootAndCheck(GameHarness& game, const std::string& name) {
    game.Drive().View().Render(game.Rt());
    EXPECT_TRUE(game.Drive().Screenshot(ShotFile(name)));
    const auto faults = TextFaults(game);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// The end page after a run of `distance` that collected the race gain as it stands (the main page
// gave way to the race).
UIEndlessEndFight* ShowEnd(GameHarness& game, float distance) {
    UIPageMgr::ClosePage<UIGameMain>();
    if (!RaceCarMgr::Instance().GetCurCar()) RaceCarMgr::Instance().CreatePlayerCar(false);
    RaceCarMgr::Instance().GetCurCar()->ResetRunDis(distance);
    RacePages::Show(RacePages::UIEndlessEndFight);
    game.StepSeconds(0.5);
    return UIPageMgr::Get<UIEndlessEndFight>();
}

TEST(EndlessPagesShotTest, BothPagesKeepTheirTextsInsideTheirBoxesInEveryLanguage) {
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        TempDataFolder folder;
        GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), kWidth, kHeight);
        game.SetDeviceLanguage(language);
        game.SavePlayerPastTutorial([](PlayerData& p) {
            p.iMapLevel = 6;  // endless races are open
            p.iOwnDiamond = 25;
            p.SetiMaxEndlessDistance(800);
        });
        ASSERT_TRUE(game.BootToMainPage({"server.mode=\"embedded\""}));
        eng::frontend::OffscreenView& view = game.Drive().View();
        PlayerData& player = PlayerDataHolder::Get();
        player.iCurEndlessNum = 0;

        ASSERT_TRUE(game.Drive().Tap("*/centerNode/btnEndless"));
        game.StepSeconds(0.5);
        auto* ticket = UIPageMgr::Get<UIGetTicket>();
        ASSERT_TRUE(ticket && ticket->IsShowing());
        EXPECT_FALSE(RaceMgr::Inst()->IsPlaying);
        ShootAndCheck(game, std::string("ticket_") + language + ".png");
        EXPECT_TRUE(Orange(view.Pixel(150, 562)));  // the video button, left of its label

        ASSERT_TRUE(game.Drive().Tap("*/Content/buyBtn"));
        game.StepSeconds(3.0);  // the tip has gone
        EXPECT_FALSE(ticket->IsShowing());
        EXPECT_EQ(player.iOwnDiamond, 25 - ConfKey::GetInt(ConfKey::endlessTichetPrice));
        EXPECT_EQ(player.iCurEndlessNum, 1);

        SceneObjMgr::Instance().AddCoin(Decimal::Parse("987654321098"));
        SceneObjMgr::Instance().AddDiamond(123456);
        SceneObjMgr::Instance().AddAdCoin(9999);
        UIEndlessEndFight* end = ShowEnd(game, 12345.6f);
        ASSERT_TRUE(end && end->IsShowing());
        EXPECT_TRUE(end->reward.NewRecord());
        EXPECT_EQ(player.iCurEndlessNum, 0);
        ShootAndCheck(game, std::string("end_record_") + language + ".png");
        EXPECT_TRUE(Orange(view.Pixel(160, 656)));  // the video button, left of its label
        ASSERT_TRUE(game.Drive().Tap("*/Content/Group_V/RewardBtn"));
        game.StepSeconds(4.0);
        EXPECT_FALSE(end->IsShowing());
        EXPECT_TRUE(game.Drive().Tap("AdOverlay/Panel/CloseBtn"));  // the interstitial after coins
        game.StepSeconds(0.5);

        end = ShowEnd(game, 640.2f);
        ASSERT_TRUE(end->IsShowing());
        EXPECT_FALSE(end->reward.NewRecord());
        ShootAndCheck(game, std::string("end_plain_") + language + ".png");
        EXPECT_TRUE(Green(view.Pixel(160, 697)));  // the OK button, left of its label
        ASSERT_TRUE(game.Drive().Tap("*/Content/Group_V/OKBtn"));
        game.StepSeconds(0.5);
        EXPECT_FALSE(end->IsShowing());
        ASSERT_TRUE(UIGameMain::Instance()->IsShowing());
        // The main page shows the record and the tickets left.
        eng::GameObject* entry = UIGameMain::Instance()->gameObject->Find("centerNode/btnEndless/content");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Find("RecordText")->GetComponent<eng::Text>()->GetText(), "12345m");
        EXPECT_EQ(entry->Find("Num")->GetComponent<eng::Text>()->GetText(), "0/3");
    }
}

}  // namespace
