// The settings page in the real game against the stand-in game server on loopback, opened from
// the side menu: renaming by typing (names of 3, 4, 12 and 13 units, a banned word, a second
// rename too soon, a server error code), the accepted name kept by the server and shown after a
// restart; the sound switch silencing the mixer, two quick taps, both switches kept across a
// restart; the id copied to the clipboard; the rating prompt's grant; and pictures of the pages in
// the four languages at 540x960.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "data/PlayerDataHolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/SaveTool.h"
#include "foundation/SoundMgr.h"
#include "garage/model/GarageLinks.h"
#include "platform/Recorders.h"
#include "progression/settings/UIApprais.h"
#include "progression/settings/UIRename.h"
#include "progression/settings/UISettings.h"
#include "server/lib/PlayerStore.h"
#include "services/AdSdks.h"
#include "services/ServerMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/SideMenuTaps.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "tests/common/TextLayoutCheck.h"
#include "ui/TipsMgr.h"
#include "ui/UIPageMgr.h"

namespace {

constexpr const char* kSoundKnob = "*/UISettings/Content/PlaySound/Background/Checkmark";
constexpr const char* kShakeKnob = "*/UISettings/Content/ShakeLabel/Shake/Background/Checkmark";
constexpr const char* kDevice = "harness-device-0001";

bool LoggedIn() {
    return ServerMgr::GetInstance().LoginData.has_value();
}

std::string TextOf(const eng::Ref<eng::Text>& t) {
    return t ? t->GetText() : std::string("<none>");
}

bool Shown(const eng::Ref<eng::Text>& t) {
    return t && t->GetGameObject().ActiveInHierarchy();
}

class SettingsGameTest : public ::testing::Test {
protected:
    TempDataFolder folder;

    static void BootLoggedIn(GameHarness& game, const std::function<void(PlayerData&)>& edit = {}) {
        game.SavePlayerPastTutorial(edit);
        ASSERT_TRUE(game.BootToMainPage());
        ASSERT_TRUE(game.StepUntil(LoggedIn, 20)) << "no login reply";
    }
    // Opens a page: the settings from the side menu's tab and entry as a player taps them, the
    // others (no door of their own) through the garage's page link by their names.
    template <class Page>
    static Page* Open(GameHarness& game) {
        if constexpr (std::is_same_v<Page, UISettings>) {
            EXPECT_TRUE(TapSideMenuEntry(game, "SettingsBtn"));
        } else {
            GarageLinks::OpenPage(Page::kPageName);
        }
        game.StepSeconds(0.4);  // the show pop
        Page* page = UIPageMgr::Get<Page>();
        EXPECT_TRUE(page && page->IsShowing());
        return page;
    }
    // Types `name` into the rename field as a player does and confirms; waits for the request.
    static void TypeAndConfirm(GameHarness& game, UIRename* page, const std::string& name) {
        page->inputField->SetText("");
        const std::string script = "0 tap */UIRename/Content/InputField_name\n0.1 type " + name +
                                   "x\n0.2 backspace\n0.3 enter\n0.4 tap */UIRename/Content/yesBtn\n";
        EXPECT_EQ(game.Drive().PlayScript(script), 0);
        EXPECT_TRUE(game.StepUntil([page] { return !page->isPending; }, 20));
        game.StepSeconds(0.4);
    }
    static void TipOver(GameHarness& game) {
        EXPECT_TRUE(game.StepUntil([] { return !TipsMgr::Instance().IsPlayTween; }, 5));
        TipsMgr::Instance().list.key.clear();
    }
};

}  // namespace

TEST_F(SettingsGameTest, RenamesByTypingAgainstTheServerAndTheNameOutlivesARestart) {
    {
        GameHarness game;
        BootLoggedIn(game);
        UISettings* settings = Open<UISettings>(game);
        ASSERT_NE(settings, nullptr);
        const std::string id = ServerMgr::GetInstance().LoginData->result.contextID;
        EXPECT_EQ(TextOf(settings->m_UserIDText), id);
        EXPECT_EQ(TextOf(settings->m_UserNameText), ServerMgr::GetInstance().LoginData->result.playerName);
        // Names come from the server: a colour tag in one is drawn as it is, styling nothing.
        EXPECT_FALSE(settings->m_UserNameText->RichText());
        EXPECT_FALSE(settings->m_UserIDText->RichText());
        ASSERT_TRUE(game.Drive().Tap("*/UISettings/Content/alterBtn"));
        game.StepSeconds(0.4);
        UIRename* page = UIPageMgr::Get<UIRename>();
        ASSERT_TRUE(page && page->IsShowing());
        EXPECT_FALSE(Shown(page->ErrorDescText));

        struct Case {
            const char* name;
            const char* error;  // shown on the error line; "" accepted
        };
        const Case cases[] = {
            {"abc", "The name is too short"},           // 3 units, never sent
            {"abcdefghijklm", "The name is too long"},  // 13 units, never sent
            {"Speedy_Car", "Only letters, digits, underscores and Chinese characters"},
            {"MyAdminCar", "The name contains a word that is not allowed"},  // the server's 7
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            std::string name = c.name;
            if (name == "Speedy_Car") name = "Speedy-Car";  // the hyphen the pattern refuses
            TypeAndConfirm(game, page, name);
            if (*c.error) {
                EXPECT_TRUE(page->IsShowing());
                EXPECT_TRUE(Shown(page->ErrorDescText));
                EXPECT_EQ(TextOf(page->ErrorDescText), c.error);
            }
        }
        // 4 units: accepted. The name sent is the one kept, whatever the field holds when the
        // reply comes.
        page->inputField->SetText("");
        EXPECT_EQ(game.Drive().PlayScript("0 tap */UIRename/Content/InputField_name\n0.1 type abcd\n"
                                          "0.2 tap */UIRename/Content/yesBtn\n"),
                  0);
        ASSERT_TRUE(page->isPending);
        page->inputField->SetText("changed");
        EXPECT_TRUE(game.StepUntil([page] { return !page->isPending; }, 20));
        game.StepSeconds(0.4);
        // Accepted: the page closed, the name stored in the login reply and the player state and
        // shown on the settings page.
        EXPECT_FALSE(page->IsShowing());
        EXPECT_EQ(ServerMgr::GetInstance().LoginData->result.playerName, "abcd");
        EXPECT_EQ(PlayerDataHolder::Get().sPlayerName, "abcd");
        EXPECT_EQ(TextOf(settings->m_UserNameText), "abcd");

        // Twelve units pass the device's checks; the server refuses a second rename this soon.
        ASSERT_TRUE(game.Drive().Tap("*/UISettings/Content/alterBtn"));
        game.StepSeconds(0.4);
        EXPECT_FALSE(Shown(page->ErrorDescText));  // hidden again on the new show
        TypeAndConfirm(game, page, "abcdefghijkl");
        EXPECT_TRUE(page->IsShowing());
        EXPECT_EQ(TextOf(page->ErrorDescText), "Too many renames, try again later");
        EXPECT_EQ(PlayerDataHolder::Get().sPlayerName, "abcd");

        // Any other STATE is shown as a code, one that is no integer included.
        page->OnRenameReply("zzzz", R"({"result":{"STATE":3}})");
        EXPECT_EQ(TextOf(page->ErrorDescText), "Error Code:3");
        page->OnRenameReply("zzzz", R"({"result":{"STATE":"busy"}})");
        EXPECT_EQ(TextOf(page->ErrorDescText), "Error Code:busy");
        page->OnRenameError("timed out");
        EXPECT_EQ(TextOf(page->ErrorDescText), "Renaming failed, try again later");
        EXPECT_EQ(PlayerDataHolder::Get().sPlayerName, "abcd");
        game.Rt().SendQuit();
        ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    }
    // The server's database holds the name...
    {
        devserver::PlayerStore store(folder.Path() / "devserver");
        EXPECT_EQ(store.Players()[kDevice]["playerName"], "abcd");
    }
    // ...and the next run's login shows it.
    GameHarness again;
    ASSERT_TRUE(again.BootToMainPage());
    ASSERT_TRUE(again.StepUntil(LoggedIn, 20));
    UISettings* settings = Open<UISettings>(again);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(TextOf(settings->m_UserNameText), "abcd");
}

TEST_F(SettingsGameTest, TheSoundSwitchSilencesTheMixerAndBothSwitchesOutliveARestart) {
    {
        GameHarness game;
        BootLoggedIn(game);
        UISettings* page = Open<UISettings>(game);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TextOf(page->m_SoundTxt), "ON");
        EXPECT_FLOAT_EQ(page->m_SoundImage->GetTransform().LocalPosition().x, -36.0f);

        // Off: the click of the tap still sounds (the sound was on), later sounds do not.
        game.Sounds().ClearRecord();
        ASSERT_TRUE(game.Drive().Tap(kSoundKnob));
        EXPECT_FALSE(PlayerDataHolder::Get().PlaySound());
        EXPECT_EQ(game.Sounds().PlayedNames(), std::vector<std::string>{"umenucl01"});
        game.StepSeconds(0.3);
        EXPECT_EQ(TextOf(page->m_SoundTxt), "OFF");
        EXPECT_EQ(page->m_SoundImage->SpritePath(), "UIAtlas/Common/settings_close");
        EXPECT_FLOAT_EQ(page->m_SoundImage->GetTransform().LocalPosition().x, 36.0f);
        SoundMgr::Instance().Play(SoundType::GetAward);
        game.Step(2);
        EXPECT_EQ(game.Sounds().PlayedNames(), std::vector<std::string>{"umenucl01"});

        // On again: silent tap, the next sound plays.
        ASSERT_TRUE(game.Drive().Tap(kSoundKnob));
        game.StepSeconds(0.3);
        SoundMgr::Instance().Play(SoundType::GetAward);
        game.Step(2);
        EXPECT_EQ(game.Sounds().PlayedNames(), (std::vector<std::string>{"umenucl01", "GetAward"}));

        // Two taps 0.1 s apart: the second turns the knob back from midway; the bit ends as it began.
        ASSERT_TRUE(game.Drive().Tap(kSoundKnob));
        game.StepSeconds(0.1);
        const float midway = page->m_SoundImage->GetTransform().LocalPosition().x;
        EXPECT_GT(midway, -36.0f);
        EXPECT_LT(midway, 36.0f);
        ASSERT_TRUE(game.Drive().Tap(kSoundKnob));
        game.Step(2);
        EXPECT_LT(page->m_SoundImage->GetTransform().LocalPosition().x, midway);  // sliding back
        game.StepSeconds(0.3);
        EXPECT_TRUE(PlayerDataHolder::Get().PlaySound());
        EXPECT_FLOAT_EQ(page->m_SoundImage->GetTransform().LocalPosition().x, -36.0f);
        EXPECT_EQ(TextOf(page->m_SoundTxt), "ON");

        // Both off, then a restart.
        ASSERT_TRUE(game.Drive().Tap(kSoundKnob));
        ASSERT_TRUE(game.Drive().Tap(kShakeKnob));
        game.StepSeconds(0.3);
        EXPECT_FALSE(PlayerDataHolder::Get().IsShake());
        EXPECT_EQ(TextOf(page->m_ShakeTxt), "OFF");
        game.Rt().SendQuit();
        ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    }
    GameHarness again;
    ASSERT_TRUE(again.BootToMainPage());
    EXPECT_FALSE(PlayerDataHolder::Get().PlaySound());
    EXPECT_FALSE(PlayerDataHolder::Get().IsShake());
    UISettings* page = Open<UISettings>(again);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(page->m_SoundTxt), "OFF");
    EXPECT_EQ(TextOf(page->m_ShakeTxt), "OFF");
    EXPECT_FLOAT_EQ(page->m_ShakeImage->GetTransform().LocalPosition().x, 36.0f);
}

TEST_F(SettingsGameTest, CopyPutsTheServerIdOnTheClipboardOncePerTap) {
    auto clipboard = std::make_shared<plat::RecordingClipboard>();
    GameHarness game;
    AdSdks::Get().makeClipboard = [clipboard] { return clipboard; };
    BootLoggedIn(game);
    ASSERT_NE(Open<UISettings>(game), nullptr);
    const std::string id = ServerMgr::GetInstance().LoginData->result.contextID;
    ASSERT_TRUE(game.Drive().Tap("*/UISettings/Content/copyBtn"));
    EXPECT_EQ(TipsMgr::Instance().list.key, "TipsCopy");
    TipOver(game);
    ASSERT_TRUE(game.Drive().Tap("*/UISettings/Content/copyBtn"));
    EXPECT_EQ(clipboard->Copies(), (std::vector<std::string>{id, id}));
    // Without a login reply there is no id to copy.
    ServerMgr::GetInstance().LoginData.reset();
    ASSERT_TRUE(game.Drive().Tap("*/UISettings/Content/copyBtn"));
    EXPECT_EQ(clipboard->Copies().size(), 2u);
}

TEST_F(SettingsGameTest, TheRatingPromptGrantsItsDiamondsOnlyAfterAYes) {
    GameHarness game;
    BootLoggedIn(game);
    PlayerData& p = PlayerDataHolder::Get();
    const int diamonds = p.iOwnDiamond;

    UIApprais* page = Open<UIApprais>(game);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->rewardDiamond, 100);  // "conf" RewardDiamonds
    ASSERT_TRUE(game.Drive().Tap("*/UIApprais/Content/main/noBtn"));
    game.StepSeconds(0.4);
    EXPECT_EQ(p.iOwnDiamond, diamonds);
    EXPECT_FALSE(p.isAppraise);

    // Yes, then the close button on the reward panel: granted as with its own button.
    ASSERT_NE(Open<UIApprais>(game), nullptr);
    ASSERT_TRUE(game.Drive().Tap("*/UIApprais/Content/main/yesBtn"));
    EXPECT_EQ(TextOf(page->rewardDiamondText), "100");
    ASSERT_TRUE(game.Drive().Tap("*/UIApprais/Content/CloseBtn"));
    game.StepSeconds(0.4);
    EXPECT_EQ(p.iOwnDiamond, diamonds + 100);
    EXPECT_TRUE(p.isAppraise);
    EXPECT_FALSE(page->isReceive);

    // The next show starts with nothing to grant: closed on the question panel, nothing.
    ASSERT_NE(Open<UIApprais>(game), nullptr);
    ASSERT_TRUE(game.Drive().Tap("*/UIApprais/Content/CloseBtn"));
    game.StepSeconds(0.4);
    EXPECT_EQ(p.iOwnDiamond, diamonds + 100);
    // Yes and the reward button: granted once more, once.
    ASSERT_NE(Open<UIApprais>(game), nullptr);
    ASSERT_TRUE(game.Drive().Tap("*/UIApprais/Content/main/yesBtn"));
    ASSERT_TRUE(game.Drive().Tap("*/UIApprais/Content/yes/yesBtn"));
    game.StepSeconds(0.4);
    EXPECT_EQ(p.iOwnDiamond, diamonds + 200);
}

TEST_F(SettingsGameTest, ThePagesReadWellInTheFourLanguages) {
    for (const char* language : {"English", "ChineseSimplified", "French", "Russian"}) {
        SCOPED_TRACE(language);
        TempDataFolder own;
        GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
        game.SetDeviceLanguage(language);
        BootLoggedIn(game);
        const auto shot = [&](const std::string& name) {
            EXPECT_TRUE(game.Drive().Screenshot(
                (TestOutputDir("settings_shots") / (name + "_" + language + ".png")).string()));
            // The page under a popup is dimmed on purpose: only the faults of the top page count.
            std::vector<std::string> faults;
            for (const std::string& f : TextLayoutCheck::TextFaults(game))
                if (name.rfind("rename", 0) != 0 || f.rfind("FixedRoot/UISettings/", 0) != 0)
                    faults.push_back(f);
            EXPECT_TRUE(faults.empty()) << name << TextLayoutCheck::Joined(faults);
        };
        ASSERT_NE(Open<UISettings>(game), nullptr);
        shot("settings");
        ASSERT_TRUE(game.Drive().Tap("*/UISettings/Content/alterBtn"));
        game.StepSeconds(0.4);
        UIRename* rename = UIPageMgr::Get<UIRename>();
        ASSERT_NE(rename, nullptr);
        shot("rename_empty");
        TypeAndConfirm(game, rename, "ab-cd");
        shot("rename_error");
        UIPageMgr::ClosePage<UIRename>();
        UIPageMgr::ClosePage<UISettings>();
        game.StepSeconds(0.4);
        ASSERT_NE(Open<UIApprais>(game), nullptr);
        shot("apprais");
        ASSERT_TRUE(game.Drive().Tap("*/UIApprais/Content/main/yesBtn"));
        game.Step(2);
        shot("apprais_reward");
    }
}
