// DesktopAttribution: the install-attribution SDK of the desktop build. It sends nothing: each call
// becomes an event of channel "attribution" in the event log and a line of the engine log. The
// developer key is never written anywhere.
#pragma once

#include "platform/Attribution.h"

namespace plat {

class EventLog;

class DesktopAttribution : public Attribution {
public:
    // The log is not owned and must outlive this object.
    explicit DesktopAttribution(EventLog& log) : m_log(log) {}

    // "start" with the app id.
    void Start(const std::string& devKey, const std::string& appId,
               const std::string& callbackObject) override;
    bool Started() const override { return m_started; }
    // The event's name with its values.
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;

private:
    EventLog& m_log;
    bool m_started = false;
};

}  // namespace plat
