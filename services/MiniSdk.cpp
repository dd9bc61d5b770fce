// The older ad wrapper (see MiniSdk.h).
#include "services/MiniSdk.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Object.h"
#include "services/PlatformBridges.h"

namespace {

// Drives an ad SDK through calls that do nothing until it has started, and turns the SDK's
// listener calls into events for one callback. FromSettings checks the ids, Configure stores them
// with the SDK, and InitMiniSdk takes the first id of each unit list and starts the SDK, so
// Configure has to come first. Two maps keyed by unit id hold the loaded and shown flags: requests
// and shows consult them, and the listener methods update them as the SDK answers.
void DebugLog(const std::string& text) {
    SdkDebugLog::Instance().Log(text);
}

// Checks the whole list before touching `out`, so a failed read leaves it as it was. With minCount
// 6, a list of five texts fails, and so does a list of six with one empty text; a list of seven
// passes whole.
bool ReadIds(const nlohmann::json& s, const char* key, std::size_t minCount, std::vector<std::string>& out,
             std::string& error) {
    const auto it = s.find(key);
    bool ok = it != s.end() && it->is_array() && it->size() >= minCount;
    std::vector<std::string> ids;
    if (ok) {
        for (const nlohmann::json& id : *it) {
            // `ok` stays false after the first bad entry, so later good ones cannot turn the
            // result back.
            ok = ok && id.is_string() && !id.get_ref<const std::string&>().empty();
            if (ok) ids.push_back(id.get<std::string>());
        }
    }
    if (!ok) {
        error = std::string("miniSdk.") + key + ": missing or not a list of at least " +
                std::to_string(minCount) + " texts that are not empty";
        return false;
    }
    out = std::move(ids);
    return true;
}

}  // namespace

bool MiniSdkSettings::FromSettings(const nlohmann::json& settings, MiniSdkSettings& out, std::string& error) {
    // Without a "miniSdk" key the whole document is read as the section; a document that is not an
    // object has no such key and ends in the error below.
    const nlohmann::json& s = settings.contains("miniSdk") ? settings["miniSdk"] : settings;
    if (!s.is_object()) {
        error = "miniSdk: not an object";
        return false;
    }
    // Everything is gathered in `r` and moved to `out` at the end, so a failure halfway changes
    // nothing for the caller.
    MiniSdkSettings r;
    const auto debug = s.find("debugMode");
    if (debug == s.end() || !debug->is_boolean()) {
        error = "miniSdk.debugMode: missing or not true/false";
        return false;
    }
    r.isDebugMode = debug->get<bool>();
    std::vector<std::string> networks;
    if (!ReadIds(s, "networkIds", r.networkIds.size(), networks, error) ||
        !ReadIds(s, "bannerAdUnitIds", 1, r.bannerAdUnitIds, error) ||
        !ReadIds(s, "interstitialAdUnitIds", 1, r.interstitialAdUnitIds, error) ||
        !ReadIds(s, "rewardedVideoAdUnitIds", 1, r.rewardedVideoAdUnitIds, error))
        return false;
    // ReadIds was asked for at least as many ids as the array holds, so this copy cannot run past
    // the list; surplus ids are dropped.
    std::copy_n(networks.begin(), r.networkIds.size(), r.networkIds.begin());
    out = std::move(r);
    return true;
}

// Does not start the SDK: new unit ids take effect at the next InitMiniSdk, which picks the units
// in use.
void MiniSdk::Configure(const MiniSdkSettings& settings, std::shared_ptr<plat::AdMediation> sdk) {
    isDebugMode = settings.isDebugMode;
    networkIds = settings.networkIds;
    bannerAdUnitIds = settings.bannerAdUnitIds;
    interstitialAdUnitIds = settings.interstitialAdUnitIds;
    rewardedVideoAdUnitIds = settings.rewardedVideoAdUnitIds;
    // The old SDK has to let go of this listener before its pointer is replaced. Clearing
    // m_listening then lets OnEnabled register with the new one instead of returning early.
    if (m_listening && m_sdk) m_sdk->SetListener(nullptr);
    m_listening = false;
    m_sdk = std::move(sdk);
    if (IsActiveAndEnabled()) OnEnabled();
}

// m_listening keeps registration single, since both Configure and the enabling of the component
// lead here.
void MiniSdk::OnEnabled() {
    if (!m_sdk || m_listening) return;
    m_sdk->SetListener(this);
    m_listening = true;
}

void MiniSdk::OnDisabled() {
    if (!m_sdk || !m_listening) return;
    m_sdk->SetListener(nullptr);
    m_listening = false;
}

// Looks up without inserting; a unit the map does not hold, as before InitMiniSdk, reads as false.
bool MiniSdk::Flag(const std::map<std::string, bool>& map, const std::string& unit) {
    const auto it = map.find(unit);
    return it != map.end() && it->second;
}

void MiniSdk::Report(MiniSdkEvent event) {
    if (m_sdkCallback) m_sdkCallback(event);
}

// Closes the other calls again until the SDK's callback reports that it is ready, so a second
// start also begins from cleared flags.
void MiniSdk::InitMiniSdk() {
    m_isSdkInit = false;
    SdkDebugLog::Instance().SetDebugMode(isDebugMode);
    if (!m_sdk || bannerAdUnitIds.empty() || interstitialAdUnitIds.empty() ||
        rewardedVideoAdUnitIds.empty()) {
        DebugLog("mini sdk: no SDK or no ad units, not started");
        return;
    }
    m_bannerAdUnitId = bannerAdUnitIds.front();
    m_interstitialAdUnitId = interstitialAdUnitIds.front();
    m_rewardedVideoAdUnitId = rewardedVideoAdUnitIds.front();
    for (const std::string* unit : {&m_bannerAdUnitId, &m_interstitialAdUnitId, &m_rewardedVideoAdUnitId}) {
        m_adUnitToLoadedMap[*unit] = false;
        m_adUnitToShownMap[*unit] = false;
    }
    std::vector<plat::MediatedNetwork> networks;
    // The loop is bounded by the keys, not the ids: i = 3 pairs "appId" with the fourth id.
    for (std::size_t i = 0; i < kNetworkKeys.size(); ++i)
        networks.push_back({{kNetworkKeys[i], networkIds[i]}});
    // The callback may come later, so it holds a Ref and does nothing if the component can no
    // longer be reached through it.
    eng::Ref<MiniSdk> self(this);
    m_sdk->InitializeMediated(m_bannerAdUnitId, isDebugMode ? kDebugLogLevel : kLogLevel, networks, [self] {
        if (MiniSdk* sdk = self.Get()) {
            sdk->m_isSdkInit = true;
            sdk->Report(MiniSdkEvent::Initialized);
        }
    });
    m_sdk->LoadPlugins({m_bannerAdUnitId, m_interstitialAdUnitId, m_rewardedVideoAdUnitId});
}

// Does nothing once a banner is loaded; OnAdLoaded sets that flag, and DestroyBanner clears it to
// allow a new request.
void MiniSdk::CreateBanner(plat::AdPosition position) {
    if (!m_isSdkInit || isBannerAdLoaded()) return;
    DebugLog("--------");
    DebugLog("requesting banner with AdUnit: " + m_bannerAdUnitId);
    DebugLog("--------");
    m_sdk->CreateBanner(m_bannerAdUnitId, position, 0x00000000u);
}

// The SDK is told to hide the banner, as in HideBanner, but clearing the loaded flag as well means
// ShowBanner has no effect until another banner has loaded.
void MiniSdk::DestroyBanner() {
    if (!m_isSdkInit || !isBannerAdLoaded()) return;
    m_sdk->HideBanner(m_bannerAdUnitId);
    m_adUnitToLoadedMap[m_bannerAdUnitId] = false;
    m_adUnitToShownMap[m_bannerAdUnitId] = false;
}

void MiniSdk::ShowBanner() {
    if (!m_isSdkInit || !isBannerAdLoaded()) return;
    m_sdk->ShowBanner(m_bannerAdUnitId);
    m_adUnitToShownMap[m_bannerAdUnitId] = true;
}

void MiniSdk::HideBanner() {
    if (!m_isSdkInit || !isBannerAdLoaded()) return;
    m_sdk->HideBanner(m_bannerAdUnitId);
    m_adUnitToShownMap[m_bannerAdUnitId] = false;
}

void MiniSdk::RequestInterstitialAd() {
    if (!m_isSdkInit || isInterstitialAdLoaded()) return;
    DebugLog("requesting interstitial with AdUnit: " + m_interstitialAdUnitId);
    m_sdk->LoadInterstitial(m_interstitialAdUnitId);
}

// Leaves the loaded flag set; OnAdHidden clears it, and until then RequestInterstitialAd does
// nothing.
void MiniSdk::ShowInterstitialAd() {
    if (!m_isSdkInit || !isInterstitialAdLoaded()) return;
    m_sdk->ShowInterstitial(m_interstitialAdUnitId);
}

void MiniSdk::RequestRewardedVideo() {
    if (!m_isSdkInit || isRewardedAdLoaded()) return;
    DebugLog("requesting rewarded video with AdUnit: " + m_rewardedVideoAdUnitId);
    m_sdk->LoadRewarded(m_rewardedVideoAdUnitId);
}

void MiniSdk::ShowRewardedVideo() {
    if (!m_isSdkInit || !isRewardedAdLoaded()) return;
    m_sdk->ShowRewarded(m_rewardedVideoAdUnitId);
}

// With the action "load banner", unit "u1" and message "no fill" the text is "Failed to load
// banner ad unit u1: no fill"; an empty message drops the colon part.
void MiniSdk::LogFailure(const char* action, const std::string& unit, const plat::AdError& error) const {
    std::string text = std::string("Failed to ") + action + " ad unit " + unit;
    if (!error.message.empty()) text += ": " + error.message;
    DebugLog(text);
}

// Filters the listener calls: the id must equal the unit kept for that very kind, so an
// interstitial event with the banner's id gives null.
const std::string* MiniSdk::Unit(plat::AdKind kind, const std::string& unitId) const {
    const std::string* unit = nullptr;
    switch (kind) {
        case plat::AdKind::Banner:
            unit = &m_bannerAdUnitId;
            break;
        case plat::AdKind::Interstitial:
            unit = &m_interstitialAdUnitId;
            break;
        case plat::AdKind::Rewarded:
            unit = &m_rewardedVideoAdUnitId;
            break;
        case plat::AdKind::MRec:
            return nullptr;
    }
    // Before InitMiniSdk the kept ids are empty; this check stops an event with an empty id from
    // matching them.
    return !unit->empty() && *unit == unitId ? unit : nullptr;
}

void MiniSdk::OnAdLoaded(plat::AdKind kind, const std::string& unitId) {
    const std::string* unit = Unit(kind, unitId);
    if (!unit) return;
    // Set before the report, so a callback that shows the ad at once finds it loaded.
    m_adUnitToLoadedMap[*unit] = true;
    switch (kind) {
        case plat::AdKind::Banner:
            // A loaded banner counts as shown without a ShowBanner call.
            m_adUnitToShownMap[*unit] = true;
            Report(MiniSdkEvent::BannerLoadedsuccess);
            break;
        case plat::AdKind::Interstitial:
            DebugLog("sdk Interstitial Loaded");
            Report(MiniSdkEvent::InterstitialLoadedsuccess);
            break;
        // Only rewarded units get here, because Unit has already turned MRec away.
        default:
            Report(MiniSdkEvent::RewardedVideoLoadedsuccess);
            break;
    }
}

// Leaves the flags alone, so after a failed first load the next request still goes through.
void MiniSdk::OnAdLoadFailed(plat::AdKind kind, const std::string& unitId, const plat::AdError& error) {
    const std::string* unit = Unit(kind, unitId);
    if (!unit) return;
    switch (kind) {
        case plat::AdKind::Banner:
            LogFailure("load banner", *unit, error);
            Report(MiniSdkEvent::BannerLoadedFail);
            break;
        case plat::AdKind::Interstitial:
            LogFailure("load interstitial", *unit, error);
            Report(MiniSdkEvent::InterstitialLoadedFailed);
            break;
        default:
            LogFailure("load rewarded video", *unit, error);
            Report(MiniSdkEvent::RewardedVideoLoadedFailed);
            break;
    }
}

void MiniSdk::OnAdDisplayed(plat::AdKind kind, const std::string& unitId) {
    if (!Unit(kind, unitId)) return;
    if (kind == plat::AdKind::Interstitial) Report(MiniSdkEvent::InterstitialShown);
    if (kind == plat::AdKind::Rewarded) Report(MiniSdkEvent::RewardedVideoShown);
}

// Display failures have an event for rewarded videos only; those of other kinds are neither logged
// nor reported.
void MiniSdk::OnAdDisplayFailed(plat::AdKind kind, const std::string& unitId, const plat::AdError& error) {
    const std::string* unit = Unit(kind, unitId);
    if (!unit || kind != plat::AdKind::Rewarded) return;
    LogFailure("play rewarded video", *unit, error);
    Report(MiniSdkEvent::RewardedVideoPlayFailed);
}

void MiniSdk::OnAdHidden(plat::AdKind kind, const std::string& unitId) {
    const std::string* unit = Unit(kind, unitId);
    if (!unit) return;
    if (kind == plat::AdKind::Interstitial) {
        // Cleared before the report, so the callback can request the next ad straight away.
        m_adUnitToLoadedMap[*unit] = false;
        Report(MiniSdkEvent::InterstitialDismissed);
    } else if (kind == plat::AdKind::Rewarded) {
        m_adUnitToLoadedMap[*unit] = false;
        Report(MiniSdkEvent::RewardedVideoClosed);
    }
}

// Passes on that a reward came, not its kind or amount. The loaded flag waits for OnAdHidden.
void MiniSdk::OnRewardReceived(const std::string& unitId, const plat::AdReward& /*reward*/) {
    if (Unit(plat::AdKind::Rewarded, unitId)) Report(MiniSdkEvent::RewardedVideoReward);
}
