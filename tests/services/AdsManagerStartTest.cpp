// AdsManager's start: the remote texts against the stand-in configuration server on loopback,
// the tuning routine, one instance per game, the attribution events and their stored flags
// across runs, the first-version replay, the ad settings, and the manager in a booted game.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "server/lib/ConfigServer.h"
#include "services/AdsHelper.h"
#include "tests/common/GameHarness.h"
#include "tests/services/AdsWorld.h"

namespace {

using ads_test::AdsWorld;
using ads_test::WorldOptions;

// Runs AdsManager inside an AdsWorld whose clock moves only when a test steps it, then reads the
// outcome from the manager's fields, the recording SDKs, the stored preferences and the captured
// log. Served texts, options and stored counters are put in place first, because AdsWorld::Start
// already steps the frame in which the manager's own start runs. Replies, delayed events and the
// banner come in later frames, so the tests step a known time or wait for a condition before they
// assert. The last test boots the whole game through GameHarness instead.
class AdsManagerStartTest : public ads_test::AdsTest {
protected:
    // A configuration server on a loopback port picked by the OS serving `texts`.
    static std::unique_ptr<devserver::ConfigServer> Serve(std::map<std::string, std::string> texts) {
        auto server = std::make_unique<devserver::ConfigServer>(std::move(texts));
        std::string error;
        // ASSERT_TRUE needs a function that returns void, so a failed start is recorded here and
        // the server is returned all the same.
        EXPECT_TRUE(server->Start("127.0.0.1", 0, error)) << error;
        return server;
    }
    static int ClosedPort() {
        auto server = Serve({});
        // The port is read while the server still runs. After Stop a download from it fails
        // without any HTTP reply, unlike the 404 for a file that is not served.
        const int port = server->Port();
        server->Stop();
        return port;
    }
};

// The level stays at 69 unless the whole text, apart from surrounding white space, is an integer.
// The two ways to fail differ: with no file or no server the start check still runs, and a player
// at 70 passes 69, so the attribution starts. With "abc" or "30abc" the reply did arrive, but
// neither a level is stored nor the check run; the attribution then waits for the next level
// event.
TEST_F(AdsManagerStartTest, TheStartLevelComesFromAWholeNumberTextOnly) {
    struct Case {
        const char* name;
        const char* body;  // null: the file is not served (404)
        bool closedPort;
        int level;    // initSDKLevel after the reply
        int stored;   // "InitLevel", -1 when not written
        bool checks;  // the start check runs after the reply (the player is at 70)
    };
    const Case cases[] = {
        {"a number", "30", false, 30, 30, true},
        {"a number and a line break", " 30\r\n", false, 30, 30, true},
        {"a negative number", "-2", false, -2, -2, true},
        {"letters", "abc", false, 69, -1, false},
        {"a number and letters", "30abc", false, 69, -1, false},
        {"no such file", nullptr, false, 69, -1, true},
        {"a closed port", nullptr, true, 69, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An "InitLevel" stored by an earlier row would hide the -1 expected of a row that must
        // not write it, so the preferences are read afresh and emptied.
        eng::Prefs::Reset();
        eng::Prefs::Instance().DeleteAll();
        // The tuning text is served in each row, so in the 404 row the start level is the one file
        // missing.
        std::map<std::string, std::string> texts = {{"bubble_config2.txt", "1"}};
        if (c.body) texts["car_init.txt"] = c.body;
        auto server = Serve(texts);
        WorldOptions o;
        o.level = 70;
        o.configHost = "127.0.0.1";
        o.configPort = c.closedPort ? ClosedPort() : server->Port();
        AdsWorld w(o);
        eng::LogCapture log;
        AdsManager* ads = w.Start();
        // Good replies, bad texts and failed downloads all log a line with these dashes, so one
        // condition serves every row. The 0.1 s after it leaves six frames for what follows the
        // log line.
        EXPECT_TRUE(w.StepUntil([&] { return log.Contains("--------"); }, 3.0));
        w.StepSeconds(0.1);
        EXPECT_EQ(ads->initSDKLevel, c.level);
        EXPECT_EQ(AdsWorld::Stored("InitLevel", -1), c.stored);
        EXPECT_EQ(ads->attributionStarted, c.checks);
        EXPECT_EQ(w.attribution->StartCount(), c.checks ? 1 : 0);
        // "abc" also ends at 69 but does not log this line, which belongs to the failed download
        // alone.
        EXPECT_EQ(log.Contains("--------Init level, 69"), c.body == nullptr);
        // A text that is not a number still starts the attribution before the next event.
        ads->SynPlayerLevelEvent(70);
        EXPECT_TRUE(ads->attributionStarted);
    }
}

// Without a usable text, level 12 ends with a move of 5 and level 10 with 1. A numeric text
// replaces that value, so "3\n" gives 3 at level 12, while "x" leaves the 5 standing.
TEST_F(AdsManagerStartTest, TheTuningValueAndTheBannerCome) {
    struct Case {
        const char* name;
        int level;
        bool serverUp;
        const char* body;
        int move;
    };
    const Case cases[] = {
        {"level 12, server down", 12, false, "", 5},
        {"level 10, server down", 10, false, "", 1},
        {"level 12, text 3", 12, true, "3\n", 3},
        {"level 12, text not a number", 12, true, "x", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = Serve({{"car_init.txt", "69"}, {"bubble_config2.txt", c.body}});
        WorldOptions o;
        o.level = c.level;
        o.configHost = "127.0.0.1";
        o.configPort = c.serverUp ? server->Port() : ClosedPort();
        AdsWorld w(o);
        eng::LogCapture log;
        AdsManager* ads = w.Start();
        w.mediation->FireInitialized();
        const std::string banner = AdSdks::Get().settings.bannerUnitId;
        // The banner's second is counted from the initialized callback, not from the manager's
        // start. The tolerance of 0.05 s below is three frames of 1/60 s.
        const double start = w.Now();
        ASSERT_TRUE(w.StepUntil([&] { return w.mediation->IsShown(plat::AdKind::Banner, banner); }, 2.0));
        EXPECT_NEAR(w.Now() - start, 1.0, 0.05);
        // The tuning reply comes over a real socket and has its own timing, so the value is read a
        // further second after the banner.
        w.StepSeconds(1);
        EXPECT_EQ(ads->move, c.move);
        EXPECT_EQ(log.Contains("Download failed  "), !c.serverUp);
    }
}

TEST_F(AdsManagerStartTest, ASecondManagerFromASceneLoadRemovesItselfAndTheFirstKeepsItsState) {
    WorldOptions o;
    o.level = 12;
    AdsWorld w(o);
    // The scene makes a new manager at each load, so the second load puts a rival beside the one
    // that survived the first.
    w.rt.RegisterScene(
        "First", [](eng::Runtime&) { eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>(); });
    w.rt.LoadScene("First");
    w.StepSeconds(1.5);
    AdsManager* first = AdsManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->move, 5);
    // A mark that differs from the starting 69. No configuration server is set, so a lost or
    // rebuilt first manager would show as another number.
    first->initSDKLevel = 12;

    w.rt.LoadScene("First");
    w.StepSeconds(1.5);
    EXPECT_EQ(AdsManager::Instance(), first);
    EXPECT_EQ(first->initSDKLevel, 12);
    int managers = 0;
    for (const auto& root : w.rt.Roots())
        if (root->GetComponent<AdsManager>()) ++managers;
    // Counting the roots finds a duplicate that Instance() would not reveal. The mediation count
    // below also shows that the second manager left without initializing the SDK again.
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(w.mediation->Count("Initialize"), 1);
}

// Analytics gets the level event at once and for both levels, with the stored ad counters as
// fields. The attribution gets it about 2 s later, and only if the level reaches the start level:
// 70 passes 69, 22 does not.
TEST_F(AdsManagerStartTest, LevelEventsReachTheAttributionOnlyFromTheStartLevel) {
    struct Case {
        int level;
        bool attributed;
    };
    for (const Case c : {Case{70, true}, Case{22, false}}) {
        SCOPED_TRACE(c.level);
        eng::Prefs::Reset();
        eng::Prefs::Instance().DeleteAll();
        // Stored before the manager exists, so the 3 and 4 in the event's fields can come only
        // from the preferences.
        eng::Prefs::Instance().SetInt("InterCount", 3);
        eng::Prefs::Instance().SetInt("RewardedCount", 4);
        AdsWorld w;  // a level-1 player; the start level stays 69 (no server)
        AdsManager* ads = w.Start();
        w.StepSeconds(0.5);
        EXPECT_EQ(w.attribution->StartCount(), 0);
        PlayerDataHolder::Get().SetiPlayerLv(c.level);
        ads->SynPlayerLevelEvent(c.level);
        EXPECT_EQ(w.attribution->StartCount(), c.attributed ? 1 : 0);
        ASSERT_EQ(w.analytics->Events().size(), 1u);
        const std::string level = std::to_string(c.level);
        EXPECT_EQ(w.analytics->Events()[0].what, "progression Complete LevelUp Level" + level);
        EXPECT_EQ(w.analytics->Events()[0].fields,
                  (std::map<std::string, int>{{"Level", c.level}, {"Interstitial", 3}, {"Rewarded", 4}}));
        // 1.95 s is 117 frames and the 0.1 s below is 6 more, so the two checks stand on either
        // side of the 120 frames that make 2 s.
        w.StepSeconds(1.95);
        EXPECT_TRUE(w.attribution->Events().empty());
        w.StepSeconds(0.1);
        // The same wait has passed for level 22, so an empty list here means the event was dropped
        // and not merely late.
        if (!c.attributed) {
            EXPECT_TRUE(w.attribution->Events().empty());
            continue;
        }
        ASSERT_EQ(w.attribution->Names(), std::vector<std::string>{"LEVEL" + level});
        EXPECT_EQ(w.attribution->Events()[0].values,
                  (std::map<std::string, std::string>{{"LEVEL" + level, "1"}}));
        const AdSettings& s = AdSdks::Get().settings;
        EXPECT_EQ(w.attribution->DevKey(), s.attributionDevKey);
        EXPECT_EQ(w.attribution->AppId(), s.attributionAppId);
        EXPECT_EQ(w.attribution->CallbackObject(), "AdsManager");

        // A passed level that is a multiple of ten is sent once for all time.
        ads->OnLevelPass(20);
        ads->OnLevelPass(20);
        ads->OnLevelPass(21);
        // No frame is stepped after the passes, so pass_level_20 is sent at once, unlike the
        // delayed LEVEL event. The repeated 20 and the 21 add nothing.
        EXPECT_EQ(w.attribution->Names(), (std::vector<std::string>{"LEVEL" + level, "pass_level_20"}));
    }
}

// The replay has twelve seconds' worth of slots, from 6 s to 17 s: six LEVEL events, then six
// CAR_LEVEL ones. CAR_LEVEL18 would fall at 13 s, but the player's own report has set its flag by
// then, so the slot passes without an event and the later ones keep their times.
TEST_F(AdsManagerStartTest, TheFirstVersionReplaysItsListOnceAndSkipsReportedCarLevels) {
    const std::vector<std::string> replay = {"LEVEL12",     "LEVEL15",     "LEVEL18",     "LEVEL21",
                                             "LEVEL24",     "LEVEL27",     "CAR_LEVEL15", "CAR_LEVEL21",
                                             "CAR_LEVEL24", "CAR_LEVEL27", "CAR_LEVEL36"};
    WorldOptions o;
    o.appVersion = "1.0.0";
    {
        AdsWorld w(o);  // a level-1 player: only the replay starts the attribution
        AdsManager* ads = w.Start();
        EXPECT_EQ(w.attribution->StartCount(), 1);
        ads->SynCarLevelEvent(18);
        // The flag is written at once with the level as its value, although the event leaves 2 s
        // later. The replay writes 1 instead, as checked at the end of this block.
        EXPECT_EQ(AdsWorld::Stored("CAR_LEVEL18"), 18);
        std::vector<double> times;
        const double start = w.Now();
        for (int i = 0; i < 20 * 60; ++i) {
            const std::size_t before = w.attribution->Events().size();
            w.Step();
            // One time is noted per frame however many events it brought, so the size check below
            // also fails if two events share a frame.
            if (w.attribution->Events().size() > before) times.push_back(w.Now() - start);
        }
        std::vector<std::string> expected = {"CAR_LEVEL18"};  // the car level's own event, 2 s on
        expected.insert(expected.end(), replay.begin(), replay.end());
        EXPECT_EQ(w.attribution->Names(), expected);
        ASSERT_EQ(times.size(), expected.size());
        // From 6 s on, 1 s apart; the skipped CAR_LEVEL18 leaves its second empty.
        const std::vector<double> due = {2, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17};
        for (std::size_t i = 0; i < due.size(); ++i) EXPECT_NEAR(times[i], due[i], 0.05) << expected[i];
        for (const std::string& name : replay) EXPECT_EQ(AdsWorld::Stored(name), 1) << name;
    }
    // A new run on the same data folder sends none of them again.
    eng::Prefs::Reset();
    // The first world ended with the block above, so the two never run together; what carries over
    // is the flags in the data folder. Twenty seconds outlast the replay's final slot at 17 s.
    AdsWorld again(o);
    again.Start();
    again.StepSeconds(20);
    // The first-version run still starts the attribution; only the events are held back by their
    // flags.
    EXPECT_EQ(again.attribution->StartCount(), 1);
    EXPECT_TRUE(again.attribution->Events().empty());
}

TEST_F(AdsManagerStartTest, AdSettingsNameABadKeyButNeverItsValue) {
    const nlohmann::json packaged = ads_test::PackagedSettings();
    AdSettings s;
    std::string error;
    ASSERT_TRUE(AdSettings::FromSettings(packaged, s, error)) << error;
    EXPECT_EQ(s.rewardedUnitId, packaged["ads"]["rewardedUnitId"]);
    EXPECT_EQ(s.analyticsKeys.secretKey, packaged["ads"]["analyticsSecretKey"]);
    EXPECT_EQ(s.fullScreenIdIOS, packaged["ads"]["videoNetwork"]["fullScreenIdIOS"]);
    EXPECT_EQ(s.appLogClassName, packaged["ads"]["appLog"]["className"]);

    struct Case {
        const char* pointer;  // JSON pointer under "ads"
        nlohmann::json value;
        // The name is searched for with its quotes, and a nested key is joined by a dot where the
        // pointer has a slash.
        const char* named;
    };
    const std::string key85(85, 'k');
    const Case cases[] = {
        {"/mediationKey", key85, "\"mediationKey\""},
        {"/mediationKey", std::string(85, 'k') + "!", "\"mediationKey\""},
        {"/rewardedUnitId", "g0cfee9ea62b3a5d", "\"rewardedUnitId\""},
        {"/mrecUnitId", "4059128df421dce", "\"mrecUnitId\""},
        {"/attributionDevKey", "KqTMsQTibRMeAFSwicbp1", "\"attributionDevKey\""},
        {"/attributionAppId", "862693774", "\"attributionAppId\""},
        {"/networkName", "", "\"networkName\""},
        {"/analyticsSecretKey", 12, "\"analyticsSecretKey\""},
        {"/videoNetwork/rewardIdIOS", "3527981990", "\"videoNetwork.rewardIdIOS\""},
        {"/appLog", "none", "\"appLog\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        nlohmann::json broken = packaged["ads"];
        broken[nlohmann::json::json_pointer(c.pointer)] = c.value;
        // Cleared so that a name found below comes from this row's refusal and not from the one
        // before.
        error.clear();
        EXPECT_FALSE(AdSettings::FromSettings(broken, s, error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        // An empty text is found in any string, so it would fail the check below whatever the
        // message says, and get<std::string>() throws on the number 12.
        if (c.value.is_string() && !c.value.get<std::string>().empty()) {
            EXPECT_EQ(error.find(c.value.get<std::string>()), std::string::npos) << error;
        }
    }
    EXPECT_EQ(s.rewardedUnitId, packaged["ads"]["rewardedUnitId"]);  // a refused read changes nothing
}

TEST_F(AdsManagerStartTest, TheBootedGameCarriesOneManagerAcrossItsSceneLoads) {
    GameHarness game;
    game.SavePlayerPastTutorial();
    // Capturing begins before the boot because the download line looked for below is logged during
    // it.
    eng::LogCapture log;
    ASSERT_TRUE(game.BootToMainPage());
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->GetGameObject().Name(), "AdsManager");
    EXPECT_TRUE(ads->GetGameObject().SurvivesSceneLoad());
    EXPECT_NE(ThirdPartTTAds::g_Instance().Get(), nullptr);
    // The embedded configuration server answered the start level.
    EXPECT_TRUE(log.Contains("--------download: 69"));
    // 69 is also the level kept when no reply comes, so this check proves little by itself; the
    // log line above shows that the download worked.
    EXPECT_EQ(ads->initSDKLevel, 69);
}

}  // namespace
