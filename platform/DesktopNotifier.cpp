/*
 * Records a notification's fields in one event as soon as it is scheduled; the delay is written
 * down, not waited for.
 */
#include "platform/DesktopNotifier.h"

#include <nlohmann/json.hpp>

namespace plat {

void DesktopNotifier::ShowNotification(const LocalNotification& n) {
    m_log->Write("notification", "scheduled",
                 {{"title", n.title},
                  {"subtitle", n.subtitle},
                  {"message", n.message},
                  {"seconds", n.seconds},
                  {"repeatDaily", n.repeatDaily}});
}

}  // namespace plat
