// ThirdPartLocalNotifacation: local notifications; no feature schedules one.
#pragma once

namespace eng {
class Transform;
}

class ThirdPartLocalNotifacation {
public:
    static void RegNotification(eng::Transform* owner);
};
