// The desktop stand-in of the phone's reachability report: the setting "net.offline" plays a
// phone without a connection; otherwise the desktop counts as on a local network.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/Reachability.h"

namespace plat {

class DesktopReachability : public Reachability {
public:
    explicit DesktopReachability(bool offline = false) : m_offline(offline) {}

    // Reads "offline" (true or false, default false) from the "net" section of `settings`, or
    // from `settings` itself when it has no such section. False with `error` naming the setting
    // when it is bad; `out` is then left as it was.
    static bool FromSettings(const nlohmann::json& settings, DesktopReachability& out, std::string& error);

    bool Offline() const { return m_offline; }
    void SetOffline(bool offline) { m_offline = offline; }

    Reach Current() const override { return m_offline ? Reach::NotReachable : Reach::ViaLocalNetwork; }

private:
    bool m_offline;
};

}  // namespace plat
