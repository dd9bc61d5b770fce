// The older ad facade over its wrapper, on a scripted mediation SDK of its own: the start of the
// wrapper, every event the facade handles, its finish paths (the reward's credit, the failures'
// tip, the guard countdown), the show calls that answer at once, and the wrapper's failure logs.
// The live ad road's SDK is never touched.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "foundation/MessageMgr.h"
#include "services/MiniSdk.h"
#include "services/PlatformBridges.h"
#include "services/ThirdPartAds.h"
#include "tests/services/AdsWorld.h"

namespace {

using ads_test::AdsWorld;
using plat::AdKind;

// A test calls Start itself rather than getting a ready facade from SetUp, so it can first change
// the network state, the settings or the SDK, or run with no facade at all.
class ThirdPartAdsTest : public ads_test::AdsTest {
protected:
    AdsWorld w;
    // Shared with the wrapper through Configure, so events fired here reach the wrapper's
    // handlers. The tests that loop replace it with a new one each round, which keeps the counts
    // of one round out of the next.
    std::shared_ptr<plat::ScriptedMediation> sdk = std::make_shared<plat::ScriptedMediation>();
    MiniSdkSettings settings;
    // Null until Start runs. The game object made there holds both components, and the fixture
    // keeps only plain pointers to them, which a further Start points at the new pair.
    MiniSdk* mini = nullptr;
    ThirdPartAds* ads = nullptr;

    void SetUp() override {
        ads_test::AdsTest::SetUp();
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so the unit getters below may
        // take element 0 without checking that the lists were read.
        ASSERT_TRUE(MiniSdkSettings::FromSettings(ads_test::PackagedSettings(), settings, error)) << error;
    }
    void TearDown() override {
        // The facade never reaches the live road's SDK.
        EXPECT_TRUE(w.mediation->Calls().empty());
        ads_test::AdsTest::TearDown();
    }
    // The wrapper and the facade on one object, the SDK started and reporting it is ready.
    void Start(bool initialized = true) {
        eng::GameObject* go = eng::GameObject::Create("Ads");
        mini = go->AddComponent<MiniSdk>();
        // The wrapper must be on the object and configured before Init, since Init looks for it
        // there and starts its SDK at once.
        mini->Configure(settings, sdk);
        ThirdPartAds::Init(&go->GetTransform());
        ads = ThirdPartAds::g_Instance().Get();
        // A fatal assertion leaves this helper at once, so the initialized event is not fired when
        // no facade was made.
        ASSERT_NE(ads, nullptr);
        if (initialized) sdk->FireInitialized();
    }
    // The first id in each list is the one the wrapper works with, so events must be fired with
    // these ids to be taken as its own.
    const std::string& Banner() const { return settings.bannerAdUnitIds[0]; }
    const std::string& Interstitial() const { return settings.interstitialAdUnitIds[0]; }
    const std::string& Rewarded() const { return settings.rewardedVideoAdUnitIds[0]; }
};

}  // namespace

TEST_F(ThirdPartAdsTest, InitWithoutTheWrapperOnItsObjectOnlyLogsTheError) {
    eng::LogCapture log;
    eng::GameObject* go = eng::GameObject::Create("Ads");
    // The object has no MiniSdk component. Init still makes the facade on it, but leaves the
    // wrapper reference empty and logs the error.
    ThirdPartAds::Init(&go->GetTransform());
    ThirdPartAds* facade = ThirdPartAds::g_Instance().Get();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade->Owner(), go);
    EXPECT_TRUE(log.Contains("ads SDK配置项不存在"));
    EXPECT_FALSE(facade->m_miniSdk);
    // Once: a second Init attaches nothing more.
    ThirdPartAds::Init(&go->GetTransform());
    EXPECT_EQ(ThirdPartAds::g_Instance().Get(), facade);
    EXPECT_EQ(log.Count("ads SDK配置项不存在"), 1u);
}

TEST_F(ThirdPartAdsTest, InitStartsTheWrappersSdkWithItsNetworksAndFirstUnits) {
    for (const bool debug : {true, false}) {
        SCOPED_TRACE(debug);
        settings.isDebugMode = debug;
        sdk = std::make_shared<plat::ScriptedMediation>();
        // The instance is static and Init attaches nothing while one exists, so without this reset
        // the second round would keep the facade of the first.
        ThirdPartAds::g_Instance().Reset();
        Start(false);
        // The whole list is compared, so the order counts as well: the SDK is initialized first,
        // then the plugins are loaded for the banner, the interstitial and the rewarded unit, with
        // no load or show call in between.
        EXPECT_EQ(sdk->Calls(),
                  (std::vector<std::string>{"InitializeMediated " + Banner(), "LoadPlugins " + Banner(),
                                            "LoadPlugins " + Interstitial(), "LoadPlugins " + Rewarded()}));
        EXPECT_EQ(sdk->LogLevel(), debug ? 20 : 70);
        EXPECT_EQ(SdkDebugLog::Instance().IsDebugMode(), debug);
        // Ids are matched to networks by their position in the settings, and each network expects
        // its own key name. Swapping two ids in the settings would hand a network the id of
        // another, with no error from this list's shape.
        const std::vector<plat::MediatedNetwork> networks = {{{"sdk_key", settings.networkIds[0]}},
                                                             {{"game_id", settings.networkIds[1]}},
                                                             {{"placement_id", settings.networkIds[2]}},
                                                             {{"appId", settings.networkIds[3]}},
                                                             {{"app_id", settings.networkIds[4]}}};
        EXPECT_EQ(sdk->Networks(), networks);
        // Starting the SDK is not enough to set either flag; both wait for the initialized event,
        // which Start(false) holds back.
        EXPECT_FALSE(mini->IsSdkInit());
        EXPECT_FALSE(ads->m_Init);
        // Before the SDK is up the wrapper asks for nothing.
        mini->RequestRewardedVideo();
        mini->CreateBanner(plat::AdPosition::BottomCenter);
        EXPECT_EQ(sdk->Count("LoadRewarded"), 0);
        EXPECT_EQ(sdk->Count("CreateBanner"), 0);
    }
}

TEST_F(ThirdPartAdsTest, InitializedMarksTheFacadeAndAsksForAVideoWhenOnline) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online);
        eng::LogCapture log;
        // Set before Start, because the initialized event is fired inside it and the facade checks
        // the network while handling that event.
        w.reach = online ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable;
        sdk = std::make_shared<plat::ScriptedMediation>();
        ThirdPartAds::g_Instance().Reset();
        Start();
        EXPECT_TRUE(ads->m_Init);
        EXPECT_TRUE(mini->IsSdkInit());
        EXPECT_TRUE(log.Contains("小游戏SDK 回调:Initialized"));
        // Being offline skips only the request for a video. Both flags are set and the callback is
        // logged either way.
        EXPECT_EQ(sdk->Count("LoadRewarded " + Rewarded()), online ? 1 : 0);
        EXPECT_EQ(log.Contains("requesting rewarded video with AdUnit: " + Rewarded()), online);
    }
}

TEST_F(ThirdPartAdsTest, ALoadedAdIsShownOnlyWhileItsCallbackWaits) {
    Start();
    // A nonzero value is a guard countdown under way. The loaded event must set it back to 0 even
    // when no callback waits, or the guard would later report a failure for an ad that did load.
    ThirdPartAds::curTime() = 3.0f;
    sdk->FireLoaded(AdKind::Rewarded, Rewarded());
    EXPECT_EQ(sdk->Count("ShowRewarded"), 0);
    EXPECT_EQ(ThirdPartAds::curTime(), 0.0f);
    EXPECT_TRUE(mini->isRewardedAdLoaded());
    // The callback does nothing, but its presence is what makes the next loaded event show the ad
    // instead of just keeping it.
    ads->m_OnRewardAdback = [](bool) {};
    ThirdPartAds::curTime() = 3.0f;
    sdk->FireLoaded(AdKind::Rewarded, Rewarded());
    EXPECT_EQ(sdk->Count("ShowRewarded " + Rewarded()), 1);
    EXPECT_EQ(ThirdPartAds::curTime(), 0.0f);
    // A loaded unit is not asked for again until it is used up.
    mini->RequestRewardedVideo();
    // The one load is the request made on the initialized event in Start; the request just above
    // added none.
    EXPECT_EQ(sdk->Count("LoadRewarded"), 1);
    sdk->FireHidden(AdKind::Rewarded, Rewarded());  // closed: the next one is asked for
    EXPECT_FALSE(mini->isRewardedAdLoaded());
    EXPECT_EQ(sdk->Count("LoadRewarded"), 2);

    // Unlike the rewarded video, an interstitial is not asked for on initialization, so the first
    // load comes from this call.
    mini->RequestInterstitialAd();
    EXPECT_EQ(sdk->Count("LoadInterstitial " + Interstitial()), 1);
    sdk->FireLoaded(AdKind::Interstitial, Interstitial());
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 0);
    int closes = 0;
    ads->m_OnInterstitialAdClose = [&] { ++closes; };
    sdk->FireLoaded(AdKind::Interstitial, Interstitial());
    EXPECT_EQ(sdk->Count("ShowInterstitial " + Interstitial()), 1);
    sdk->FireDisplayed(AdKind::Interstitial, Interstitial());  // shown: the next one is asked for
    sdk->FireHidden(AdKind::Interstitial, Interstitial());
    EXPECT_EQ(closes, 1);
    // The callback is dropped once it has run, so a later event cannot report the same close
    // again.
    EXPECT_FALSE(ads->m_OnInterstitialAdClose);
    EXPECT_TRUE(w.tips.empty());
    // The request made on display finds the unit still marked as loaded and does nothing, so the
    // count stays at 1. Once the ad is hidden the mark is gone, and the explicit request below
    // brings it to 2.
    EXPECT_EQ(sdk->Count("LoadInterstitial"), 1);  // asked while the shown one was still loaded
    mini->RequestInterstitialAd();
    EXPECT_EQ(sdk->Count("LoadInterstitial"), 2);

    // Events of units the wrapper does not keep are not its own.
    sdk->FireLoaded(AdKind::Rewarded, "0000000000000000");
    sdk->FireRewardReceived("0000000000000000");
    EXPECT_EQ(sdk->Count("ShowRewarded"), 1);
}

TEST_F(ThirdPartAdsTest, TheRewardAnswersOnceAndCreditsEveryWatchVideoTask) {
    Start();
    auto& tasks = PlayerDataHolder::Get().TaskInfoDic;
    // The sixth argument is the progress read back below as currentNum: 0 here and 2 for the merge
    // task. One reward must raise the first to 1 and leave the second at 2.
    tasks[1] = TaskProgressInfo(1, 1, 2, 0, 3, 0, false);  // watch videos
    tasks[3] = TaskProgressInfo(3, 1, 1, 0, 5, 2, false);  // merges
    int redPoints = 0;
    Subscription sub = MessageMgr::Listen("RefreshTaskRedPoint", [&] { ++redPoints; });
    std::vector<bool> results;
    ads->m_OnRewardAdback = [&](bool ok) { results.push_back(ok); };
    sdk->FireDisplayed(AdKind::Rewarded, Rewarded());
    EXPECT_EQ(w.masksClosed, 1);  // the video's own page is up
    sdk->FireRewardReceived(Rewarded());
    // The first event used up the callback, and the credit hangs on it too. This one therefore
    // adds no result, no task progress, no red point message and no car model video.
    sdk->FireRewardReceived(Rewarded());  // nothing waits any more
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(tasks[1].currentNum, 1);
    EXPECT_EQ(tasks[3].currentNum, 2);
    EXPECT_EQ(redPoints, 1);
    EXPECT_EQ(w.carModelVideos, 1);
    // One close came from the displayed event and one from the finish path, so closing the mask
    // must bear being repeated.
    EXPECT_EQ(w.masksClosed, 2);
    EXPECT_TRUE(w.tips.empty());
}

TEST_F(ThirdPartAdsTest, ALoadOrPlayFailureEndsTheVideoWithTheTip) {
    Start();
    struct Case {
        const char* name;
        // Kept as a function so the loop can fire the same failure twice, once with a callback
        // waiting and once without.
        std::function<void()> fire;
        const char* log;
    } cases[] = {
        {"load failed",
         [&] {
             sdk->FireLoadFailed(AdKind::Rewarded, Rewarded(), {204, "no fill"});
         },
         "Failed to load rewarded video ad unit "},
        {"play failed",
         [&] {
             sdk->FireDisplayFailed(AdKind::Rewarded, Rewarded(), {-23, "busy"});
         },
         "Failed to play rewarded video ad unit "},
    };
    // Paired with the cases by index. The log line is the case's text, the unit id, then a colon
    // and the SDK's message, so the first case ends in ": no fill".
    const std::string suffix[] = {": no fill", ": busy"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        eng::LogCapture log;
        // Both rounds run in one world, so tips left from the first would spoil the exact
        // comparison in the second.
        w.tips.clear();
        std::vector<bool> results;
        ads->m_OnRewardAdback = [&](bool ok) { results.push_back(ok); };
        cases[i].fire();
        EXPECT_EQ(results, std::vector<bool>{false});
        EXPECT_EQ(w.tips, std::vector<std::string>{"LoadAdsFailed"});
        EXPECT_TRUE(log.Contains(cases[i].log + Rewarded() + suffix[i]));
        EXPECT_EQ(w.carModelVideos, 0);
        cases[i].fire();  // nothing waits: no second tip
        EXPECT_EQ(w.tips.size(), 1u);
    }
}

TEST_F(ThirdPartAdsTest, TheGuardCountdownFinishesBothWithFailure) {
    Start();
    std::vector<bool> results;
    int closes = 0;
    ads->m_OnRewardAdback = [&](bool ok) { results.push_back(ok); };
    ads->m_OnInterstitialAdClose = [&] { ++closes; };
    // Setting curTime is all it takes to start the guard; it then counts down as time passes. The
    // steps of 4.9 and 0.2 seconds put the end between 4.9 and 5.1 seconds.
    ThirdPartAds::curTime() = ThirdPartAds::maxTime;
    w.StepSeconds(4.9);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(closes, 0);
    EXPECT_GT(ThirdPartAds::curTime(), 0.0f);
    w.StepSeconds(0.2);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ThirdPartAds::curTime(), 0.0f);
    // Each of the two waiting ads ends through its own failure path, so the tip appears twice.
    EXPECT_EQ(w.tips, (std::vector<std::string>{"LoadAdsFailed", "LoadAdsFailed"}));
    // Longer than a full countdown, to show that the guard stays at 0 and does not fire again.
    w.StepSeconds(6);
    EXPECT_EQ(w.tips.size(), 2u);
}

TEST_F(ThirdPartAdsTest, TheShowCallsAnswerAtOnceThatTheAdsAreNotReady) {
    std::vector<bool> results;
    int closes = 0;
    auto result = [&](bool ok) { results.push_back(ok); };
    auto close = [&] { ++closes; };
    // Without the facade: false and the close, and no tip.
    ThirdPartAds::ShowRewardedAd(result);
    ThirdPartAds::ShowInterstitialAd(close);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(w.tips.empty());
    EXPECT_EQ(w.masksOpened, 0);

    Start();
    // Captured after Start, so the counts below hold only what the show and hide calls log.
    eng::LogCapture log;
    ThirdPartAds::ShowRewardedAd(result);
    ThirdPartAds::ShowInterstitialAd(close);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_EQ(closes, 2);
    // Each call opens the mask and closes it again before returning. An opening without its close
    // would leave the mask over the page.
    EXPECT_EQ(w.masksOpened, 2);
    EXPECT_EQ(w.masksClosed, 2);
    EXPECT_EQ(ThirdPartAds::curTime(), 0.0f);
    EXPECT_EQ(log.Count("广告还未成功初始化"), 2u);
    EXPECT_TRUE(w.tips.empty());
    EXPECT_EQ(sdk->Count("ShowRewarded") + sdk->Count("ShowInterstitial"), 0);
    ThirdPartAds::ShowBanner(plat::AdPosition::BottomCenter);
    ThirdPartAds::HideBanner();
    // Two lines from the ad calls above plus one each from showing and hiding the banner.
    EXPECT_EQ(log.Count("广告还未成功初始化"), 4u);

    // Offline: the tip "NoNetwork" and the same answers.
    w.reach = NetworkReachability::NotReachable;
    ThirdPartAds::ShowRewardedAd(result);
    ThirdPartAds::ShowInterstitialAd(close);
    EXPECT_EQ(results.size(), 3u);
    EXPECT_FALSE(results.back());
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(w.tips, (std::vector<std::string>{"NoNetwork", "NoNetwork"}));
    // Still 2 from the online calls: the network is checked before the mask is opened.
    EXPECT_EQ(w.masksOpened, 2);
}

TEST_F(ThirdPartAdsTest, TheBannerIsShownWhenLoadedAndFailuresAreLogged) {
    Start();
    eng::LogCapture log;
    mini->CreateBanner(plat::AdPosition::TopCenter);
    EXPECT_TRUE(log.Contains("requesting banner with AdUnit: " + Banner()));
    EXPECT_EQ(log.Count("--------"), 2u);
    EXPECT_EQ(sdk->PositionOf(AdKind::Banner, Banner()), plat::AdPosition::TopCenter);
    sdk->FireLoadFailed(AdKind::Banner, Banner(), {-1, "err"});
    EXPECT_TRUE(log.Contains("Failed to load banner ad unit " + Banner() + ": err"));
    EXPECT_TRUE(log.Contains("小游戏SDK 回调:BannerLoadedFail"));
    sdk->FireLoadFailed(AdKind::Interstitial, Interstitial(), {-1, ""});
    EXPECT_TRUE(log.Contains("Failed to load interstitial ad unit " + Interstitial()));
    // With an empty message the colon is left out as well. The check above would pass with or
    // without it, so this one is needed to tell the two apart.
    EXPECT_FALSE(log.Contains("Failed to load interstitial ad unit " + Interstitial() + ":"));
    EXPECT_TRUE(w.tips.empty());

    // A failed load does not end the banner: a later loaded event for the same unit still shows
    // it, and no callback has to wait for that.
    sdk->FireLoaded(AdKind::Banner, Banner());
    EXPECT_TRUE(mini->isBannerAdLoaded());
    EXPECT_EQ(sdk->Count("ShowBanner " + Banner()), 1);
    EXPECT_TRUE(mini->isBannerShown());
    mini->CreateBanner(plat::AdPosition::TopCenter);  // loaded: not made again
    EXPECT_EQ(sdk->Count("CreateBanner"), 1);
    mini->HideBanner();
    EXPECT_FALSE(mini->isBannerShown());
    EXPECT_FALSE(sdk->IsShown(AdKind::Banner, Banner()));
    mini->DestroyBanner();
    EXPECT_FALSE(mini->isBannerAdLoaded());

    // The wrapper listens only while enabled.
    mini->SetEnabled(false);
    // The message "late" is used nowhere else in this test, so finding it in the log could only
    // mean this event was handled.
    sdk->FireLoadFailed(AdKind::Banner, Banner(), {-1, "late"});
    EXPECT_FALSE(log.Contains("late"));
}

TEST(MiniSdkSettingsTest, BadSettingsAreNamedWithoutTheirValues) {
    // A complete section that passes. Each bad row below replaces one key in a copy of it, so a
    // refusal can only come from that key. Six network ids are given because five are refused.
    const nlohmann::json good = {{"debugMode", false},
                                 {"networkIds", {"a", "b", "c", "d", "e", "f"}},
                                 {"bannerAdUnitIds", {"b1", "b2"}},
                                 {"interstitialAdUnitIds", {"i1"}},
                                 {"rewardedVideoAdUnitIds", {"r1", "r2"}}};
    MiniSdkSettings s;
    std::string error;
    ASSERT_TRUE(MiniSdkSettings::FromSettings({{"miniSdk", good}}, s, error)) << error;
    EXPECT_FALSE(s.isDebugMode);
    EXPECT_EQ(s.networkIds[5], "f");
    EXPECT_EQ(s.rewardedVideoAdUnitIds, (std::vector<std::string>{"r1", "r2"}));
    const std::pair<const char*, nlohmann::json> bad[] = {
        {"debugMode", "yes"},
        {"networkIds", {"a", "b", "c", "d", "e"}},
        {"networkIds", {"a", "b", "c", "d", "e", 6}},
        {"bannerAdUnitIds", nlohmann::json::array()},
        {"interstitialAdUnitIds", {""}},
        {"rewardedVideoAdUnitIds", "r1"},
    };
    for (const auto& [key, value] : bad) {
        nlohmann::json section = good;
        section[key] = value;
        // Cleared so that a message left from the row before cannot satisfy the checks below.
        error.clear();
        EXPECT_FALSE(MiniSdkSettings::FromSettings({{"miniSdk", section}}, s, error)) << key;
        // Searching backwards from position 0 matches only at the very start, so the message must
        // begin with the full key, such as "miniSdk.networkIds".
        EXPECT_EQ(error.rfind(std::string("miniSdk.") + key, 0), 0u) << error;
        EXPECT_EQ(error.find("r1"), std::string::npos) << error;
    }
    EXPECT_FALSE(s.isDebugMode);  // left as it was
}
