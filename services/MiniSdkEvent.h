// MiniSdkEvent: what the older ad wrapper (MiniSdk) reports to its facade (ThirdPartAds).
#pragma once

enum class MiniSdkEvent {
    Initialized,
    BannerLoadedsuccess,
    BannerLoadedFail,
    InterstitialLoadedsuccess,
    InterstitialLoadedFailed,
    InterstitialDismissed,
    InterstitialShown,
    RewardedVideoLoadedsuccess,
    RewardedVideoLoadedFailed,
    RewardedVideoPlayFailed,
    RewardedVideoClosed,
    RewardedVideoShown,
    RewardedVideoReward,
};

// The event's name, "RewardedVideoReward".
const char* ToText(MiniSdkEvent event);
