// LocalNotifier: the platform's local notifications, shown by the system after a delay even when
// the game is not running.
#pragma once

#include <string>

namespace plat {

struct LocalNotification {
    std::string title;     // the application's product name
    std::string subtitle;  // empty in this game
    std::string message;
    long long seconds = 0;  // from now, whole seconds
    bool repeatDaily = false;
};

class LocalNotifier {
public:
    virtual ~LocalNotifier() = default;
    virtual void ShowNotification(const LocalNotification& n) = 0;
};

}  // namespace plat
