// AdsManager: the one component that owns the ad-mediation, analytics and attribution SDKs (the
// slots of AdSdks). It sits on a scene object of the game's first scene and lives for the whole
// run; a second one removes itself. When it begins running it fetches two remote texts from the
// configuration server ("car_init.txt", the level from which attribution starts, and
// "bubble_config2.txt", the `move` tuning value), starts the SDKs and sets up the ad units.
//
// Ad units: rewarded and interstitial loads are retried for ever with a doubling back-off
// (2 s up to 64 s) and reloaded 1 s after a shown ad is used up; an interstitial is shown
// 0.3 s after it is asked for, at most one per 90 s. A rewarded request that ends without a
// reward (no ad ready, the display failed, the video was closed early) is told so through its
// `ended` callback, once: at once when no ad was ready, else kEndedDelay real seconds after the
// SDK reported the ad hidden or its display failed, so that a reward the SDK reports just after
// hiding still wins. A request replaced by a newer one before its end is ended at once.
//
// Cool-downs follow the physics world's fixed steps: each frame, the steps the world ran since
// the last frame advance the cool times by the fixed step each (so a paused game, which runs no
// steps, keeps them).
//
// Every SDK call is skipped when its slot is empty, so a game without SDKs runs unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "platform/AdMediation.h"
#include "platform/Analytics.h"

class AdsManager : public eng::Component, public plat::AdListener {
public:
    using RewardedAdCallback = std::function<void()>;

    static constexpr int kDefaultInitSDKLevel = 69;
    static constexpr float kRewardCoolSeconds = 25.0f;
    static constexpr float kFullScreenCoolSeconds = 90.0f;
    static constexpr float kInterstitialDelay = 0.3f;
    static constexpr float kEndedDelay = 0.5f;

    // The one instance of the current game, or null.
    static AdsManager* Instance();

    // Rewarded videos. `rewarded` runs when the SDK reports the reward; `ended` when the request
    // ends without one (see above). A new request replaces an unanswered one.
    void ShowAd(RewardedAdCallback rewarded, RewardedAdCallback ended = {});
    bool IsReady() const;
    // Interstitials: shown kInterstitialDelay s later when one is loaded and none was shown in
    // the last 90 s. The callback is not used.
    void ShowInterstitialAd(std::function<void()> callback = {});
    void ShowBanner();
    void HideBanner() {}  // the banner stays once shown
    void ShowMREC(plat::AdPosition position);
    void HideMREC();
    void ShowNative(bool /*large*/) {}
    void HideNative() {}
    // Would open the store page of the game; no URL opener exists yet, so it only logs.
    void RateGooglePlayGame();

    // Attribution and analytics events.
    void InitAttributionSdk();
    void SendAttributionEvent(const std::string& name);
    void TrackEventOnce(const std::string& name, bool onlyOnce);
    void EventTrack(const std::string& name);
    void SynPlayerLevelEvent(int level);
    void SynCarLevelEvent(int level);
    void OnLevelPass(int level);

    // The player's level.
    static int CurrentLevel();

    // State (names as the rest of the game reads them).
    std::string adUnitId, interstitialUnitId, bannerAdUnitId, mrecAdUnitId;
    RewardedAdCallback RewardedAdCompleted;
    int retryAttempt = 0;
    int interstitialRetryAttempt = 0;
    bool _RewardVideoAdPlaying = false;
    float _RewardVideoAdCoolTime = 0.0f;
    bool _FullScreenAdPlaying = false;
    float _FullScreenAdCoolTime = 0.0f;
    int move = 1;
    int initSDKLevel = kDefaultInitSDKLevel;
    bool attributionStarted = false;
    // The scene object handed to the attribution SDK for its callbacks.
    std::string attributionCallbackObject = "AdsManager";

    void OnCreated() override;
    void OnStart() override;
    void Update() override;
    void OnDestroyed() override;

    // plat::AdListener
    void OnAdLoaded(plat::AdKind kind, const std::string& unitId) override;
    void OnAdLoadFailed(plat::AdKind kind, const std::string& unitId, const plat::AdError& error) override;
    void OnAdDisplayed(plat::AdKind kind, const std::string& unitId) override;
    void OnAdClicked(plat::AdKind kind, const std::string& unitId) override;
    void OnAdDisplayFailed(plat::AdKind kind, const std::string& unitId, const plat::AdError& error) override;
    void OnAdHidden(plat::AdKind kind, const std::string& unitId) override;
    void OnRewardReceived(const std::string& unitId, const plat::AdReward& reward) override;

private:
    void InitMediationSdk();
    void OnMediationInitialized();
    void StartAttribution();
    void ShowRewardedAds();
    void ShowInterstitialNow();
    void ScheduleLoad(plat::AdKind kind, double seconds);
    void RunDueLoads();
    void AdvanceCoolDowns();
    // Ends the pending request without a reward, now or after kEndedDelay real seconds.
    void EndRequest();
    void EndRequestLater();
    void AnalyticsAdEvent(plat::AdAction action, plat::AdKind kind, const std::string& unitId);

    eng::Routine StartLevelRoutine();
    eng::Routine TuningRoutine();
    eng::Routine FirstVersionReplay();
    eng::Routine LevelEventRoutine(std::string name);
    eng::Routine InterstitialRoutine();

    bool m_isInstance = false;
    RewardedAdCallback m_rewardedEnded;  // the end signal of the request in RewardedAdCompleted
    double m_endedAt = -1.0;             // real time of a pending end signal; < 0: none
    double m_rewardedLoadAt = -1.0;      // scaled time of the next load; < 0: none
    double m_interstitialLoadAt = -1.0;
    std::uint64_t m_seenSteps = 0;  // physics steps already counted into the cool-downs
};
