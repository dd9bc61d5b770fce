// The analytics SDK of the desktop build.
#include "platform/DesktopAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "platform/EventLog.h"
#include "platform/Recorders.h"

namespace plat {

// Only Initialized() reads this flag here. The two event methods below do not check it, so events
// sent before this call are recorded as well.
void DesktopAnalytics::Initialize(const AnalyticsKeys& /*keys*/) {
    m_initialized = true;
    eng::Log::Info("analytics: init");
    m_log.Write("analytics", "init", nlohmann::json::object());
}

void DesktopAnalytics::AdEvent(AdAction action, AdKind kind, const std::string& network,
                               const std::string& unitId) {
    // Printable is applied to the engine log line only. The event log gets the network and unit
    // text as the caller gave it.
    eng::Log::Info(std::string("analytics: ad ") + ToText(action) + " " + ToText(kind) + " " +
                   eng::Log::Printable(network) + " " + eng::Log::Printable(unitId));
    m_log.Write("analytics", "ad",
                {{"action", ToText(action)}, {"kind", ToText(kind)}, {"network", network}, {"unit", unitId}});
}

void DesktopAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& part1,
                                        const std::string& part2, const std::map<std::string, int>& fields) {
    eng::Log::Info(std::string("analytics: progression ") + ToText(status) + " " +
                   eng::Log::Printable(part1) + " " + eng::Log::Printable(part2));
    // The number fields stay nested under their own key, so a field named "status" cannot collide
    // with the outer one. An empty map is written as an empty object.
    m_log.Write("analytics", "progression",
                {{"status", ToText(status)}, {"part1", part1}, {"part2", part2}, {"fields", fields}});
}

}  // namespace plat
