// The older ad facade (see ThirdPartAds.h).
#include "services/ThirdPartAds.h"

#include <utility>

#include "data/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/Context.h"
#include "services/AdSdks.h"
#include "services/MiniSdk.h"
#include "services/PlatformBridges.h"
#include "services/ThirdPartTTAds.h"

namespace {

struct OldFacadeState {
    eng::Ref<ThirdPartAds> instance;
    float curTime = 0.0f;
};

OldFacadeState& State() {
    return Context::Of<OldFacadeState>();
}

bool Online() {
    return GameConst::IsNetworkReachable();
}

// The show of ads that are not ready: the guard countdown and the mask up, the log, `answer`,
// then both down again.
void AnswerNotReady(const std::function<void()>& answer) {
    // The countdown and mask go up before the answer and down after it, all within one call. With
    // no frame in between, Update does not see this countdown.
    ThirdPartAds::curTime() = ThirdPartAds::maxTime;
    AdSdks::OpenMask();
    eng::Log::Info(ThirdPartAds::kNotReady);
    answer();
    AdSdks::CloseMask();
    ThirdPartAds::curTime() = 0.0f;
}

}  // namespace

eng::Ref<ThirdPartAds>& ThirdPartAds::g_Instance() {
    return State().instance;
}
float& ThirdPartAds::curTime() {
    return State().curTime;
}

void ThirdPartAds::Init(eng::Transform* owner) {
    if (g_Instance() || !owner) return;
    owner->Owner()->AddComponent<ThirdPartAds>()->InitSDK();
}

void ThirdPartAds::OnCreated() {
    g_Instance() = this;
}

// The comparison with this keeps the destruction of another copy of the component from clearing
// the handle of the registered one.
void ThirdPartAds::OnDestroyed() {
    if (g_Instance() == this) g_Instance().Reset();
}

void ThirdPartAds::InitSDK() {
    MiniSdk* sdk = Owner()->GetComponent<MiniSdk>();
    m_miniSdk = sdk;
    if (!sdk) {
        eng::Log::Error("ads SDK配置项不存在");
        return;
    }
    eng::Ref<ThirdPartAds> self(this);
    // The callback is set before InitMiniSdk so that an event raised during the initialisation is
    // not lost. It holds a Ref and tests it at each event, so an event that finds no component is
    // dropped.
    sdk->SetCallback([self](MiniSdkEvent event) {
        if (ThirdPartAds* ads = self.Get()) ads->OnSdkEvent(event);
    });
    sdk->InitMiniSdk();
}

void ThirdPartAds::ShowRewardedAd(ResultCallback result) {
    if (!Online()) {
        AdSdks::ShowTip("NoNetwork");
        if (result) result(false);
        return;
    }
    if (!g_Instance()) {
        if (result) result(false);
        return;
    }
    // Capturing result by reference is enough because AnswerNotReady runs the function before it
    // returns; a deferred answer would need its own copy.
    AnswerNotReady([&result] {
        if (result) result(false);
    });
}

void ThirdPartAds::ShowInterstitialAd(Callback close) {
    // Offline, the close callback runs before the tip, the reverse of the rewarded path.
    if (!Online()) {
        if (close) close();
        AdSdks::ShowTip("NoNetwork");
        return;
    }
    if (!g_Instance()) {
        if (close) close();
        return;
    }
    AnswerNotReady([&close] {
        if (close) close();
    });
}

void ThirdPartAds::ShowBanner(plat::AdPosition /*position*/) {
    if (g_Instance()) eng::Log::Info(kNotReady);
}

void ThirdPartAds::HideBanner() {
    if (g_Instance()) eng::Log::Info(kNotReady);
}

void ThirdPartAds::OnSdkEvent(MiniSdkEvent event) {
    SdkDebugLog::Instance().Log(std::string("小游戏SDK 回调:") + ToText(event));
    MiniSdk* sdk = m_miniSdk.Get();
    switch (event) {
        case MiniSdkEvent::Initialized:
            m_Init = true;
            // Requests a rewarded video ahead of need. When it loads with no callback waiting, it
            // is not shown.
            if (sdk && Online()) sdk->RequestRewardedVideo();
            break;
        case MiniSdkEvent::RewardedVideoClosed:
            if (sdk && Online()) sdk->RequestRewardedVideo();
            break;
        case MiniSdkEvent::BannerLoadedsuccess:
            if (sdk) sdk->ShowBanner();
            break;
        case MiniSdkEvent::InterstitialLoadedsuccess:
            // A finished load stops the guard countdown, so that Update does not report a failure
            // while the ad is on its way to the screen.
            curTime() = 0.0f;
            if (sdk && m_OnInterstitialAdClose) sdk->ShowInterstitialAd();
            break;
        case MiniSdkEvent::InterstitialDismissed:
            FinishInterstitialAd(true);
            break;
        case MiniSdkEvent::InterstitialShown:
            if (sdk && Online()) sdk->RequestInterstitialAd();
            break;
        case MiniSdkEvent::RewardedVideoLoadedsuccess:
            curTime() = 0.0f;
            if (sdk && m_OnRewardAdback) sdk->ShowRewardedVideo();
            break;
        case MiniSdkEvent::RewardedVideoLoadedFailed:
        case MiniSdkEvent::RewardedVideoPlayFailed:
            FinishRewardAd(false);
            break;
        case MiniSdkEvent::RewardedVideoShown:
            // Only the mask goes down here. The callback keeps waiting for the reward or for a
            // play failure.
            AdSdks::CloseMask();
            break;
        case MiniSdkEvent::RewardedVideoReward:
            FinishRewardAd(true);
            break;
        case MiniSdkEvent::BannerLoadedFail:
        case MiniSdkEvent::InterstitialLoadedFailed:
            break;
    }
}

// With no callback waiting it returns before touching the mask, the credit or the tip, so a late
// second event, such as a play failure after the reward, has no effect.
void ThirdPartAds::FinishRewardAd(bool success) {
    if (!m_OnRewardAdback) return;
    AdSdks::CloseMask();
    if (success)
        ThirdPartTTAds::CreditWatchedVideo();
    else
        AdSdks::ShowTip("LoadAdsFailed");
    // The callback is moved out and the member emptied before the call, so a callback that sets a
    // new one does not have it wiped afterwards.
    ResultCallback callback = std::move(m_OnRewardAdback);
    m_OnRewardAdback = nullptr;
    callback(success);
}

void ThirdPartAds::FinishInterstitialAd(bool success) {
    // The mask is closed even when no callback waits, unlike in FinishRewardAd.
    AdSdks::CloseMask();
    if (!m_OnInterstitialAdClose) return;
    Callback callback = std::move(m_OnInterstitialAdClose);
    m_OnInterstitialAdClose = nullptr;
    callback();
    if (!success) AdSdks::ShowTip("LoadAdsFailed");
}

void ThirdPartAds::Update() {
    // A reference to the shared countdown, so the subtraction is stored. At 0.5 s a frame, a
    // countdown of 5.0 runs out in the tenth frame.
    float& left = curTime();
    if (left <= 0.0f) return;
    left -= eng::Time::DeltaTime();
    if (left > 0.0f) return;
    // Set to exactly 0 before the callbacks run: a countdown started inside one of them survives,
    // and an overshoot below 0 does not remain.
    left = 0.0f;
    FinishRewardAd(false);
    FinishInterstitialAd(false);
}
