// The debug tools in the real game against the stand-in game server on loopback: with the debug
// switch the frame-rate meter shows a steady 60 (also while the game time is slowed), the log's
// console shows the newest lines, and the debug button opens the cheat panel, which sets the car,
// level, stage, coins, diamonds, ad coins and match level (kept by the save after quitting) and
// keeps apply disabled while a field is wrong; lowering the level removes the slots beyond the
// new count with their cars; the bin hint is reset and the web page asked for; "clear all data"
// keeps the old save aside, quits after the server's answer (or its failure) and the next login
// gets a new player id; without the switch none of it exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/FPS.h"
#include "foundation/MessageMgr.h"
#include "foundation/SaveTool.h"
#include "game/LoadingMgr.h"
#include "game/debug/DebugDataReset.h"
#include "game/debug/UIDebug.h"
#include "game/debug/UIDebugContent.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/GunItem.h"
#include "garage/model/MergeCarMgr.h"
#include "platform/DebugConsole.h"
#include "services/ServerMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "ui/UIPageMgr.h"

namespace {

const std::vector<std::string> kDebug = {"startup.isDebug=true"};
const std::string kButton = "*/UIDebug/btnSpeed (1)";
const std::string kPanel = "*/UIDebugContent/Content (1)/";

bool LoggedIn() {
    return ServerMgr::GetInstance().LoginData.has_value();
}

bool PanelShowing() {
    UIDebugContent* page = UIPageMgr::Get<UIDebugContent>();
    return page && page->IsShowing();
}

// Types `text` into the panel's field `input` as a tester does (tap, then the keys).
std::string TypeLine(double at, const std::string& input, const std::string& text) {
    std::ostringstream s;
    s << at << " tap " << kPanel << input << "\n" << at + 0.1 << " type " << text << "\n";
    return s.str();
}

PlayerData ReadSave(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    PlayerData p;
    std::string error;
    EXPECT_TRUE(PlayerData::LoadText(ss.str(), p, error)) << file << ": " << error;
    return p;
}

// Quits as the frame loop does once a quit was asked for, and waits for the save.
void Quit(GameHarness& game) {
    game.Rt().RequestQuit();
    game.Rt().SendQuit();
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
}

class DebugPanelGameTest : public ::testing::Test {
protected:
    TempDataFolder folder;
};

TEST_F(DebugPanelGameTest, TheMeterShowsSixtyAndTheConsoleTheNewestLines) {
    GameHarness game;
    ASSERT_TRUE(game.BootToMainPage(kDebug));
    eng::GameObject& root = LoadingMgr::Inst()->GetGameObject();
    FPS* meter = root.GetComponent<FPS>();
    DebugConsole* console = root.GetComponent<DebugConsole>();
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(console, nullptr);
    game.StepSeconds(1);
    EXPECT_NEAR(meter->fps, 60.0f, 0.01f);
    ASSERT_NE(meter->Label(), nullptr);
    EXPECT_EQ(meter->Label()->GetText().rfind("FPS: <color=#00ff00>", 0), 0u) << meter->Label()->GetText();
    EXPECT_NE(meter->Label()->GetText().find("\n60.00 fps</color>\n<color=#00ff00>M S:16.67</color>"),
              std::string::npos);
    // Real time, not game time: a slowed game still draws 60 frames a second.
    game.Rt().SetTimeScale(0.25f);
    game.StepSeconds(1.2);
    EXPECT_NEAR(meter->fps, 60.0f, 0.01f);
    game.Rt().SetTimeScale(1);

    eng::Log::Info("a line for the console");
    game.Step();
    ASSERT_NE(console->Label(), nullptr);
    EXPECT_NE(console->Label()->GetText().find("a line for the console"), std::string::npos);
    EXPECT_LE(console->Lines().size(), DebugConsole::kKeptLines);
}

TEST_F(DebugPanelGameTest, AFreshPlayerSetsTheStateFromThePanelAndTheSaveKeepsIt) {
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    ASSERT_TRUE(game.BootToMainPage(kDebug));
    const std::filesystem::path shots = TestOutputDir("debug_panel");
    EXPECT_TRUE(game.Drive().Screenshot((shots / "debug_button.png").string()));
    ASSERT_TRUE(game.Drive().Tap(kButton));
    game.Step();
    ASSERT_TRUE(PanelShowing());
    UIDebugContent* page = UIPageMgr::Get<UIDebugContent>();
    // A new player is in the tutorial: its skip is offered.
    ASSERT_TRUE(page->skipGuideBtn);
    EXPECT_TRUE(page->skipGuideBtn->Interactable());
    EXPECT_TRUE(game.Drive().Screenshot((shots / "panel.png").string()));

    // A coin text the notation accepts but that is no number keeps apply disabled.
    ASSERT_EQ(game.Drive().PlayScript(TypeLine(0, "InputField_cion", "1.21.2k")), 0);
    EXPECT_FALSE(page->yesBtn->Interactable());
    ASSERT_EQ(game.Drive().PlayScript(TypeLine(0, "InputField_diamond", "7x")), 0);
    EXPECT_TRUE(game.Drive().Screenshot((shots / "panel_red.png").string()));
    game.Drive().Tap(kPanel + "btns/yesBtn");
    EXPECT_TRUE(PanelShowing());
    EXPECT_EQ(PlayerDataHolder::Get().iOwnDiamond, 0);

    std::vector<std::string> sent;
    std::vector<Subscription> subs;
    for (const char* key : {"RefreshPlayerExp", "RefreshCarList", "ChangeLevel", "RefreshEndlessNum",
                            "RefreshMoneyDiamondText", "RefreshAdCoinText", "ChangeMatchMapLevel"})
        subs.push_back(MessageMgr::Listen(key, [&sent, key] { sent.push_back(key); }));
    page->inputs[DebugPanelRules::Coin]->SetText("");
    page->inputs[DebugPanelRules::Diamond]->SetText("");
    const std::string script =
        TypeLine(0, "InputField_car", "5") + TypeLine(0.3, "InputField_level", "4") +
        TypeLine(0.6, "InputField_stage", "6") + TypeLine(0.9, "InputField_cion", "1.5k") +
        TypeLine(1.2, "InputField_diamond", "77") + TypeLine(1.5, "InputField_CarNum", "9") +
        TypeLine(1.8, "InputField_AdCoinNum", "2") + TypeLine(2.1, "InputField_MultiCarNum", "3");
    ASSERT_EQ(game.Drive().PlayScript(script), 0);
    ASSERT_TRUE(page->yesBtn->Interactable());
    eng::LogCapture log;
    ASSERT_TRUE(game.Drive().Tap(kPanel + "btns/yesBtn"));
    game.Step();
    EXPECT_FALSE(PanelShowing());

    const PlayerData& p = PlayerDataHolder::Get();
    EXPECT_EQ(p.iMaxLockedCarId(), 5);
    EXPECT_EQ(p.iPlayerLv(), 4);
    EXPECT_EQ(p.iPlayerExp, 0);
    EXPECT_EQ(p.IMapLevel(), 6);
    EXPECT_EQ(p.nOwnMoney, Decimal(1500));
    EXPECT_EQ(p.iOwnDiamond, 77);
    EXPECT_EQ(p.iAdCoin, 2);
    EXPECT_EQ(p.IMatchMapLevel(), 3);
    // Each field logged with its label, in the panel's order.
    std::size_t at = 0;
    const std::vector<std::string> lines = log.Lines();
    for (const char* want : {"Car:5", "Level:4", "Stage:6", "Coin:1.5k", "Diamond:77", "carNumInput:9",
                             "InputField_AdCoinNum:2", "InputField_MultiCarNum:3"}) {
        while (at < lines.size() && lines[at] != want) ++at;
        EXPECT_LT(at, lines.size()) << "missing or out of order: " << want;
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"RefreshPlayerExp", "RefreshCarList", "ChangeLevel",
                                              "RefreshEndlessNum", "RefreshMoneyDiamondText",
                                              "RefreshMoneyDiamondText", "RefreshAdCoinText",
                                              "ChangeMatchMapLevel"}));

    Quit(game);
    const PlayerData saved = ReadSave(SaveTool::PathFor(PlayerData::kSaveTypeName));
    EXPECT_EQ(saved.iMaxLockedCarId(), 5);
    EXPECT_EQ(saved.iPlayerLv(), 4);
    EXPECT_EQ(saved.IMapLevel(), 6);
    EXPECT_EQ(saved.nOwnMoney, Decimal(1500));
    EXPECT_EQ(saved.iOwnDiamond, 77);
    EXPECT_EQ(saved.iAdCoin, 2);
    EXPECT_EQ(saved.IMatchMapLevel(), 3);
}

TEST_F(DebugPanelGameTest, LoweringTheLevelRemovesTheSlotsBeyondItsCountWithTheirCars) {
    GameHarness game;
    game.SavePlayerPastTutorial([](PlayerData& p) {
        p.SetiPlayerLv(12);
        p.curItemCarId.fill(1);
    });
    ASSERT_TRUE(game.BootToMainPage(kDebug));
    MergeCarMgr* grid = UIGameMain::Instance()->MainGrid();
    ASSERT_NE(grid, nullptr);
    const int before = int(grid->_arrayItem.size());
    const int after = MergeCarMgr::SlotCountForLevel(1);
    ASSERT_GT(before, after);
    ASSERT_TRUE(game.Drive().Tap(kButton));
    game.Step();
    // The tutorial is over: nothing to skip.
    EXPECT_FALSE(UIPageMgr::Get<UIDebugContent>()->skipGuideBtn->Interactable());
    ASSERT_EQ(game.Drive().PlayScript(TypeLine(0, "InputField_level", "1")), 0);
    ASSERT_TRUE(game.Drive().Tap(kPanel + "btns/yesBtn"));
    game.StepSeconds(0.5);

    EXPECT_EQ(int(grid->_arrayItem.size()), after);
    EXPECT_EQ(grid->CurGunItemCount, after);
    EXPECT_EQ(grid->GetFilledSlotCount(), after);
    const PlayerData& p = PlayerDataHolder::Get();
    for (int i = 0; i < before; ++i) EXPECT_EQ(p.curItemCarId[size_t(i)] > 0, i < after) << "slot " << i;
    // The removed slots are gone from the page too.
    EXPECT_EQ(int(grid->gunNodeTrans->GetComponentsInChildren<GunItem>().size()), after);

    // The bin hint comes back; the web button closes the panel and asks for the web page by name.
    ASSERT_TRUE(PlayerDataHolder::Get().IsCompleteTrashGuide);
    int resets = 0;
    Subscription sub = MessageMgr::Listen("ResetTrashGuide", [&resets] { ++resets; });
    ASSERT_TRUE(game.Drive().Tap(kButton));
    ASSERT_TRUE(game.Drive().Tap(kPanel + "btns/testFight"));
    EXPECT_FALSE(PlayerDataHolder::Get().IsCompleteTrashGuide);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(PanelShowing());
    ASSERT_TRUE(game.Drive().Tap(kPanel + "btns/WebViewBtn"));
    EXPECT_FALSE(PanelShowing());
    EXPECT_EQ(GarageLinks::CountPage("UIWebView"), 1);
}

TEST_F(DebugPanelGameTest, ClearAllDataKeepsTheOldSaveQuitsAfterTheServerAndGetsANewPlayer) {
    std::string oldId;
    {
        GameHarness game;
        game.SavePlayerPastTutorial([](PlayerData& p) { p.iOwnDiamond = 55; });
        ASSERT_TRUE(game.BootToMainPage(kDebug));
        ASSERT_TRUE(game.StepUntil(LoggedIn, 20));
        oldId = ServerMgr::GetInstance().LoginData->result.contextID;
        ASSERT_FALSE(oldId.empty());
        ASSERT_TRUE(game.Drive().Tap(kButton));
        ASSERT_TRUE(game.Drive().Tap(kPanel + "btns/clearBtn"));
        // Cancel first: nothing happens.
        ASSERT_TRUE(game.Drive().Tap(kPanel + "CleanDataTips/CleanDataTips/CancelBtn"));
        EXPECT_TRUE(PanelShowing());
        EXPECT_EQ(PlayerDataHolder::Get().iOwnDiamond, 55);
        ASSERT_TRUE(game.Drive().Tap(kPanel + "btns/clearBtn"));
        eng::LogCapture log;
        ASSERT_TRUE(game.Drive().Tap(kPanel + "CleanDataTips/CleanDataTips/yesBtn"));
        EXPECT_FALSE(PanelShowing());
        EXPECT_EQ(PlayerDataHolder::Get().iOwnDiamond, 0);
        EXPECT_EQ(PlayerDataHolder::Get().sPlayerID, "---");
        // The quit waits for the server's answer.
        EXPECT_FALSE(log.Contains("quitting"));
        ASSERT_TRUE(game.StepUntil([&game] { return game.Rt().QuitRequested(); }, 35));
        EXPECT_TRUE(log.Contains("clear all data: the game server answered"))
            << ::testing::PrintToString(log.Lines());
        Quit(game);
    }
    std::vector<std::filesystem::path> kept;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
        if (e.path().filename().string().rfind("PlayerData.data.cleared-", 0) == 0) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadSave(kept[0]).iOwnDiamond, 55);
    const PlayerData fresh = ReadSave(SaveTool::PathFor(PlayerData::kSaveTypeName));
    EXPECT_EQ(fresh.iOwnDiamond, 0);
    EXPECT_EQ(fresh.iGuideId, GuideId::Guide01);

    GameHarness again;
    again.Boot(kDebug);
    ASSERT_TRUE(again.StepUntil(LoggedIn, 30));
    const std::string newId = ServerMgr::GetInstance().LoginData->result.contextID;
    EXPECT_FALSE(newId.empty());
    EXPECT_NE(newId, oldId);
}

// A server that cannot be reached: the reset still ends, with the failure in the log.
TEST_F(DebugPanelGameTest, ClearAllDataQuitsAfterTheServersFailure) {
    GameHarness game;
    game.SavePlayerPastTutorial();
    ASSERT_TRUE(game.BootToMainPage(
        {"startup.isDebug=true", "server.mode=remote", "server.testBaseUrl=http://127.0.0.1:1/"}));
    ASSERT_TRUE(game.Drive().Tap(kButton));
    ASSERT_TRUE(game.Drive().Tap(kPanel + "btns/clearBtn"));
    eng::LogCapture log;
    ASSERT_TRUE(game.Drive().Tap(kPanel + "CleanDataTips/CleanDataTips/yesBtn"));
    ASSERT_TRUE(game.StepUntil([&game] { return game.Rt().QuitRequested(); }, 35));
    EXPECT_TRUE(log.Contains("clear all data: the game server's clear request failed"))
        << ::testing::PrintToString(log.Lines());
    Quit(game);
}

// A save that cannot be kept aside is not cleared: nothing is destroyed without a copy. The data
// folder is made so deep that the save's own path fits the system's path limit and its kept name
// does not, so the rename fails.
TEST(DebugDataResetTest, ASaveThatCannotBeKeptAsideIsLeftAsItWas) {
    TempDataFolder top;
    std::filesystem::path deep = top.Path();
    const std::size_t limit = 4096;  // PATH_MAX, with its final NUL
    const std::size_t saveName = std::string("/PlayerData.data").size();
    const std::size_t keptName = std::string("/PlayerData.data.cleared-20260301-100000").size();
    while (deep.string().size() + 201 + keptName < limit) deep /= std::string(200, 'd');
    deep /= std::string(limit - 1 - keptName - deep.string().size() + 1, 'e');
    ASSERT_LT(deep.string().size() + saveName, limit);
    ASSERT_GE(deep.string().size() + keptName, limit);
    std::error_code ec;
    std::filesystem::create_directories(deep, ec);
    ASSERT_FALSE(ec) << ec.message();
    eng::DataFolder::SetOverride(deep);
    const std::filesystem::path save = SaveTool::PathFor(PlayerData::kSaveTypeName);
    { std::ofstream(save, std::ios::binary) << "the old save"; }

    eng::LogCapture log;
    DebugDataReset::ClearAllData();
    EXPECT_TRUE(log.Contains("nothing was cleared")) << ::testing::PrintToString(log.Lines());
    EXPECT_FALSE(log.Contains("quitting"));
    std::ifstream in(save, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "the old save");
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(deep)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
    eng::DataFolder::SetOverride(top.Path());
}

TEST_F(DebugPanelGameTest, WithoutTheDebugSwitchNothingOfItExists) {
    GameHarness game;
    ASSERT_TRUE(game.BootToMainPage());
    EXPECT_EQ(game.Drive().PlayScript("0 wait \"" + kButton + "\" 2\n"), 1);
    EXPECT_EQ(game.Drive().PlayScript("0 wait \"" + kPanel + "btns/yesBtn\" 1\n"), 1);
    EXPECT_EQ(UIPageMgr::Find(UIDebug::kPageName), nullptr);
    EXPECT_EQ(UIPageMgr::Find(UIDebugContent::kPageName), nullptr);
    eng::GameObject& root = LoadingMgr::Inst()->GetGameObject();
    EXPECT_EQ(root.GetComponent<FPS>(), nullptr);
    EXPECT_EQ(root.GetComponent<DebugConsole>(), nullptr);
}

}  // namespace
