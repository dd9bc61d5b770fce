// The names of the older ad wrapper's events.
#include "services/MiniSdkEvent.h"

// Maps each event to the spelling of its enumerator. The results are string literals, so callers
// may keep the pointer and must not free it.
const char* ToText(MiniSdkEvent event) {
    switch (event) {
        case MiniSdkEvent::Initialized:
            return "Initialized";
        case MiniSdkEvent::BannerLoadedsuccess:
            return "BannerLoadedsuccess";
        case MiniSdkEvent::BannerLoadedFail:
            return "BannerLoadedFail";
        case MiniSdkEvent::InterstitialLoadedsuccess:
            return "InterstitialLoadedsuccess";
        case MiniSdkEvent::InterstitialLoadedFailed:
            return "InterstitialLoadedFailed";
        case MiniSdkEvent::InterstitialDismissed:
            return "InterstitialDismissed";
        case MiniSdkEvent::InterstitialShown:
            return "InterstitialShown";
        case MiniSdkEvent::RewardedVideoLoadedsuccess:
            return "RewardedVideoLoadedsuccess";
        case MiniSdkEvent::RewardedVideoLoadedFailed:
            return "RewardedVideoLoadedFailed";
        case MiniSdkEvent::RewardedVideoPlayFailed:
            return "RewardedVideoPlayFailed";
        case MiniSdkEvent::RewardedVideoClosed:
            return "RewardedVideoClosed";
        case MiniSdkEvent::RewardedVideoShown:
            return "RewardedVideoShown";
        // Leaves the switch for the return at the end, which also answers a value outside the
        // enumerators. With no default label, a compiler can warn when a new enumerator has no
        // case here.
        case MiniSdkEvent::RewardedVideoReward:
            break;
    }
    return "RewardedVideoReward";
}
