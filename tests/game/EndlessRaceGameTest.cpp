// Endless races of the real game at 540 x 960, played through the main page as a player does: with
// no ticket left the Endless button opens the ticket page, which sells one for diamonds; the next
// tap starts the race, the drift button is held through each turn until the run has passed the
// revive length, then the car is left to fall off; the revive offer runs out, the end page shows
// the record, its video doubles what the run collected, and the save keeps the tickets, the record
// and the coins. A second session buys its ticket with a video and dies at the first turn, which
// keeps the record. Pictures go to the test output folder "endless_race_shots". One seed drives
// the same path in every fresh game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/ConfKey.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/SaveTool.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/EarningsMgr.h"
#include "platform/DesktopMediation.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/RaceMgr.h"
#include "race/pages/UIEndlessEndFight.h"
#include "race/pages/UIFight.h"
#include "race/pages/UIGetTicket.h"
#include "race/pages/UIProgress.h"
#include "race/pages/UIResurgence.h"
#include "race/world/SceneObjMgr.h"
#include "services/AdSdks.h"
#include "tests/common/EndlessAutoDrive.h"
#include "tests/common/EndlessStart.h"
#include "tests/common/GameHarness.h"
#include "tests/common/StageAutoDrive.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "ui/UIPageMgr.h"

namespace {

namespace fs = std::filesystem;

constexpr double kVideoSeconds = 1.0;

std::string ShotFile(const std::string& name) {
    return (TestOutputDir("endless_race_shots") / name).string();
}

bool Shows(UIPage* page) {
    return page && page->gameObject && page->gameObject->ActiveInHierarchy();
}

CarControl* Car() {
    return RaceCarMgr::Instance().GetCurCar();
}

std::string TextAt(const char* path) {
    eng::GameObject* entry = UIGameMain::Instance()->gameObject->Find(path);
    return entry ? entry->GetComponent<eng::Text>()->GetText() : std::string("(missing)");
}

class EndlessRaceGameTest : public ::testing::Test {
protected:
    static std::vector<std::string> Overrides() {
        return {"ads.videoSeconds=" + std::to_string(kVideoSeconds)};
    }
    static plat::DesktopMediation& Mediation() {
        return dynamic_cast<plat::DesktopMediation&>(*AdSdks::Get().mediation);
    }
    // Watches the shown rewarded video to its end and closes it.
    static bool WatchVideo(GameHarness& game) {
        if (!game.StepUntil([] { return Mediation().OverlayShown(); }, 2)) return false;
        game.StepSeconds(kVideoSeconds + 0.3);
        return game.Drive().Tap("AdOverlay/Panel/CloseBtn");
    }
    // Taps Endless and waits until the race runs past its countdown.
    static bool StartRace(GameHarness& game) {
        if (!game.Drive().Tap("*/centerNode/btnEndless")) return false;
        return game.StepUntil(
            [] { return Shows(UIPageMgr::Get<UIFight>()) && Car() && Car()->State() == CarState::Move; }, 10);
    }

    TempDataFolder folder;
};

TEST_F(EndlessRaceGameTest, ATicketBoughtARecordRunPaidTwiceByTheVideoAndAShorterRunKeepsTheRecord) {
    const int kDiamonds = 30;
    float record = 0;
    Decimal coins;
    int diamondsLeft = 0;
    {
        GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
        game.SavePlayerPastTutorial([&](PlayerData& p) {
            p.iMapLevel = 5;
            p.iOwnDiamond = kDiamonds;
            p.iCurEndlessNum = 0;
            p.SetNewBag(true);              // the first start's tickets were given long ago
            p.curItemCarId = {4, 3, 3, 2};  // parked cars earn, and the road's coins pay by earnings
        });
        ASSERT_TRUE(game.BootToMainPage(Overrides()));
        PlayerData& p = PlayerDataHolder::Get();
        ASSERT_GE(p.IMapLevel(), ConfKey::GetInt(ConfKey::endlessOpen) + 1);
        ASSERT_EQ(p.iCurEndlessNum, 0);
        ASSERT_EQ(TextAt("centerNode/btnEndless/content/RecordText"), CommonTool::GetLocalText("NoRecord"));

        // No ticket: the ticket page, which sells one for diamonds and closes.
        ASSERT_TRUE(game.Drive().Tap("*/centerNode/btnEndless"));
        game.StepSeconds(0.5);
        UIGetTicket* ticket = UIPageMgr::Get<UIGetTicket>();
        ASSERT_TRUE(Shows(ticket));
        EXPECT_FALSE(RaceMgr::Inst()->IsPlaying);
        ASSERT_TRUE(game.Drive().Screenshot(ShotFile("ticket_page.png")));
        ASSERT_TRUE(game.Drive().Tap("*/UIGetTicket/Content/buyBtn"));
        game.StepSeconds(0.5);
        EXPECT_FALSE(Shows(ticket));
        const int price = ConfKey::GetInt(ConfKey::endlessTichetPrice);
        EXPECT_EQ(p.iOwnDiamond, kDiamonds - price);
        EXPECT_EQ(p.iCurEndlessNum, 1);
        EXPECT_FALSE(RaceMgr::Inst()->IsPlaying);  // the race needs a second tap

        // The race: steered through the turns until it has passed the revive length.
        ASSERT_TRUE(StartRace(game));
        ASSERT_TRUE(RaceMgr::Inst()->isEndless);
        const float reviveLength = float(ConfKey::GetInt("cfg_EndlessStartReiviveLength"));
        EndlessAutoDrive drive;
        bool shot = false;
        for (int f = 0; f < 60 * 180 && Car() && !Car()->isDie(); ++f) {
            drive.Frame(*Car(), *RaceMgr::Inst()->RoadGrids(), game.Drive());
            game.Step();
            if (!shot && drive.Started() >= 3) {
                ASSERT_TRUE(game.Drive().Screenshot(ShotFile("endless_road.png")));
                const std::string metres = UIPageMgr::Get<UIProgress>()->m_ProgressText->GetText();
                // The strip reads the distance ten times a second.
                ASSERT_EQ(metres.back(), 'm');
                const int shown = std::stoi(metres);
                EXPECT_LE(shown, int(RaceCarMgr::Instance().GetRunDistance()));
                EXPECT_GE(shown, int(RaceCarMgr::Instance().GetRunDistance()) - 5);
                shot = true;
            }
            if (RaceCarMgr::Instance().GetRunDistance() > reviveLength + 150) break;
        }
        ASSERT_TRUE(shot);
        ASSERT_TRUE(Car() && !Car()->isDie());
        // Left to itself the car falls off at the next turn; the revive offer runs out.
        StageAutoDrive::Press(game.Drive(), false);
        ASSERT_TRUE(game.StepUntil([] { return Shows(UIPageMgr::Get<UIResurgence>()); }, 30));
        ASSERT_TRUE(game.Drive().Screenshot(ShotFile("revive_offer.png")));
        ASSERT_TRUE(game.StepUntil([] { return Shows(UIPageMgr::Get<UIEndlessEndFight>()); }, 10));
        game.StepSeconds(0.5);
        UIEndlessEndFight* end = UIPageMgr::Get<UIEndlessEndFight>();
        const RaceGainCache gain = SceneObjMgr::Instance().GetGain();
        EXPECT_GT(gain.Coin, Decimal(0));
        EXPECT_EQ(gain.Diamond, end->reward.Amounts().Diamond);
        EXPECT_TRUE(end->reward.NewRecord());
        EXPECT_EQ(end->m_TitleText->GetText(), CommonTool::GetLocalText("NewRecord"));
        record = p.iMaxEndlessDistance();
        EXPECT_GT(record, reviveLength + 150);
        EXPECT_EQ(end->m_LengthText->GetText(), std::to_string(int(record)) + "m");
        EXPECT_EQ(p.iCurEndlessNum, 0);  // the run used its ticket
        ASSERT_TRUE(game.Drive().Screenshot(ShotFile("end_page.png")));

        // The video doubles what the run collected.
        const Decimal perSecond = EarningsMgr::GetAllCarEarnings();
        ASSERT_GT(perSecond, Decimal(0));
        const Decimal before = p.nOwnMoney;
        const int diamondsBefore = p.iOwnDiamond;
        const RaceGainCache pay = end->reward.Amounts();
        ASSERT_TRUE(game.Drive().Tap("*/EndlessEndFight/Content/Group_V/DoubleBtn"));
        ASSERT_TRUE(WatchVideo(game));
        ASSERT_TRUE(game.StepUntil([] { return Shows(UIGameMain::Instance()); }, 3));
        game.StepSeconds(0.5);
        EXPECT_FALSE(Shows(end));
        // The parked cars go on earning for the few seconds of the video.
        EXPECT_GE(p.nOwnMoney, before + pay.Coin * Decimal(2));
        EXPECT_LE(p.nOwnMoney, before + pay.Coin * Decimal(2) + perSecond * Decimal(10));
        EXPECT_EQ(p.iOwnDiamond, diamondsBefore + 2 * pay.Diamond);
        EXPECT_EQ(SceneObjMgr::Instance().GetGain().Coin, Decimal(0));
        EXPECT_EQ(TextAt("centerNode/btnEndless/content/RecordText"), std::to_string(int(record)) + "m");
        ASSERT_TRUE(game.Drive().Screenshot(ShotFile("main_page_after.png")));
        game.Rt().SendQuit();
        ASSERT_TRUE(SaveTool::WaitForPendingSaves());
        coins = p.nOwnMoney;
        diamondsLeft = p.iOwnDiamond;
    }
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    ASSERT_TRUE(game.BootToMainPage(Overrides()));
    PlayerData& p = PlayerDataHolder::Get();
    EXPECT_EQ(p.iCurEndlessNum, 0);
    EXPECT_FLOAT_EQ(p.iMaxEndlessDistance(), record);
    EXPECT_GE(p.nOwnMoney, coins);  // and what the parked cars earned since the boot
    EXPECT_LE(p.nOwnMoney, coins + EarningsMgr::GetAllCarEarnings() * Decimal(60));
    EXPECT_EQ(p.iOwnDiamond, diamondsLeft);

    // A ticket for a watched video, then a run that dies at the first turn.
    ASSERT_TRUE(game.Drive().Tap("*/centerNode/btnEndless"));
    game.StepSeconds(0.5);
    ASSERT_TRUE(Shows(UIPageMgr::Get<UIGetTicket>()));
    ASSERT_TRUE(game.Drive().Tap("*/UIGetTicket/Content/VideoBtn"));
    ASSERT_TRUE(WatchVideo(game));
    ASSERT_TRUE(game.StepUntil([] { return !Shows(UIPageMgr::Get<UIGetTicket>()); }, 2));
    EXPECT_EQ(p.iCurEndlessNum, 1);
    EXPECT_EQ(p.iOwnDiamond, diamondsLeft);
    ASSERT_TRUE(StartRace(game));
    ASSERT_TRUE(game.StepUntil([] { return Shows(UIPageMgr::Get<UIEndlessEndFight>()); }, 30));
    EXPECT_FALSE(Shows(UIPageMgr::Get<UIResurgence>()));  // below the revive length
    game.StepSeconds(0.5);
    UIEndlessEndFight* end = UIPageMgr::Get<UIEndlessEndFight>();
    EXPECT_FALSE(end->reward.NewRecord());
    EXPECT_EQ(end->m_TitleText->GetText(), CommonTool::GetLocalText("finishChallenge"));
    EXPECT_FLOAT_EQ(p.iMaxEndlessDistance(), record);
    EXPECT_EQ(p.iCurEndlessNum, 0);
    ASSERT_TRUE(game.Drive().Screenshot(ShotFile("end_page_short.png")));
    const char* button = end->reward.HasReward() ? "*/EndlessEndFight/Content/Group_V/RewardBtn"
                                                 : "*/EndlessEndFight/Content/Group_V/OKBtn";
    ASSERT_TRUE(game.Drive().Tap(button));
    ASSERT_TRUE(game.StepUntil([] { return Shows(UIGameMain::Instance()); }, 3));
    EXPECT_EQ(TextAt("centerNode/btnEndless/content/RecordText"), std::to_string(int(record)) + "m");
}

// Three minutes of an endless race driven through the turns in a fresh game (a context, data
// folder and servers of its own), the car's position after every frame. Nothing of the race may
// hang on addresses, memory left as it was, the order of containers or what an earlier game left
// behind: the same seed gives the same path to the bit, another seed another road.
std::vector<glm::vec3> EndlessPath(std::uint64_t seed) {
    TempDataFolder folder;
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    game.SavePlayerPastTutorial([](PlayerData& p) { p.iMapLevel = 5; });
    std::vector<glm::vec3> path;
    if (!game.BootToMainPage({"server.mode=\"embedded\""})) return path;
    game.StepSeconds(1);
    if (!StartSeededEndless(game, seed)) return path;
    EndlessAutoDrive drive;
    for (int f = 0; f < 3 * 60 * 60 && Car() && Car()->isCanMove(); ++f) {
        drive.Frame(*Car(), *RaceMgr::Inst()->RoadGrids(), game.Drive());
        game.Step();
        path.push_back(Car()->GetTransform().Position());
    }
    return path;
}

TEST(EndlessSeedTest, TheSameSeedInFreshGamesDrivesTheSamePath) {
    const std::vector<glm::vec3> first = EndlessPath(11);
    ASSERT_EQ(first.size(), 3u * 60 * 60) << "the car left the road";
    EXPECT_GT(glm::length(first.back() - first.front()), 1000.0f);
    const std::vector<glm::vec3> second = EndlessPath(11);
    ASSERT_EQ(second.size(), first.size());
    std::size_t firstDifference = first.size();
    for (std::size_t i = 0; i < first.size() && firstDifference == first.size(); ++i)
        if (first[i] != second[i]) firstDifference = i;
    EXPECT_EQ(firstDifference, first.size()) << "the paths part at frame " << firstDifference;
    EXPECT_NE(EndlessPath(12), first);
}

}  // namespace
