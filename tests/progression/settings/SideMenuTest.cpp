// The side menu in the booted game: its slide and the taps it ignores while it moves, the red
// points (sign-in only with the network and a login reply, a claimable task, tokens), the
// cross-promotion button from stage 11 and the store address it hands the URL opener, the
// recycle entry after a recycle to 0 tokens, and its closing with the main page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/GarageLinks.h"
#include "garage/rewards/UIFeedback.h"
#include "platform/Recorders.h"
#include "platform/UrlOpener.h"
#include "progression/settings/SideMenuRules.h"
#include "progression/settings/UIbroadside.h"
#include "services/AdSdks.h"
#include "services/ServerMgr.h"
#include "services/SignInState.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "ui/UIPageMgr.h"

namespace {

// A page not yet created, one without its object and one under an inactive parent all count as not
// shown, so this can be polled before the page exists.
bool Shows(const UIPage* page) {
    return page && page->gameObject && page->gameObject->ActiveInHierarchy();
}

// The path starts at the menu's own root object. No menu, no child at that path and an inactive
// child all give false, so a false result alone does not tell which it was.
bool On(const std::string& path) {
    UIbroadside* menu = UIbroadside::Inst();
    eng::GameObject* go = menu && menu->gameObject ? menu->gameObject->Find(path) : nullptr;
    return go && go->ActiveInHierarchy();
}

constexpr const char* kTotal = "Content/RedPoint";
constexpr const char* kSignIn = "Content/group_v/LoginBtn/loginRedPoint";
constexpr const char* kTask = "Content/group_v/TaskBtn/taskRedPoint";
// A pattern for the driver's taps, hence the leading wildcard; the three paths above are looked up
// from the menu's root by On.
constexpr const char* kGroup = "*/UIbroadside/Content/group_v/";

// Members are destroyed in reverse order, so the game goes before the folder declared ahead of it.
struct Menu {
    TempDataFolder folder;
    GameHarness game;
    // Shared with AdSdks, so a test can read the addresses after the button has handed them over.
    std::shared_ptr<plat::RecordingUrlOpener> opener = std::make_shared<plat::RecordingUrlOpener>();

    // A player past the tutorial; `edit` sets the rest.
    bool Boot(const std::function<void(PlayerData&)>& edit, const std::vector<std::string>& overrides = {}) {
        // The save comes before the boot, which has to find the edited player.
        game.SavePlayerPastTutorial(edit);
        AdSdks::Get().urlOpener = opener;
        std::vector<std::string> all = {"server.mode=\"embedded\""};
        all.insert(all.end(), overrides.begin(), overrides.end());
        if (!game.BootToMainPage(all)) return false;
        // The main page can be up before the menu is, so the menu is polled for. No login reply is
        // awaited here: a test that depends on one sets LoginData itself.
        return game.StepUntil([] { return Shows(UIbroadside::Inst()); }, 3);
    }
    // True means the tap was delivered, not that the menu moved: a tap ignored during a slide
    // returns true as well.
    bool TapTab() { return game.Drive().Tap("*/UIbroadside/Content/ShowBtn"); }
};

TEST(SideMenuTest, ASecondTapWhileTheMenuSlidesIsIgnoredAndEachShowStartsClosed) {
    Menu m;
    ASSERT_TRUE(m.Boot({}));
    UIbroadside* menu = UIbroadside::Inst();
    EXPECT_FALSE(menu->isOpen);
    EXPECT_FALSE(On("bg"));
    ASSERT_TRUE(m.TapTab());
    // isOpen turns with the tap itself, while isTweening stays set until the movement ends.
    EXPECT_TRUE(menu->isOpen);
    EXPECT_TRUE(menu->isTweening);
    m.game.StepSeconds(0.1);  // the slide (0.12 s) is nearly done, the fade (0.28 s) is not
    ASSERT_TRUE(m.TapTab());
    EXPECT_TRUE(menu->isOpen);  // the second tap did nothing
    // 0.1 s and 0.3 s make 0.4 s since the first tap, past the 0.28 s fade, so the menu accepts
    // taps again.
    m.game.StepSeconds(0.3);
    EXPECT_FALSE(menu->isTweening);
    EXPECT_TRUE(On("bg"));
    EXPECT_EQ(eng::RectTransform::Of(menu->m_ContentTrans.Get())->AnchoredPosition(), menu->openPos);
    // A tap on the darkened background closes it again.
    ASSERT_TRUE(m.game.Drive().Tap("*/UIbroadside/bg"));
    m.game.StepSeconds(0.4);
    EXPECT_FALSE(menu->isOpen);
    EXPECT_FALSE(On("bg"));
    EXPECT_EQ(eng::RectTransform::Of(menu->m_ContentTrans.Get())->AnchoredPosition(), menu->closePos);

    // Open when the main page hides (a race), closed with it, and closed at the next show.
    ASSERT_TRUE(m.TapTab());
    m.game.StepSeconds(0.4);
    // Only the main page is closed and shown again; the menu has to follow both times without a
    // call of its own.
    UIPageMgr::ClosePage<UIGameMain>();
    m.game.Step();
    EXPECT_FALSE(Shows(menu));
    UIPageMgr::ShowPage<UIGameMain>();
    m.game.Step(2);
    EXPECT_TRUE(Shows(menu));
    EXPECT_FALSE(menu->isOpen);
    EXPECT_FALSE(On("bg"));
}

TEST(SideMenuTest, WithoutNetworkTheSignInPointStaysOffWhileAClaimableTaskLightsTheTotal) {
    // The same steps run twice, each with a fresh folder and game, so that only the network
    // setting differs.
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        Menu m;
        ASSERT_TRUE(
            m.Boot([](PlayerData& p) { p.TaskInfoDic[1] = TaskProgressInfo(101, 1, 1, 0, 10, 10, false); },
                   {offline ? "net.offline=true" : "net.offline=false"}));
        // Logged in, not signed today: only the network is missing offline.
        ServerMgr::GetInstance().LoginData = TokenDesc{};
        // The flag is written straight into the state, so the message has to follow before the
        // points are checked.
        SignInState::Instance().IsSignIn = false;
        MessageMgr::Send(MessageKeys::RefreshSignState);
        // The menu is still closed here: the points inside it are active in the hierarchy even
        // when it has not slid out.
        EXPECT_EQ(On(kSignIn), !offline);
        EXPECT_TRUE(On(kTask));
        EXPECT_TRUE(On(kTotal));
        // Claimed: the total follows the sign-in point alone.
        PlayerDataHolder::Get().TaskInfoDic[1].IsGet = true;
        MessageMgr::Send(MessageKeys::RefreshTaskRedPoint);
        EXPECT_FALSE(On(kTask));
        // With the task claimed, online the sign-in point still keeps the total lit; offline
        // neither point is on and the total goes out.
        EXPECT_EQ(On(kTotal), !offline);
        SignInState::Instance().IsSignIn = true;
        MessageMgr::Send(MessageKeys::RefreshSignState);
        EXPECT_FALSE(On(kSignIn));
        EXPECT_FALSE(On(kTotal));
    }
}

TEST(SideMenuTest, TheCrossPromotionButtonShowsFromStage11AndOpensTheStoreAddressOfTheSettings) {
    for (const int stage : {10, 11}) {
        SCOPED_TRACE(stage);
        Menu m;
        ASSERT_TRUE(m.Boot([stage](PlayerData& p) { p.iMapLevel = stage; }));
        // Checks that the edited stage came through the save and the boot, so a failure below
        // concerns the button.
        ASSERT_EQ(PlayerDataHolder::Get().IMapLevel(), stage);
        EXPECT_EQ(On("Content/group_v/PebblixBtn"), stage == 11);
        if (stage == 10) continue;
        std::string url, error;
        // The expected address is read from the game's own settings, so a changed setting needs no
        // change here.
        ASSERT_TRUE(plat::ReadCrossPromotionUrl(m.game.Settings(), url, error)) << error;
        ASSERT_TRUE(m.TapTab());
        m.game.StepSeconds(0.4);
        ASSERT_TRUE(m.game.Drive().Tap(std::string(kGroup) + "PebblixBtn"));
        // Comparing the whole list also proves that one tap opened one address.
        EXPECT_EQ(m.opener->Opened(), std::vector<std::string>{url});
        EXPECT_TRUE(url.starts_with("https://")) << url;
    }
}

TEST(SideMenuTest, TheRecycleEntryHidesAfterARecycleToNoTokensAndTheTimeWarpFollowsTheLevel) {
    Menu m;
    ASSERT_TRUE(m.Boot([](PlayerData& p) {
        p.iOwnDaiBi = Decimal(30);
        p.SetiPlayerLv(5);  // "open_timeItem_level" is 5
    }));
    // With the sign-in done, that point cannot light the total, which leaves the 30 tokens as its
    // reason.
    SignInState::Instance().IsSignIn = true;
    MessageMgr::Send(MessageKeys::RefreshSignState);
    EXPECT_TRUE(On(kTotal));  // tokens to recycle
    ASSERT_TRUE(m.TapTab());
    m.game.StepSeconds(0.4);
    EXPECT_TRUE(On("Content/group_v/TimeBtn"));
    ASSERT_TRUE(m.game.Drive().Tap(std::string(kGroup) + "recycleBtn"));
    ASSERT_TRUE(m.game.StepUntil([] { return Shows(UIPageMgr::Get<UIFeedback>()); }, 2));
    m.game.StepSeconds(0.5);
    // Choosing an entry closes the menu by itself, before anything is confirmed on the page.
    EXPECT_FALSE(UIbroadside::Inst()->isOpen);
    ASSERT_TRUE(m.game.Drive().Tap("*/UIFeedback/Content/yesBtn"));
    m.game.Step(2);
    EXPECT_EQ(PlayerDataHolder::Get().iOwnDaiBi, Decimal(0));
    EXPECT_FALSE(On("Content/group_v/recycleBtn"));
    EXPECT_FALSE(On(kTotal));

    // Below the time warp's level its entry hides at the next slide.
    PlayerDataHolder::Get().SetiPlayerLv(4);
    // SetOpen starts the slide without a tap, and the entry is checked with no frame stepped: it
    // hides as the slide begins, not when it ends.
    UIbroadside::Inst()->SetOpen(true);
    EXPECT_FALSE(On("Content/group_v/TimeBtn"));
}

TEST(SideMenuTest, TheEntriesOpenTheirPagesByNameThroughThePageLink) {
    Menu m;
    ASSERT_TRUE(m.Boot({}));
    const std::pair<const char*, const char*> entries[] = {
        {"LoginBtn", "UISignIn"}, {"SettingsBtn", "UISettings"}, {"TaskBtn", "UITask"}};
    for (const auto& [entry, page] : entries) {
        ASSERT_TRUE(m.TapTab());
        m.game.StepSeconds(0.4);
        ASSERT_TRUE(m.game.Drive().Tap(std::string(kGroup) + entry));
        m.game.StepSeconds(0.4);
        EXPECT_FALSE(UIbroadside::Inst()->isOpen) << entry;
        UIPageMgr::ClosePage(page);  // a page that opened covers the menu's tab
        m.game.StepSeconds(0.5);
    }
    // Read after the pages were closed, so the counts are of openings through the link, one for
    // each tap, not of pages on show.
    EXPECT_EQ(GarageLinks::CountPage("UISignIn"), 1);
    EXPECT_EQ(GarageLinks::CountPage("UISettings"), 1);
    EXPECT_EQ(GarageLinks::CountPage("UITask"), 1);
}

TEST(SideMenuTest, TheUrlOpenersOpenOnlyHttpsAddressesOfPlainCharacters) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The refused addresses differ in kind: another scheme, no host, a user part before the host,
    // a space, quotes or backquotes, and an empty string.
    const std::vector<Case> cases = {
        {"https://play.google.com/store/apps/details?id=com.example.game", true},
        {"https://example.com", true},
        {"http://example.com/", false},
        {"https:///path", false},
        {"https://user@example.com/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"$(rm)\"", false},
        {"https://example.com/`id`", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    plat::RecordingUrlOpener recorder;
    plat::LogUrlOpener log;
    for (const Case& c : cases) {
        EXPECT_EQ(plat::IsOpenableUrl(c.url), c.ok) << c.url;
        EXPECT_EQ(log.Open(c.url), c.ok) << c.url;
        EXPECT_EQ(recorder.Open(c.url), c.ok) << c.url;
    }
    // The recorder keeps refused addresses too: ten cases give ten records, though Open returned
    // true for two of them.
    EXPECT_EQ(recorder.Opened().size(), cases.size());
    // A starting value that no setting holds shows that a failed read leaves the output as it was.
    std::string url = "kept", error;
    EXPECT_FALSE(plat::ReadCrossPromotionUrl(
        nlohmann::json::parse(R"({"links": {"crossPromotion": "http://x"}})"), url, error));
    EXPECT_EQ(url, "kept");
    EXPECT_NE(error.find("links.crossPromotion"), std::string::npos);
    EXPECT_FALSE(plat::ReadCrossPromotionUrl(nlohmann::json::parse(R"({"links": {}})"), url, error));
}

}  // namespace
