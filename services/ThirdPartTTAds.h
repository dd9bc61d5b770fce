// ThirdPartTTAds: the facade between the pages and AdsManager for rewarded videos and
// interstitials. It checks the network, hands the request to AdsManager and, on the reward,
// answers the page first and then credits the watch-video tasks and the car-model video count.
// It also keeps the remains of a video network's own road, which nothing in this game starts:
// a guard countdown and the finish calls of that road's pending callbacks.
//
// Ended signal: a rewarded request may pass `ended`, called once when the request ends without
// a reward (no ad ready, the display failed, the video closed early; see AdsManager). A request
// answered with result(false) (no network, no ad road) gets no ended call: false is its end.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/AdLoadState.h"

namespace eng {
class Transform;
}

class ThirdPartTTAds : public eng::Component {
public:
    using ResultCallback = std::function<void(bool)>;
    using Callback = std::function<void()>;

    // Seconds of the guard countdown.
    static constexpr float maxTime = 5.0f;

    // The facade's shared state, kept in the game context.
    static eng::Ref<ThirdPartTTAds>& g_Instance();
    static float& curTime();  // guard countdown; 0 when idle
    static AdLoadState& m_RewardType();
    static bool& m_bCanReward();
    static Callback& m_StartLoadCallBack();

    // Makes, once, an object "ThirdPartTTAds" under `owner` with the component.
    static void Init(eng::Transform* owner);
    // True unless the platform reports the internet unreachable.
    static bool IsNetWorkAvail();
    static void ShowRewardedAd(ResultCallback result, Callback startLoad = {}, Callback ended = {});
    static void ShowInterstitialAd(Callback close);

    // The own road's finish calls: they act only while its callback is pending.
    void FinishRewardAd(bool success, bool playError);
    void FinishInterstitialAd(bool success);

    // The video network's own road (never started in this game).
    ResultCallback m_OnRewardAdback;
    Callback m_OnInterstitialAdClose;
    AdLoadState m_FullScreenType = AdLoadState::UnLoad;
    std::string RewardIDAndroid, FullScreenIDAndroid, RewardIDIOS, FullScreenIDIOS;

    void OnCreated() override;
    void Update() override;
    void OnDestroyed() override;
    void OnApplicationFocus(bool focused) override;

    // Every watch-video task advances by one, "RefreshTaskRedPoint", the car-model count.
    static void CreditWatchedVideo();

private:
    static void OnVideoRewarded(const ResultCallback& result);
};
