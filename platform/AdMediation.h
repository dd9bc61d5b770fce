// AdMediation: what the game needs of an ad-mediation SDK. It owns four kinds of ad unit
// (rewarded video, interstitial, banner and medium rectangle), each named by its unit id, and
// reports what happens to them through an AdListener. Every event reaches the listener on the
// main thread, from the frame loop, never from inside the call that caused it and never from
// another thread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace plat {

enum class AdKind { Rewarded, Interstitial, Banner, MRec };

// Where a banner or a medium rectangle sits on the screen.
enum class AdPosition { TopCenter, Centered, BottomCenter };

struct AdError {
    int code = 0;
    std::string message;
};

// One network an SDK mediates, as the settings it is started with ({"app_id": "..."}).
using MediatedNetwork = std::map<std::string, std::string>;

struct AdReward {
    int amount = 0;
    std::string label;
};

// The game's side of the SDK's events. The default of every call is to ignore it.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnAdLoaded(AdKind, const std::string& /*unitId*/) {}
    virtual void OnAdLoadFailed(AdKind, const std::string& /*unitId*/, const AdError&) {}
    virtual void OnAdDisplayed(AdKind, const std::string& /*unitId*/) {}
    virtual void OnAdClicked(AdKind, const std::string& /*unitId*/) {}
    virtual void OnAdDisplayFailed(AdKind, const std::string& /*unitId*/, const AdError&) {}
    virtual void OnAdHidden(AdKind, const std::string& /*unitId*/) {}
    virtual void OnAdRevenuePaid(AdKind, const std::string& /*unitId*/, double /*revenue*/) {}
    virtual void OnRewardReceived(const std::string& /*unitId*/, const AdReward&) {}
};

class AdMediation {
public:
    virtual ~AdMediation() = default;

    // The listener of every unit's events; null stops them (the events of that moment are
    // dropped). The SDK does not own it.
    virtual void SetListener(AdListener* listener) = 0;

    // Starts the SDK with its key and the player's user id; `onInitialized` runs once, on the
    // main thread, when the units may be set up. The key is only handed on, never logged.
    virtual void Initialize(const std::string& sdkKey, const std::string& userId,
                            std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    // Starts an SDK that is told the networks it mediates: its first unit (the banner), its log
    // level and each network's settings; then `onInitialized` as for Initialize. An SDK without
    // such a start takes it as Initialize with the unit as its key.
    virtual void InitializeMediated(const std::string& unitId, int /*logLevel*/,
                                    const std::vector<MediatedNetwork>& /*networks*/,
                                    std::function<void()> onInitialized) {
        Initialize(unitId, {}, std::move(onInitialized));
    }
    // Loads the SDK's plug-ins of these units; nothing for an SDK without plug-ins.
    virtual void LoadPlugins(const std::vector<std::string>& /*unitIds*/) {}

    // Rewarded videos and interstitials: a load ends in OnAdLoaded or OnAdLoadFailed; a show of
    // a ready ad ends in OnAdDisplayed ... OnAdHidden (rewarded: OnRewardReceived before
    // OnAdHidden when the video was watched to its end), a show of an ad that is not ready in
    // OnAdDisplayFailed. A shown ad is used up: the unit must be loaded again.
    virtual void LoadRewarded(const std::string& unitId) = 0;
    virtual bool IsRewardedReady(const std::string& unitId) const = 0;
    virtual void ShowRewarded(const std::string& unitId) = 0;
    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    virtual void ShowInterstitial(const std::string& unitId) = 0;

    // Banners and medium rectangles: made once at a position, then shown and hidden.
    // `backgroundRgba` fills the banner's strip (0xRRGGBBAA).
    virtual void CreateBanner(const std::string& unitId, AdPosition position, unsigned backgroundRgba) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual void CreateMRec(const std::string& unitId, AdPosition position) = 0;
    virtual void UpdateMRecPosition(const std::string& unitId, AdPosition position) = 0;
    virtual void ShowMRec(const std::string& unitId) = 0;
    virtual void HideMRec(const std::string& unitId) = 0;
    // Whether a banner or medium rectangle of that unit exists and is shown.
    virtual bool IsShown(AdKind kind, const std::string& unitId) const = 0;
};

}  // namespace plat
