// DesktopNotifier: the desktop stand-in of local notifications. A desktop has no notification
// centre for the game, so each scheduled notification becomes one line of the events log
// (channel "notification", name "scheduled"), where a person or a test can read it.
#pragma once

#include <memory>

#include "platform/EventLog.h"
#include "platform/LocalNotifier.h"

namespace plat {

class DesktopNotifier : public LocalNotifier {
public:
    explicit DesktopNotifier(std::shared_ptr<EventLog> log) : m_log(std::move(log)) {}
    void ShowNotification(const LocalNotification& n) override;

private:
    std::shared_ptr<EventLog> m_log;  // shared: the bridge may outlive whoever made it
};

}  // namespace plat
