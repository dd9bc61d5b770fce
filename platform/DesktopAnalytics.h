// DesktopAnalytics: the analytics SDK of the desktop build. It sends nothing: each call becomes an
// event of channel "analytics" in the event log and a line of the engine log. The keys are
// never written anywhere.
#pragma once

#include "platform/Analytics.h"

namespace plat {

class EventLog;

class DesktopAnalytics : public Analytics {
public:
    // The log is not owned and must outlive this object.
    explicit DesktopAnalytics(EventLog& log) : m_log(log) {}

    bool Initialized() const { return m_initialized; }

    // "init", with no parameters.
    void Initialize(const AnalyticsKeys& keys) override;
    // "ad" with action, kind, network and unit.
    void AdEvent(AdAction action, AdKind kind, const std::string& network,
                 const std::string& unitId) override;
    // "progression" with status, part1, part2 and the number fields under "fields".
    void ProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2,
                          const std::map<std::string, int>& fields) override;

private:
    EventLog& m_log;
    bool m_initialized = false;
};

}  // namespace plat
