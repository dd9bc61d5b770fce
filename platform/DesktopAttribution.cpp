// The install-attribution SDK of the desktop build.
#include "platform/DesktopAttribution.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "platform/EventLog.h"

namespace plat {

void DesktopAttribution::Start(const std::string& /*devKey*/, const std::string& appId,
                               const std::string& /*callbackObject*/) {
    // Set before anything is written, so a failed write to the event log still leaves the object
    // started.
    m_started = true;
    eng::Log::Info("attribution: start, app " + eng::Log::Printable(appId));
    m_log.Write("attribution", "start", {{"appId", appId}});
}

void DesktopAttribution::SendEvent(const std::string& name,
                                   const std::map<std::string, std::string>& values) {
    eng::Log::Info("attribution: event " + eng::Log::Printable(name) + " (" + std::to_string(values.size()) +
                   " values)");
    // The caller's name is used directly as the event's name and the values become its params. The
    // engine log line gives only their count.
    m_log.Write("attribution", name, values);
}

}  // namespace plat
