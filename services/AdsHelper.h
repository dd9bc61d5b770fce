// AdsHelper: what pages call for a rewarded video or an interstitial; it forwards to
// ThirdPartTTAds (see there for the callbacks). Held by the game context.
#pragma once

#include <functional>
#include <memory>

class AdsHelper {
public:
    static AdsHelper& Instance();

    // `result` gets true on the reward (false without network); `startLoad` is kept but never
    // called by the mediation road; `ended` runs once when the request ends without a reward.
    void ShowRewarded(std::function<void(bool)> result, std::function<void()> startLoad = {},
                      std::function<void()> ended = {});
    // The same, for a caller that may go away before the answer: no callback runs once `life`
    // has expired (a page's life token).
    void ShowRewarded(std::weak_ptr<char> life, std::function<void(bool)> result,
                      std::function<void()> startLoad = {}, std::function<void()> ended = {});
    void ShowInterstitialAd(std::function<void()> close);
};
