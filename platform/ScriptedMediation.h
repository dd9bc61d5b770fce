// ScriptedMediation: the ad-mediation SDK of tests. It records every call the game makes and
// sends no event of its own; the test sends each event when it wants (from the test's own code,
// which runs on the main thread between frames), so every outcome and every order can be scripted.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/AdMediation.h"

namespace plat {

class ScriptedMediation : public AdMediation {
public:
    // One call of the game, as "Name unitId" ("LoadRewarded 0123...", "Initialize").
    const std::vector<std::string>& Calls() const { return m_calls; }
    int Count(const std::string& callName) const;
    void ClearCalls() { m_calls.clear(); }

    const std::string& SdkKey() const { return m_key; }
    const std::string& UserId() const { return m_userId; }
    // What InitializeMediated was given.
    int LogLevel() const { return m_logLevel; }
    const std::vector<MediatedNetwork>& Networks() const { return m_networks; }

    // Test controls.
    void FireInitialized();
    // Marks the unit ready or not (what IsRewardedReady / IsInterstitialReady answer) without
    // an event.
    void SetReady(AdKind kind, const std::string& unitId, bool ready);
    void FireLoaded(AdKind kind, const std::string& unitId);  // also marks it ready
    void FireLoadFailed(AdKind kind, const std::string& unitId, AdError error = {-1, "no fill"});
    void FireDisplayed(AdKind kind, const std::string& unitId);
    void FireClicked(AdKind kind, const std::string& unitId);
    void FireDisplayFailed(AdKind kind, const std::string& unitId, AdError error = {-1, "display failed"});
    void FireHidden(AdKind kind, const std::string& unitId);
    void FireRevenuePaid(AdKind kind, const std::string& unitId, double revenue);
    void FireRewardReceived(const std::string& unitId, AdReward reward = {1, "coins"});

    // AdMediation
    void SetListener(AdListener* listener) override { m_listener = listener; }
    void Initialize(const std::string& sdkKey, const std::string& userId,
                    std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return m_initialized; }
    void InitializeMediated(const std::string& unitId, int logLevel,
                            const std::vector<MediatedNetwork>& networks,
                            std::function<void()> onInitialized) override;
    void LoadPlugins(const std::vector<std::string>& unitIds) override;
    void LoadRewarded(const std::string& unitId) override;
    bool IsRewardedReady(const std::string& unitId) const override;
    void ShowRewarded(const std::string& unitId) override;
    void LoadInterstitial(const std::string& unitId) override;
    bool IsInterstitialReady(const std::string& unitId) const override;
    void ShowInterstitial(const std::string& unitId) override;
    void CreateBanner(const std::string& unitId, AdPosition position, unsigned backgroundRgba) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    void CreateMRec(const std::string& unitId, AdPosition position) override;
    void UpdateMRecPosition(const std::string& unitId, AdPosition position) override;
    void ShowMRec(const std::string& unitId) override;
    void HideMRec(const std::string& unitId) override;
    bool IsShown(AdKind kind, const std::string& unitId) const override;

    // Where a banner or medium rectangle was made (or last moved) and its background.
    AdPosition PositionOf(AdKind kind, const std::string& unitId) const;
    unsigned BannerBackground(const std::string& unitId) const;

private:
    using Key = std::pair<AdKind, std::string>;
    void Note(const std::string& call, const std::string& unitId = {});

    AdListener* m_listener = nullptr;
    std::vector<std::string> m_calls;
    std::string m_key;
    std::string m_userId;
    int m_logLevel = 0;
    std::vector<MediatedNetwork> m_networks;
    std::function<void()> m_onInitialized;
    bool m_initialized = false;
    std::set<Key> m_ready;
    std::set<Key> m_shown;
    std::map<Key, AdPosition> m_positions;
    std::map<std::string, unsigned> m_backgrounds;
};

}  // namespace plat
