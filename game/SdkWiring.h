// SdkWiring: makes the phone SDKs of this build (the desktop stand-ins, chosen by the "ads" and
// "net" settings) and hands them, with the ad settings and the UI services the ad road needs,
// to the services (AdSdks). SDKs a test has already put there are kept.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace eng {
class Runtime;
}
namespace plat {
class EventLog;
}

class SdkWiring {
public:
    explicit SdkWiring(eng::Runtime& runtime) : m_runtime(runtime) {}
    ~SdkWiring();
    SdkWiring(const SdkWiring&) = delete;
    SdkWiring& operator=(const SdkWiring&) = delete;

    // The UI services (tips, mask) and the reachability check: at once, without settings.
    static void WireServices();
    // The SDKs and their settings; a bad setting is logged and its default kept.
    void Make(const nlohmann::json& settings);
    // Drops the SDKs this wiring made (they need the runtime, so this runs before it goes).
    void Drop();

private:
    eng::Runtime& m_runtime;
    std::shared_ptr<plat::EventLog> m_events;
    bool m_made = false;
};
