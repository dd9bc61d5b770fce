// ThirdPartAds: the older ad facade, over the MiniSdk wrapper on its own object. Nothing in this
// game calls Init, and even after Init its show calls answer at once that the ads are not ready
// (result false, the close callback), so the pair shows no ad; its event handling is kept whole
// for the road it belongs to. It is apart from the live ad road (ThirdPartTTAds, AdsManager):
// it shares only the slots of AdSdks (tips, the input mask, the car-model count) and the credit
// of a watched video.
//
// Its show callbacks are finished once: the reward (success), a failed load or play, or the
// guard countdown running out (failure, tip "LoadAdsFailed").
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/AdMediation.h"
#include "services/MiniSdkEvent.h"

namespace eng {
class Transform;
}
class MiniSdk;

class ThirdPartAds : public eng::Component {
public:
    using ResultCallback = std::function<void(bool)>;
    using Callback = std::function<void()>;

    static constexpr float maxTime = 5.0f;
    static constexpr const char* kNotReady = "广告还未成功初始化";

    // The facade's shared state, kept in the game context.
    static eng::Ref<ThirdPartAds>& g_Instance();
    static float& curTime();  // guard countdown; 0 when idle

    // Once: attaches the facade to `owner`'s object and runs InitSDK.
    static void Init(eng::Transform* owner);
    // Takes the MiniSdk of the same object ("ads SDK配置项不存在" when there is none), makes
    // OnSdkEvent its callback and starts it.
    void InitSDK();

    static void ShowRewardedAd(ResultCallback result);
    static void ShowInterstitialAd(Callback close);
    static void ShowBanner(plat::AdPosition position);
    static void HideBanner();

    void OnSdkEvent(MiniSdkEvent event);
    // Act only while their callback waits.
    void FinishRewardAd(bool success);
    void FinishInterstitialAd(bool success);

    eng::Ref<MiniSdk> m_miniSdk;
    bool m_Init = false;
    Callback m_OnInterstitialAdClose;
    ResultCallback m_OnRewardAdback;

    void OnCreated() override;
    void Update() override;
    void OnDestroyed() override;
};
