// The ad pacing front (interstitial entry only).
#include "services/AdsManager.h"

#include <memory>

namespace {
std::unique_ptr<AdsManager> g_ads;
}

AdsManager& AdsManager::Instance() {
    if (!g_ads) g_ads = std::make_unique<AdsManager>();
    return *g_ads;
}

void AdsManager::ResetForTests() {
    g_ads.reset();
}

void AdsManager::ShowInterstitialAd() {
    ++m_interstitialRequests;
}
