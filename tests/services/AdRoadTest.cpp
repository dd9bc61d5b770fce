// The ad road on the scripted mediation SDK: unit loads and their back-off, interstitial
// spacing, rewarded requests (offline, rewarded, ended without a reward), the stored counts,
// and the facade's remains of the video network's own road.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "data/PlayerDataHolder.h"
#include "foundation/MessageMgr.h"
#include "services/AdsHelper.h"
#include "tests/services/AdsWorld.h"

namespace {

using ads_test::AdsWorld;
using plat::AdKind;

using AdRoadTest = ads_test::AdsTest;

TEST_F(AdRoadTest, SetUpHandsTheSdkItsKeysAndMakesTheUnits) {
    AdsWorld w;
    w.Start();
    const AdSettings& s = AdSdks::Get().settings;
    EXPECT_EQ(w.mediation->SdkKey(), s.mediationKey);
    EXPECT_EQ(w.mediation->UserId(), "device-7");
    EXPECT_TRUE(w.analytics->Initialized());
    EXPECT_EQ(w.analytics->Keys().gameKey, s.analyticsKeys.gameKey);
    EXPECT_EQ(w.mediation->Count("CreateBanner"), 0);  // only once the SDK is initialised

    w.mediation->FireInitialized();
    EXPECT_EQ(w.mediation->PositionOf(AdKind::Banner, s.bannerUnitId), plat::AdPosition::BottomCenter);
    EXPECT_EQ(w.mediation->BannerBackground(s.bannerUnitId), 0xFFFFFFFFu);
    EXPECT_EQ(w.mediation->PositionOf(AdKind::MRec, s.mrecUnitId), plat::AdPosition::TopCenter);

    AdsManager* ads = AdsManager::Instance();
    ads->ShowMREC(plat::AdPosition::Centered);
    EXPECT_TRUE(w.mediation->IsShown(AdKind::MRec, s.mrecUnitId));
    EXPECT_EQ(w.mediation->PositionOf(AdKind::MRec, s.mrecUnitId), plat::AdPosition::Centered);
    ads->HideMREC();
    EXPECT_FALSE(w.mediation->IsShown(AdKind::MRec, s.mrecUnitId));
    // The banner, once shown, stays.
    ads->ShowBanner();
    ads->HideBanner();
    EXPECT_TRUE(w.mediation->IsShown(AdKind::Banner, s.bannerUnitId));
}

TEST_F(AdRoadTest, LoadsStartAfterOneSecondAndBackOffUpToSixtyFourSeconds) {
    for (const AdKind kind : {AdKind::Rewarded, AdKind::Interstitial}) {
        SCOPED_TRACE(plat::ToText(kind));
        AdsWorld w;
        AdsManager* ads = w.Start();
        const std::string unit = kind == AdKind::Rewarded ? w.RewardedUnit() : w.InterstitialUnit();
        const std::string load =
            std::string(kind == AdKind::Rewarded ? "LoadRewarded " : "LoadInterstitial ") + unit;
        // Expects the next load `seconds` after now, not before.
        auto expectLoadAfter = [&](double seconds) {
            const int before = w.mediation->Count(load);
            w.StepSeconds(seconds - 0.05);
            EXPECT_EQ(w.mediation->Count(load), before) << "early, at " << seconds;
            w.StepSeconds(0.1);
            EXPECT_EQ(w.mediation->Count(load), before + 1) << "late, at " << seconds;
        };

        w.mediation->FireInitialized();
        expectLoadAfter(1.0);
        for (const double wait : {2, 4, 8, 16, 32, 64, 64}) {
            w.mediation->FireLoadFailed(kind, unit);
            expectLoadAfter(wait);
        }
        w.mediation->FireLoaded(kind, unit);
        EXPECT_EQ(kind == AdKind::Rewarded ? ads->retryAttempt : ads->interstitialRetryAttempt, 0);
        w.mediation->FireLoadFailed(kind, unit);
        expectLoadAfter(2.0);

        // A used-up or failed ad is loaded again a second later.
        w.mediation->FireHidden(kind, unit);
        expectLoadAfter(1.0);
        w.mediation->FireDisplayFailed(kind, unit);
        expectLoadAfter(1.0);
        EXPECT_EQ(w.mediation->Count(load), 11);
    }
}

TEST_F(AdRoadTest, InterstitialsComeAfterThreeTenthsAndAtMostOnePerNinetySeconds) {
    AdsWorld w;
    AdsManager* ads = w.Start();
    w.mediation->FireInitialized();
    const std::string unit = w.InterstitialUnit();
    const std::string show = "ShowInterstitial " + unit;
    std::vector<double> shownAt;
    auto askAndWatch = [&](double seconds) {
        w.mediation->SetReady(AdKind::Interstitial, unit, true);
        ads->ShowInterstitialAd();
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            const int before = w.mediation->Count(show);
            w.Step();
            if (w.mediation->Count(show) > before) shownAt.push_back(w.Now());
        }
    };
    const double start = w.Now();
    askAndWatch(30);  // 0 s
    askAndWatch(65);  // 30 s: within the 90 s of the first
    askAndWatch(1);   // 95 s
    ASSERT_EQ(shownAt.size(), 2u);
    EXPECT_NEAR(shownAt[0] - start, 0.3, 0.02);
    EXPECT_NEAR(shownAt[1] - start, 95.3, 0.02);

    // Only a displayed interstitial counts, and it is reported.
    EXPECT_EQ(AdsWorld::Stored("InterCount"), 0);
    w.mediation->FireDisplayed(AdKind::Interstitial, unit);
    w.mediation->FireClicked(AdKind::Interstitial, unit);
    EXPECT_EQ(AdsWorld::Stored("InterCount"), 1);
    ASSERT_EQ(w.analytics->Events().size(), 2u);
    EXPECT_EQ(w.analytics->Events()[0].what, "ad Show Interstitial StandIn " + unit);
    EXPECT_EQ(w.analytics->Events()[1].what, "ad Click Interstitial StandIn " + unit);

    // Without a loaded interstitial nothing is shown and no spacing starts.
    AdsWorld other;
    AdsManager* fresh = other.Start();
    fresh->ShowInterstitialAd();
    other.StepSeconds(1);
    EXPECT_EQ(other.mediation->Count("ShowInterstitial"), 0);
    EXPECT_FALSE(fresh->_FullScreenAdPlaying);
}

TEST_F(AdRoadTest, WithoutNetworkARewardedRequestFailsAtOnceAndNeverReachesTheSdk) {
    AdsWorld w;
    w.Start();
    w.mediation->FireInitialized();
    w.StepSeconds(1.1);
    w.mediation->FireLoaded(AdKind::Rewarded, w.RewardedUnit());
    w.reach = NetworkReachability::NotReachable;
    w.mediation->ClearCalls();
    std::vector<bool> results;
    int ended = 0;
    AdsHelper::Instance().ShowRewarded([&](bool ok) { results.push_back(ok); }, {}, [&] { ++ended; });
    w.StepSeconds(1);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(w.tips, std::vector<std::string>{"NoNetwork"});
    EXPECT_TRUE(w.mediation->Calls().empty());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(AdsWorld::Stored("RewardedCount"), 0);
    EXPECT_FALSE(AdsManager::Instance()->_RewardVideoAdPlaying);
}

TEST_F(AdRoadTest, ARewardAnswersThePageFirstThenCreditsEveryWatchVideoTask) {
    AdsWorld w;
    AdsManager* ads = w.Start();
    auto& tasks = PlayerDataHolder::Get().TaskInfoDic;
    tasks[1] = TaskProgressInfo(1, 1, 2, 0, 3, 0, false);  // watch videos
    tasks[2] = TaskProgressInfo(2, 2, 2, 0, 1, 1, true);   // watch videos, already claimed
    tasks[3] = TaskProgressInfo(3, 1, 1, 0, 5, 2, false);  // merges
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    tasks[4] = TaskProgressInfo(4, 2, 2, 0, 9, kMax, false);  // a count at the largest value stays
    std::vector<std::string> order;
    AdSdks::Get().closeMask = [&] { order.push_back("mask"); };
    AdSdks::Get().carModelVideoWatched = [&] { order.push_back("car model"); };
    Subscription redPoint = MessageMgr::Listen("RefreshTaskRedPoint", [&] {
        order.push_back("red point " + std::to_string(tasks[1].currentNum) +
                        std::to_string(tasks[2].currentNum));
    });
    int ended = 0;
    const std::string unit = w.RewardedUnit();
    w.mediation->SetReady(AdKind::Rewarded, unit, true);
    AdsHelper::Instance().ShowRewarded(
        [&](bool ok) {
            order.push_back(std::string("result ") + (ok ? "true" : "false") +
                            std::to_string(tasks[1].currentNum));
        },
        {}, [&] { ++ended; });
    EXPECT_EQ(w.mediation->Count("ShowRewarded " + unit), 1);
    EXPECT_TRUE(ads->_RewardVideoAdPlaying);
    w.mediation->FireDisplayed(AdKind::Rewarded, unit);
    w.StepSeconds(2);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(AdsWorld::Stored("RewardedCount"), 0);

    w.mediation->FireRewardReceived(unit);
    w.mediation->FireHidden(AdKind::Rewarded, unit);
    EXPECT_EQ(order, (std::vector<std::string>{"result true0", "mask", "red point 12", "car model"}));
    EXPECT_EQ(tasks[3].currentNum, 2);
    EXPECT_EQ(tasks[4].currentNum, kMax);
    EXPECT_EQ(AdsWorld::Stored("RewardedCount"), 1);
    ASSERT_EQ(w.analytics->Events().size(), 2u);
    EXPECT_EQ(w.analytics->Events()[0].what, "ad Show Rewarded StandIn " + unit);
    EXPECT_EQ(w.analytics->Events()[1].what, "ad RewardReceived Rewarded StandIn " + unit);
    w.StepSeconds(2);
    EXPECT_EQ(ended, 0);

    // The request's flag clears 25 s after it was made (on the physics steps).
    w.StepSeconds(20.9);
    EXPECT_TRUE(ads->_RewardVideoAdPlaying);
    w.StepSeconds(0.2);
    EXPECT_FALSE(ads->_RewardVideoAdPlaying);
}

TEST_F(AdRoadTest, ARequestEndedWithoutARewardIsToldOnceAndALateRewardStillWins) {
    // What the SDK does after the request, and when (seconds after it) the end signal is due.
    enum class Then { NotReady, DisplayFailed, Hidden, HiddenThenReward, HiddenThenLateReward, Replaced };
    struct Case {
        const char* name;
        Then then;
        int results;        // result(true) calls
        double endedAfter;  // < 0: never
    };
    const Case cases[] = {
        {"no ad ready", Then::NotReady, 0, 0.0},
        {"display failed", Then::DisplayFailed, 0, 0.5},
        {"closed early", Then::Hidden, 0, 0.5},
        {"reward just after hiding", Then::HiddenThenReward, 1, -1},
        {"reward after the end", Then::HiddenThenLateReward, 0, 0.5},
        {"replaced by a newer request", Then::Replaced, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Prefs::Reset();
        AdsWorld w;
        w.Start();
        const std::string unit = w.RewardedUnit();
        w.mediation->SetReady(AdKind::Rewarded, unit, c.then != Then::NotReady);
        int results = 0;
        int ended = 0;
        double endedAt = -1;
        const double start = w.Now();
        AdsHelper::Instance().ShowRewarded([&](bool ok) { results += ok ? 1 : 100; }, {},
                                           [&] {
                                               ++ended;
                                               endedAt = w.Now() - start;
                                           });
        switch (c.then) {
            case Then::NotReady:
                break;
            case Then::DisplayFailed:
                w.mediation->FireDisplayFailed(AdKind::Rewarded, unit);
                break;
            case Then::Hidden:
            case Then::HiddenThenReward:
            case Then::HiddenThenLateReward:
                w.mediation->FireDisplayed(AdKind::Rewarded, unit);
                w.mediation->FireHidden(AdKind::Rewarded, unit);
                break;
            case Then::Replaced:
                AdsHelper::Instance().ShowRewarded([](bool) {});
                break;
        }
        if (c.then == Then::HiddenThenReward) {
            w.StepSeconds(0.3);
            w.mediation->FireRewardReceived(unit);
        }
        w.StepSeconds(1);
        if (c.then == Then::HiddenThenLateReward) w.mediation->FireRewardReceived(unit);
        // A second hide of the same video changes nothing.
        w.mediation->FireHidden(AdKind::Rewarded, unit);
        w.StepSeconds(1);
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(ended, c.endedAfter < 0 ? 0 : 1);
        if (c.endedAfter >= 0) {
            EXPECT_NEAR(endedAt, c.endedAfter, 0.02);
        }
    }
}

TEST_F(AdRoadTest, TheFacadeIsMadeOnceAndItsOwnRoadFinishesOnTheGuard) {
    AdsWorld w;
    w.Start();
    ThirdPartTTAds::Init(&w.loading->GetTransform());
    ASSERT_EQ(w.loading->Children().size(), 1u);
    EXPECT_EQ(w.loading->Children()[0]->Name(), "ThirdPartTTAds");
    ThirdPartTTAds* facade = ThirdPartTTAds::g_Instance().Get();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade->RewardIDAndroid, AdSdks::Get().settings.rewardIdAndroid);

    // A request arms the guard; its expiry fails a callback pending on the own road.
    std::vector<bool> own;
    facade->m_OnRewardAdback = [&](bool ok) { own.push_back(ok); };
    AdsHelper::Instance().ShowRewarded([](bool) {});
    w.StepSeconds(4.9);
    EXPECT_TRUE(own.empty());
    w.StepSeconds(0.2);
    EXPECT_EQ(own, std::vector<bool>{false});
    EXPECT_EQ(w.tips, std::vector<std::string>{"LoadAdsFailed"});
    EXPECT_EQ(w.masksClosed, 1);
    EXPECT_EQ(ThirdPartTTAds::curTime(), 0.0f);

    // A play error has its own tip; a success credits the watched video.
    facade->m_OnRewardAdback = [&](bool ok) { own.push_back(ok); };
    facade->FinishRewardAd(false, true);
    EXPECT_EQ(w.tips.back(), "AdvPlayDefeated");
    facade->m_OnRewardAdback = [&](bool ok) { own.push_back(ok); };
    facade->FinishRewardAd(true, false);
    EXPECT_EQ(own, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(w.carModelVideos, 1);
    facade->FinishRewardAd(true, false);  // nothing pending: nothing happens
    EXPECT_EQ(own.size(), 3u);

    // Regaining focus closes the mask while no own-road video is loaded.
    const int masks = w.masksClosed;
    w.rt.SendFocus(true);
    EXPECT_EQ(w.masksClosed, masks + 1);
}

TEST_F(AdRoadTest, WithoutSdksOrWithoutTheManagerEveryCallIsHarmless) {
    {
        ads_test::WorldOptions o;
        o.sdks = false;
        o.level = 80;
        AdsWorld w(o);
        AdsManager* ads = w.Start();
        int ended = 0;
        AdsHelper::Instance().ShowRewarded([](bool) { ADD_FAILURE() << "no result without a video"; }, {},
                                           [&] { ++ended; });
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(ads->IsReady());
        ads->ShowInterstitialAd();
        ads->ShowBanner();
        ads->ShowMREC(plat::AdPosition::TopCenter);
        ads->SynPlayerLevelEvent(80);
        ads->SynCarLevelEvent(12);
        ads->OnLevelPass(80);
        ads->RateGooglePlayGame();
        w.StepSeconds(3);
        EXPECT_TRUE(ads->attributionStarted);
    }
    AdsWorld w;  // no manager, no facade
    std::vector<bool> results;
    int closes = 0;
    AdsHelper::Instance().ShowRewarded([&](bool ok) { results.push_back(ok); });
    AdsHelper::Instance().ShowInterstitialAd([&] { ++closes; });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(w.tips, (std::vector<std::string>{"LoadAdsFailed", "LoadAdsFailed"}));
}

}  // namespace
