// The desktop stand-in of the reachability report.
#include "platform/DesktopReachability.h"

#include <nlohmann/json.hpp>

#include "platform/SettingsSection.h"

namespace plat {

bool DesktopReachability::FromSettings(const nlohmann::json& settings, DesktopReachability& out,
                                       std::string& error) {
    const nlohmann::json* net = nullptr;
    if (!SettingsSection(settings, "net", net, error)) return false;
    bool offline = false;
    // A missing setting is no error: it means online, even if `out` was offline before.
    if (auto it = net->find("offline"); it != net->end()) {
        // Numbers and strings such as "true" are refused; get<bool> would throw on them.
        if (!it->is_boolean()) {
            error = "net.offline must be true or false, not " + QuoteSetting(*it);
            return false;
        }
        offline = it->get<bool>();
    }
    // Reached only after the checks have passed, which keeps `out` unchanged on failure.
    out.SetOffline(offline);
    return true;
}

}  // namespace plat
