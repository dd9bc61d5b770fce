// The scripted ad-mediation SDK of tests.
#include "platform/ScriptedMediation.h"

#include <algorithm>

namespace plat {

// Matches the bare name or the name followed by a space, so "Initialize" does not count
// "InitializeMediated u1". A name with its unit, such as "LoadRewarded u1", counts that unit's
// calls alone.
int ScriptedMediation::Count(const std::string& callName) const {
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(), [&](const std::string& c) {
        return c == callName || c.rfind(callName + " ", 0) == 0;
    }));
}

void ScriptedMediation::Note(const std::string& call, const std::string& unitId) {
    // Without a unit the entry has no trailing space; that is the form Count compares for
    // equality.
    m_calls.push_back(unitId.empty() ? call : call + " " + unitId);
}

void ScriptedMediation::Initialize(const std::string& sdkKey, const std::string& userId,
                                   std::function<void()> onInitialized) {
    Note("Initialize");
    m_key = sdkKey;
    m_userId = userId;
    // Kept, not run: IsInitialized() stays as it was until FireInitialized.
    m_onInitialized = std::move(onInitialized);
}

void ScriptedMediation::InitializeMediated(const std::string& unitId, int logLevel,
                                           const std::vector<MediatedNetwork>& networks,
                                           std::function<void()> onInitialized) {
    Note("InitializeMediated", unitId);
    m_logLevel = logLevel;
    m_networks = networks;
    // Shares one slot with Initialize, so the later of the two calls decides what FireInitialized
    // runs.
    m_onInitialized = std::move(onInitialized);
}

void ScriptedMediation::LoadPlugins(const std::vector<std::string>& unitIds) {
    // One entry per unit, so an empty list leaves no trace in the calls.
    for (const std::string& unit : unitIds) Note("LoadPlugins", unit);
}

void ScriptedMediation::FireInitialized() {
    // Set before the callback runs, so code inside it already sees IsInitialized() as true.
    m_initialized = true;
    // Runs a copy, since the callback may initialize again and replace the stored one while it
    // runs. The stored one is not cleared, so firing twice calls it twice.
    if (auto f = m_onInitialized) f();
}

// Kind and unit form the key together, so a rewarded ad and an interstitial with the same unit id
// are ready independently.
void ScriptedMediation::SetReady(AdKind kind, const std::string& unitId, bool ready) {
    if (ready)
        m_ready.insert({kind, unitId});
    else
        m_ready.erase({kind, unitId});
}

void ScriptedMediation::FireLoaded(AdKind kind, const std::string& unitId) {
    // Readiness changes before the listener hears of it, so a handler that asks IsRewardedReady or
    // shows the ad at once finds it ready.
    SetReady(kind, unitId, true);
    if (m_listener) m_listener->OnAdLoaded(kind, unitId);
}
void ScriptedMediation::FireLoadFailed(AdKind kind, const std::string& unitId, AdError error) {
    SetReady(kind, unitId, false);
    if (m_listener) m_listener->OnAdLoadFailed(kind, unitId, error);
}
void ScriptedMediation::FireDisplayed(AdKind kind, const std::string& unitId) {
    if (m_listener) m_listener->OnAdDisplayed(kind, unitId);
}
void ScriptedMediation::FireClicked(AdKind kind, const std::string& unitId) {
    if (m_listener) m_listener->OnAdClicked(kind, unitId);
}
// Leaves readiness alone: an ad used up by its show call stays used up until SetReady or
// FireLoaded marks the unit again.
void ScriptedMediation::FireDisplayFailed(AdKind kind, const std::string& unitId, AdError error) {
    if (m_listener) m_listener->OnAdDisplayFailed(kind, unitId, error);
}
// Only reports. What IsShown answers follows the show and hide calls, not this event.
void ScriptedMediation::FireHidden(AdKind kind, const std::string& unitId) {
    if (m_listener) m_listener->OnAdHidden(kind, unitId);
}
void ScriptedMediation::FireRevenuePaid(AdKind kind, const std::string& unitId, double revenue) {
    if (m_listener) m_listener->OnAdRevenuePaid(kind, unitId, revenue);
}
void ScriptedMediation::FireRewardReceived(const std::string& unitId, AdReward reward) {
    if (m_listener) m_listener->OnRewardReceived(unitId, reward);
}

void ScriptedMediation::LoadRewarded(const std::string& unitId) {
    Note("LoadRewarded", unitId);
}
bool ScriptedMediation::IsRewardedReady(const std::string& unitId) const {
    return m_ready.count({AdKind::Rewarded, unitId}) > 0;
}
// The call is recorded even when the unit is not ready; erasing an absent key does nothing.
void ScriptedMediation::ShowRewarded(const std::string& unitId) {
    Note("ShowRewarded", unitId);
    m_ready.erase({AdKind::Rewarded, unitId});  // a shown ad is used up
}
void ScriptedMediation::LoadInterstitial(const std::string& unitId) {
    Note("LoadInterstitial", unitId);
}
bool ScriptedMediation::IsInterstitialReady(const std::string& unitId) const {
    return m_ready.count({AdKind::Interstitial, unitId}) > 0;
}
void ScriptedMediation::ShowInterstitial(const std::string& unitId) {
    Note("ShowInterstitial", unitId);
    m_ready.erase({AdKind::Interstitial, unitId});
}

void ScriptedMediation::CreateBanner(const std::string& unitId, AdPosition position,
                                     unsigned backgroundRgba) {
    Note("CreateBanner", unitId);
    m_positions[{AdKind::Banner, unitId}] = position;
    m_backgrounds[unitId] = backgroundRgba;
}
void ScriptedMediation::ShowBanner(const std::string& unitId) {
    Note("ShowBanner", unitId);
    // A stored position is what marks the banner as created. Showing one that has none is
    // recorded, yet IsShown stays false.
    if (m_positions.count({AdKind::Banner, unitId})) m_shown.insert({AdKind::Banner, unitId});
}
void ScriptedMediation::HideBanner(const std::string& unitId) {
    Note("HideBanner", unitId);
    // The position stays, so the banner can be shown again without another CreateBanner.
    m_shown.erase({AdKind::Banner, unitId});
}
void ScriptedMediation::CreateMRec(const std::string& unitId, AdPosition position) {
    Note("CreateMRec", unitId);
    m_positions[{AdKind::MRec, unitId}] = position;
}
void ScriptedMediation::UpdateMRecPosition(const std::string& unitId, AdPosition position) {
    Note("UpdateMRecPosition", unitId);
    // Visibility is not touched: a rectangle on show stays on show when moved.
    m_positions[{AdKind::MRec, unitId}] = position;
}
void ScriptedMediation::ShowMRec(const std::string& unitId) {
    Note("ShowMRec", unitId);
    if (m_positions.count({AdKind::MRec, unitId})) m_shown.insert({AdKind::MRec, unitId});
}
void ScriptedMediation::HideMRec(const std::string& unitId) {
    Note("HideMRec", unitId);
    m_shown.erase({AdKind::MRec, unitId});
}
bool ScriptedMediation::IsShown(AdKind kind, const std::string& unitId) const {
    return m_shown.count({kind, unitId}) > 0;
}

AdPosition ScriptedMediation::PositionOf(AdKind kind, const std::string& unitId) const {
    auto it = m_positions.find({kind, unitId});
    // A unit that was never placed also answers Centered, so this result alone does not prove that
    // it was created.
    return it == m_positions.end() ? AdPosition::Centered : it->second;
}
unsigned ScriptedMediation::BannerBackground(const std::string& unitId) const {
    auto it = m_backgrounds.find(unitId);
    return it == m_backgrounds.end() ? 0u : it->second;
}

}  // namespace plat
