// Test doubles of the analytics and attribution SDKs.
#include "platform/Recorders.h"

namespace plat {

// These names go into the event log and the recorded events, so changing one changes what readers
// of either must match. The "?" is for a value outside the enumerators.
const char* ToText(AdAction action) {
    switch (action) {
        case AdAction::Show:
            return "Show";
        case AdAction::Click:
            return "Click";
        case AdAction::FailedShow:
            return "FailedShow";
        case AdAction::RewardReceived:
            return "RewardReceived";
    }
    return "?";
}

// Also supplies the kind in the mediation's log lines, which lower-case it, and in the names of
// its placeholder boxes.
const char* ToText(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded:
            return "Rewarded";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Banner:
            return "Banner";
        case AdKind::MRec:
            return "MRec";
    }
    return "?";
}

const char* ToText(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "?";
}

void RecordingAnalytics::Initialize(const AnalyticsKeys& keys) {
    m_initialized = true;
    m_keys = keys;
}

// The event is flattened into one string with an empty field map: Show, Banner, "net" and "u1"
// give "ad Show Banner net u1".
void RecordingAnalytics::AdEvent(AdAction action, AdKind kind, const std::string& network,
                                 const std::string& unitId) {
    m_events.push_back(
        {std::string("ad ") + ToText(action) + " " + ToText(kind) + " " + network + " " + unitId, {}});
}

void RecordingAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& part1,
                                          const std::string& part2,
                                          const std::map<std::string, int>& fields) {
    // Both parts are joined even when empty, so Start with "w1" and no second part gives
    // "progression Start w1 " with a trailing space. The number fields are kept apart from the
    // text.
    m_events.push_back({std::string("progression ") + ToText(status) + " " + part1 + " " + part2, fields});
}

// Builds a new list in sending order, with repeated names kept.
std::vector<std::string> RecordingAttribution::Names() const {
    std::vector<std::string> names;
    for (const auto& e : m_events) names.push_back(e.name);
    return names;
}

void RecordingAttribution::Start(const std::string& devKey, const std::string& appId,
                                 const std::string& callbackObject) {
    // Counts the calls, so a repeated start can be noticed, while the arguments kept are those of
    // the latest call.
    ++m_starts;
    m_devKey = devKey;
    m_appId = appId;
    m_callbackObject = callbackObject;
}

void RecordingAttribution::SendEvent(const std::string& name,
                                     const std::map<std::string, std::string>& values) {
    m_events.push_back({name, values});
}

}  // namespace plat
