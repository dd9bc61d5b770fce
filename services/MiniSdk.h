// MiniSdk: the older ad wrapper over an ad-mediation SDK of its own (not the one of the live
// ad road): it starts the SDK with its five mediated networks, keeps one banner, one
// interstitial and one rewarded unit with their loaded and shown flags, and reports what the
// SDK does as MiniSdkEvent to one callback (ThirdPartAds). It listens to the SDK while it is
// enabled. Its unit and network ids are settings ("miniSdk" section), handed to it with its SDK
// by whoever attaches it; nothing in this game does. It writes its log through SdkDebugLog.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/AdMediation.h"
#include "services/MiniSdkEvent.h"

struct MiniSdkSettings {
    bool isDebugMode = true;
    // One id per mediated network; the first five are handed to the SDK.
    std::array<std::string, 6> networkIds;
    std::vector<std::string> bannerAdUnitIds, interstitialAdUnitIds, rewardedVideoAdUnitIds;

    // Reads the "miniSdk" section (or `settings` itself without one): "debugMode", six
    // "networkIds" and the three unit lists (texts, at least one each). False with `error`
    // naming the setting, never a value.
    static bool FromSettings(const nlohmann::json& settings, MiniSdkSettings& out, std::string& error);
};

class MiniSdk : public eng::Component, private plat::AdListener {
public:
    // The keys of the five mediated networks' settings, in the order of networkIds.
    static constexpr std::array<const char*, 5> kNetworkKeys{"sdk_key", "game_id", "placement_id", "appId",
                                                             "app_id"};
    static constexpr int kDebugLogLevel = 20;
    static constexpr int kLogLevel = 70;

    // The settings and the SDK; the wrapper listens to it while enabled.
    void Configure(const MiniSdkSettings& settings, std::shared_ptr<plat::AdMediation> sdk);
    void SetCallback(std::function<void(MiniSdkEvent)> callback) { m_sdkCallback = std::move(callback); }

    void InitMiniSdk();
    void CreateBanner(plat::AdPosition position);
    void DestroyBanner();
    void ShowBanner();
    void HideBanner();
    void RequestInterstitialAd();
    void ShowInterstitialAd();
    void RequestRewardedVideo();
    void ShowRewardedVideo();
    bool isBannerAdLoaded() const { return Flag(m_adUnitToLoadedMap, m_bannerAdUnitId); }
    bool isInterstitialAdLoaded() const { return Flag(m_adUnitToLoadedMap, m_interstitialAdUnitId); }
    bool isRewardedAdLoaded() const { return Flag(m_adUnitToLoadedMap, m_rewardedVideoAdUnitId); }
    bool isBannerShown() const { return Flag(m_adUnitToShownMap, m_bannerAdUnitId); }
    bool IsSdkInit() const { return m_isSdkInit; }

    bool isDebugMode = true;
    std::array<std::string, 6> networkIds;
    std::vector<std::string> bannerAdUnitIds, interstitialAdUnitIds, rewardedVideoAdUnitIds;
    std::string m_bannerAdUnitId, m_interstitialAdUnitId, m_rewardedVideoAdUnitId;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    static bool Flag(const std::map<std::string, bool>& map, const std::string& unit);
    void Report(MiniSdkEvent event);
    void LogFailure(const char* action, const std::string& unit, const plat::AdError& error) const;

    // plat::AdListener
    void OnAdLoaded(plat::AdKind kind, const std::string& unitId) override;
    void OnAdLoadFailed(plat::AdKind kind, const std::string& unitId, const plat::AdError& error) override;
    void OnAdDisplayed(plat::AdKind kind, const std::string& unitId) override;
    void OnAdDisplayFailed(plat::AdKind kind, const std::string& unitId, const plat::AdError& error) override;
    void OnAdHidden(plat::AdKind kind, const std::string& unitId) override;
    void OnRewardReceived(const std::string& unitId, const plat::AdReward& reward) override;
    // The unit of `kind` this wrapper keeps, or null for a unit of another.
    const std::string* Unit(plat::AdKind kind, const std::string& unitId) const;

    std::shared_ptr<plat::AdMediation> m_sdk;
    std::map<std::string, bool> m_adUnitToLoadedMap;
    std::map<std::string, bool> m_adUnitToShownMap;
    bool m_isSdkInit = false;
    std::function<void(MiniSdkEvent)> m_sdkCallback;
    bool m_listening = false;
};
