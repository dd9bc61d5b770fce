// AppLog: the bridge to the analytics log service of the phone build. The service is reached
// through a platform bridge object that this build never makes, so an event handed to OnEvent
// ends here; the service's settings are kept for the day it exists. One instance, on its own
// scene object "AppLog" that survives scene loads.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

class AppLog : public eng::Component {
public:
    // The bridge's entry for one event (name, JSON text); empty in this build.
    using Bridge =
        std::function<void(const std::string& method, const std::string& name, const std::string& json)>;

    // Makes the instance once, on a new scene object "AppLog"; later calls return it.
    static AppLog* Init();
    static AppLog* Instance();

    // Passes the event to the bridge's "OnAppLogEvent" when the instance and the bridge exist.
    static void OnEvent(const std::string& name, const std::string& json);

    void SetBridge(Bridge bridge) { m_JClass = std::move(bridge); }
    void Configure(std::string aid, std::string name, std::string channelId, std::string className);

    std::string cfg_AID;
    std::string cfg_Name;
    std::string cfg_ChannelID;
    std::string cfg_ClassName;

    void OnDestroyed() override;

private:
    Bridge m_JClass;
};
