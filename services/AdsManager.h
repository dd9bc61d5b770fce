// AdsManager: the game's ad pacing front. Only the interstitial entry that the page manager calls
// exists so far; it asks for nothing yet (no ad network is connected) and counts the requests.
#pragma once

class AdsManager {
public:
    static AdsManager& Instance();
    static void ResetForTests();

    void ShowInterstitialAd();
    int InterstitialRequests() const { return m_interstitialRequests; }

private:
    int m_interstitialRequests = 0;
};
