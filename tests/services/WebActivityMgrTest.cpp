// The contest view's messages: the token built and read with the AES key, "get-gem" values
// taken only from the partner's own host, only when the token decrypts and the values are
// integers, diamonds clamped to the setting's maximum and joins at least 0, the last message
// winning, and the close callback run once with the counts.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/AESHelper.h"
#include "platform/WebView.h"
#include "services/AdSdks.h"
#include "services/PlatformBridges.h"
#include "services/WebActivityMgr.h"
#include "tests/common/GameHarness.h"

namespace {

// Used both for the manager's settings and for the messages the tests encrypt, so that the manager
// can decrypt them.
constexpr const char* kKey = "k3y0123456789abc";
// The slash at the end matters: the path of the contest page is appended to it directly.
constexpr const char* kHost = "https://partner.test/";

class WebActivityMgrTest : public ::testing::Test {
protected:
    GameHarness game;
    std::shared_ptr<plat::ScriptedWebViewFactory> views = std::make_shared<plat::ScriptedWebViewFactory>();
    // One instance serves the whole process, so its state outlives a test. SetUp therefore sets
    // the key, the maximum and the host again each time.
    WebActivityMgr& web = WebActivityMgr::GetInstance();
    // The counts start at -1 because a refused message ends in 0, so a 0 shows that the callback
    // really wrote it.
    int closes = 0, join = -1, chip = -1, diamond = -1;

    void SetUp() override {
        // Must be in place before a view is opened, since Open takes the view from this factory's
        // list.
        AdSdks::Get().webViews = views;
        std::string error;
        ASSERT_TRUE(web.ReadContestSettings(
            nlohmann::json{{"web", {{"tokenKey", kKey}, {"maxDiamonds", 100}}}}, error))
            << error;
        web.partnerHost = kHost;
    }
    // Opens a contest view for 7 chips and 1 join and returns the scripted view just made, through
    // which a test plays the part of the page.
    plat::ScriptedWebView& Open() {
        eng::GameObject* rect = eng::GameObject::Create("rect");
        EXPECT_NE(web.OpenContestView(web.BuildActivityUrl(7, 1), rect,
                                      [this](int j, int c, int d) {
                                          ++closes;
                                          join = j, chip = c, diamond = d;
                                      }),
                  nullptr);
        return *views->made.back();
    }
    // Builds the link the partner's page would send, with the text encrypted under the same key.
    static std::string Gem(const std::string& text) {
        return "uniwebview://get-gem?token=" + AESHelper::AesEncrypt(text, kKey);
    }
};

}  // namespace

TEST_F(WebActivityMgrTest, TheTokenCarriesThePlayersCountsAndNeverReachesTheLog) {
    // Starts before the view is opened, so lines logged while the token is built and the page
    // loaded are searched too.
    eng::LogCapture log;
    plat::ScriptedWebView& view = Open();
    const std::string url = view.loads.at(0);
    const std::string prefix = std::string(kHost) + "game_channel/tolvenry?token=";
    // Fatal, because the token is cut out of the URL after this prefix and would be meaningless if
    // the prefix did not match.
    ASSERT_EQ(url.rfind(prefix, 0), 0u);
    EXPECT_EQ(AESHelper::AesDecrypt(url.substr(prefix.size()), kKey),
              "user_id=" + AndroidDeviceAgent::GetDeviceId() +
                  "&package_name=com.velmora.pellory.jrtt&chip_count=7&join_count=1");
    view.Follow(Gem("join_count=2&chip_count=5&diamond_count=30"));
    web.PumpWebView();
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find(url.substr(prefix.size())), std::string::npos) << line;
        EXPECT_EQ(line.find(AndroidDeviceAgent::GetDeviceId()), std::string::npos) << line;
        EXPECT_EQ(line.find("diamond_count=30&"), std::string::npos) << line;
    }
}

TEST_F(WebActivityMgrTest, GetGemTakesOnlySoundValuesFromThePartner) {
    // The last three numbers are the counts the close callback must get. With a maximum of 100,
    // diamonds of 999999 become 100 and -5 becomes 0, while joins of -3 become 0. One unreadable
    // value drops the whole message: "5x" for the chips also loses the 2 joins and 30 diamonds,
    // giving 0, 0, 0.
    struct Case {
        const char* name;
        std::string link;
        int join, chip, diamond;
    } cases[] = {
        {"plain", Gem("join_count=2&chip_count=5&diamond_count=30"), 2, 5, 30},
        {"clamped", Gem("join_count=-3&chip_count=5&diamond_count=999999"), 0, 5, 100},
        {"empty is 0, stray parts skipped", Gem("join_count=&junk&chip_count=4&diamond_count=-5"), 0, 4, 0},
        {"not an integer", Gem("join_count=2&chip_count=5x&diamond_count=30"), 0, 0, 0},
        {"too big", Gem("join_count=99999999999&chip_count=5&diamond_count=30"), 0, 0, 0},
        {"bad token", "uniwebview://get-gem?token=AAAA", 0, 0, 0},
        {"not base64", "uniwebview://get-gem?token=%%%", 0, 0, 0},
        {"no token", "uniwebview://get-gem?x=1", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view starts with counts of 0. Otherwise the rows with a bad token would still
        // report numbers from an earlier row.
        plat::ScriptedWebView& view = Open();
        view.Follow(c.link);
        view.Follow("uniwebview://close_webview");
        web.PumpWebView();
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(join, c.join);
        EXPECT_EQ(chip, c.chip);
        EXPECT_EQ(diamond, c.diamond);
        // Only the number of closes is reset; the three counts are overwritten by the next
        // callback.
        closes = 0;
    }
}

TEST_F(WebActivityMgrTest, TheLastMessageWinsAndOtherHostsAreIgnored) {
    plat::ScriptedWebView& view = Open();
    view.Follow(Gem("join_count=1&chip_count=1&diamond_count=1"));
    view.Follow(Gem("join_count=2&chip_count=5&diamond_count=30"));
    // Both messages are handled while the page is still the partner's, before the view moves to
    // another host below.
    web.PumpWebView();
    view.Follow("https://elsewhere.test/page");  // the page navigates away from the partner
    view.Follow(Gem("join_count=9&chip_count=9&diamond_count=99"));
    view.Follow("uniwebview://close_webview");  // ignored too: not the partner's page
    web.PumpWebView();
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(web.HasWebView());
    view.AskToClose();  // the view's own close always works
    web.PumpWebView();
    EXPECT_EQ(closes, 1);
    // The values of the second message: they replace the first rather than adding to it, and the
    // 9, 9 and 99 sent from the other host leave no trace.
    EXPECT_EQ(join, 2);
    EXPECT_EQ(chip, 5);
    EXPECT_EQ(diamond, 30);
    web.CloseWebView();  // a second close is a no-op
    EXPECT_EQ(closes, 1);
}

TEST_F(WebActivityMgrTest, SettingsRefuseABadKeyWithoutQuotingIt) {
    for (const nlohmann::json& bad :
         {nlohmann::json{{"tokenKey", "SHORT"}, {"maxDiamonds", 5}},
          nlohmann::json{{"tokenKey", "ABCDEFGHIJKLMNOP"}, {"maxDiamonds", 5}},
          nlohmann::json{{"tokenKey", kKey}, {"maxDiamonds", -1}}, nlohmann::json{{"tokenKey", kKey}}}) {
        std::string error;
        EXPECT_FALSE(web.ReadContestSettings(bad, error)) << bad;
        EXPECT_EQ(error.find("SHORT"), std::string::npos);
        // Looks for the first half of the key only, so an error quoting a shortened key is caught
        // as well.
        EXPECT_EQ(error.find("ABCDEFGH"), std::string::npos);
    }
    EXPECT_EQ(web.Key, kKey);  // left as it was
}
