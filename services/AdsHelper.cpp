// The pages' ad facade (see AdsHelper.h).
#include "services/AdsHelper.h"

#include <utility>

#include "foundation/Context.h"
#include "services/ThirdPartTTAds.h"

// Passes the pages' requests for ads on to ThirdPartTTAds. The rewarded call with a life token
// wraps the callbacks and then takes the same path as the plain one.
AdsHelper& AdsHelper::Instance() {
    return Context::Of<AdsHelper>();
}

void AdsHelper::ShowRewarded(std::function<void(bool)> result, std::function<void()> startLoad,
                             std::function<void()> ended) {
    ThirdPartTTAds::ShowRewardedAd(std::move(result), std::move(startLoad), std::move(ended));
}

void AdsHelper::ShowRewarded(std::weak_ptr<char> life, std::function<void(bool)> result,
                             std::function<void()> startLoad, std::function<void()> ended) {
    // Each wrapper holds `life` weakly, so it doesn't keep the page alive, and tests it when
    // called, not when the ad is requested. Callbacks left empty are skipped there too.
    ShowRewarded(
        [life, result = std::move(result)](bool ok) {
            if (!life.expired() && result) result(ok);
        },
        [life, startLoad = std::move(startLoad)] {
            if (!life.expired() && startLoad) startLoad();
        },
        [life, ended = std::move(ended)] {
            if (!life.expired() && ended) ended();
        });
}

void AdsHelper::ShowInterstitialAd(std::function<void()> close) {
    ThirdPartTTAds::ShowInterstitialAd(std::move(close));
}
