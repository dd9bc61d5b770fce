// The ad pacing front (interstitial entry only).
#include "services/AdsManager.h"

#include <memory>

#include "foundation/Singleton.h"

AdsManager& AdsManager::Instance() {
    return Context::Of<AdsManager>();
}

void AdsManager::ResetForTests() {
    Singleton<AdsManager>::Reset();
}

void AdsManager::ShowInterstitialAd() {
    ++m_interstitialRequests;
}
