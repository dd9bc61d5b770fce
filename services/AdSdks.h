// AdSdks: the phone SDKs the ad road, analytics and attribution talk to, and what the game
// hands the services from above. `game/` fills it when it wires the game (desktop stand-ins, or
// test doubles in tests); it lives in the game context. An empty SDK slot means that SDK is
// absent: its calls do nothing.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/AdMediation.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/Clipboard.h"
#include "platform/LocalNotifier.h"
#include "platform/Reachability.h"
#include "platform/ShortVideoSdk.h"
#include "platform/UrlOpener.h"
#include "platform/WebView.h"

// The keys and unit ids of the SDKs, from the "ads" section of the settings. They are handed to
// the SDKs only: never logged, never shown, never quoted in an error.
struct AdSettings {
    std::string mediationKey;    // 86 letters, digits, "-" and "_"
    std::string rewardedUnitId;  // 16 hexadecimal digits each
    std::string interstitialUnitId;
    std::string bannerUnitId;
    std::string mrecUnitId;
    std::string networkName;        // the mediation's short name, written into the analytics ad events
    std::string attributionDevKey;  // 21 ASCII letters
    std::string attributionAppId;   // 10 decimal digits
    plat::AnalyticsKeys analyticsKeys;
    // The video network's own slot ids (9 decimal digits each).
    std::string rewardIdAndroid, fullScreenIdAndroid, rewardIdIOS, fullScreenIdIOS;
    // The analytics log service.
    std::string appLogAid, appLogName, appLogChannelId, appLogClassName;

    // Reads the "ads" section (or a whole settings object holding it). False with `error` when
    // a value is missing or malformed; the error names the setting, never its value.
    static bool FromSettings(const nlohmann::json& settings, AdSettings& out, std::string& error);
};

struct AdSdks {
    std::shared_ptr<plat::AdMediation> mediation;
    std::shared_ptr<plat::Analytics> analytics;
    std::shared_ptr<plat::Attribution> attribution;
    std::shared_ptr<plat::Reachability> reachability;
    // The platform bridges: local notifications, and the maker of the clipboard, which
    // ClipboardHelper calls once, on its first copy.
    std::shared_ptr<plat::LocalNotifier> notifier;
    std::function<std::shared_ptr<plat::Clipboard>()> makeClipboard;
    AdSettings settings;
    // The browser or store opener and the cross-promoted game's store address ("links"
    // setting; empty when the setting is bad, and then nothing is opened).
    std::shared_ptr<plat::UrlOpener> urlOpener;
    std::string crossPromotionUrl;
    // The maker of the in-app web views (the partner's pages).
    std::shared_ptr<plat::WebViewFactory> webViews;
    // The short-video platform's SDK (screen recording and sharing).
    std::shared_ptr<plat::ShortVideoSdk> shortVideo;

    // Filled from above: the tip of a text key, opening and closing the input mask, and the
    // car-model count of a watched video.
    std::function<void(const std::string&)> showTip;
    std::function<void()> openMask;
    std::function<void()> closeMask;
    std::function<void()> carModelVideoWatched;

    static AdSdks& Get();
    // The slots above, called when filled.
    static void ShowTip(const std::string& key);
    static void OpenMask();
    static void CloseMask();
};
