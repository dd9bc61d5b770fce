// The ad facade (see ThirdPartTTAds.h).
#include "services/ThirdPartTTAds.h"

#include <limits>
#include <utility>

#include "data/GameConst.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/Context.h"
#include "foundation/MessageMgr.h"
#include "services/AdSdks.h"
#include "services/AdsManager.h"

namespace {

// One copy lives in the game context. The static accessors below return references into it, so an
// assignment such as curTime() = maxTime changes the shared state itself.
struct FacadeState {
    eng::Ref<ThirdPartTTAds> instance;
    float curTime = 0.0f;
    AdLoadState rewardType = AdLoadState::UnLoad;
    bool canReward = false;
    ThirdPartTTAds::Callback startLoad;
};

FacadeState& State() {
    return Context::Of<FacadeState>();
}

void ShowTip(const std::string& key) {
    AdSdks::ShowTip(key);
}

void CloseMask() {
    AdSdks::CloseMask();
}

}  // namespace

eng::Ref<ThirdPartTTAds>& ThirdPartTTAds::g_Instance() {
    return State().instance;
}
float& ThirdPartTTAds::curTime() {
    return State().curTime;
}
AdLoadState& ThirdPartTTAds::m_RewardType() {
    return State().rewardType;
}
bool& ThirdPartTTAds::m_bCanReward() {
    return State().canReward;
}
ThirdPartTTAds::Callback& ThirdPartTTAds::m_StartLoadCallBack() {
    return State().startLoad;
}

// A repeat call stops at the instance check, which depends on OnCreated having registered the
// component. A null owner is allowed: the object is then created without a parent.
void ThirdPartTTAds::Init(eng::Transform* owner) {
    if (g_Instance()) return;
    eng::GameObject* go = eng::GameObject::Create("ThirdPartTTAds", owner ? owner->Owner() : nullptr);
    go->AddComponent<ThirdPartTTAds>();
}

void ThirdPartTTAds::OnCreated() {
    g_Instance() = this;
    const AdSettings& s = AdSdks::Get().settings;
    RewardIDAndroid = s.rewardIdAndroid;
    FullScreenIDAndroid = s.fullScreenIdAndroid;
    RewardIDIOS = s.rewardIdIOS;
    FullScreenIDIOS = s.fullScreenIdIOS;
}

void ThirdPartTTAds::OnDestroyed() {
    // Only the registered component empties the slot, so destroying an older one after a newer one
    // has registered leaves the newer in place.
    if (g_Instance() == this) g_Instance().Reset();
}

bool ThirdPartTTAds::IsNetWorkAvail() {
    return GameConst::IsNetworkReachable();
}

// Both early returns still answer result(false), so the page is not left waiting. The callbacks
// are tested first because calling an empty std::function throws.
void ThirdPartTTAds::ShowRewardedAd(ResultCallback result, Callback startLoad, Callback ended) {
    if (!IsNetWorkAvail()) {
        if (result) result(false);
        ShowTip("NoNetwork");
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!g_Instance() || !ads) {
        ShowTip("LoadAdsFailed");
        if (result) result(false);
        return;
    }
    m_StartLoadCallBack() = std::move(startLoad);  // the mediation road never calls it
    // Update counts these 5 seconds down and OnVideoRewarded sets them back to 0. Expiry does not
    // answer `result`: the lambda below holds it, while the finish calls look only at
    // m_OnRewardAdback.
    curTime() = maxTime;
    m_bCanReward() = false;
    ads->ShowAd([result = std::move(result)] { OnVideoRewarded(result); }, std::move(ended));
}

void ThirdPartTTAds::OnVideoRewarded(const ResultCallback& result) {
    if (result) result(true);
    m_RewardType() = AdLoadState::UnLoad;
    CloseMask();
    curTime() = 0.0f;
    CreditWatchedVideo();
}

void ThirdPartTTAds::CreditWatchedVideo() {
    // A count already at 2147483647 stays there, since one more step would overflow a signed
    // integer. The message goes out after the loop, so its receivers find the new counts.
    for (auto& [id, task] : PlayerDataHolder::Get().TaskInfoDic)
        if (task.taskSubType == 2 && task.currentNum < std::numeric_limits<std::int32_t>::max())
            ++task.currentNum;
    MessageMgr::Send("RefreshTaskRedPoint");
    if (const auto& count = AdSdks::Get().carModelVideoWatched) count();
}

void ThirdPartTTAds::ShowInterstitialAd(Callback close) {
    // `close` runs on a refusal too, so a page that carries on from it is not stuck when no ad can
    // be shown.
    if (!IsNetWorkAvail()) {
        if (close) close();
        ShowTip("NoNetwork");
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!g_Instance() || !ads) {
        ShowTip("LoadAdsFailed");
        if (close) close();
        return;
    }
    curTime() = maxTime;
    ads->ShowInterstitialAd(std::move(close));
}

void ThirdPartTTAds::Update() {
    float& left = curTime();
    if (left <= 0.0f) return;
    left -= eng::Time::DeltaTime();
    if (left > 0.0f) return;
    // With 0.01 s left and a 0.02 s frame the count falls to -0.01 and ends here. It is zeroed
    // before the finish calls, so a callback that starts a new countdown does not have it wiped.
    left = 0.0f;
    FinishRewardAd(false, false);
    FinishInterstitialAd(false);
}

void ThirdPartTTAds::FinishRewardAd(bool success, bool playError) {
    if (!m_OnRewardAdback) return;
    CloseMask();
    if (success)
        CreditWatchedVideo();
    else
        ShowTip(playError ? "AdvPlayDefeated" : "LoadAdsFailed");
    // The callback is moved out and the member emptied before the call, so a finish call made from
    // inside it returns at the guard, and a new callback it stores is kept.
    ResultCallback callback = std::move(m_OnRewardAdback);
    m_OnRewardAdback = nullptr;
    callback(success);
}

void ThirdPartTTAds::FinishInterstitialAd(bool success) {
    if (!m_OnInterstitialAdClose) return;
    CloseMask();
    Callback callback = std::move(m_OnInterstitialAdClose);
    m_OnInterstitialAdClose = nullptr;
    callback();
    if (!success) ShowTip("LoadAdsFailed");
}

void ThirdPartTTAds::OnApplicationFocus(bool focused) {
    if (focused && m_RewardType() == AdLoadState::UnLoad) CloseMask();
}
