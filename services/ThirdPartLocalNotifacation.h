// ThirdPartLocalNotifacation: local notifications through the platform's notifier. The start-up
// registers the component once on its loading object; scheduling goes through
// NotificationMessage (at an hour today, at a date, or some seconds from now), which hands the
// platform the product name, the message and the whole seconds until then. A time that has gone
// already is never scheduled: an hour gone today moves to the next day, and a date in the past
// schedules nothing. Two schedulers (the offline earnings full at noon, the free spins all back)
// are present for a feature that wants them; none calls them.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class ThirdPartLocalNotifacation : public eng::Component {
public:
    static eng::Ref<ThirdPartLocalNotifacation>& g_Notice();

    // Attaches the component to that object once; a second call only warns.
    static void RegNotification(eng::Transform* owner);

    // Today at `hour`:00:00, or the next day when that hour has gone.
    static void NotificationMessage(const std::string& message, int hour, bool repeatDaily);
    static void NotificationMessage(const std::string& message, eng::DateTime date, bool repeatDaily);
    static void NotificationMessage(const std::string& message, double secondsFromNow, bool repeatDaily);

    // 08:59:59 of the time's day when before it, else 14:59:59 when before it, else 08:59:59 of
    // the next day.
    static eng::DateTime NextDaySlot(eng::DateTime time);
    // 13:00:00..14:59:59 moves to 14:59:59 of that day; 22:00:00 to 08:59:59 of the next day moves
    // to that 08:59:59; other times stay.
    static eng::DateTime ShiftOutOfQuietHours(eng::DateTime time);

    // The next 12:00:00 (today up to 11:59:59, else tomorrow), with "Push_OffLineBonusFull" and the
    // offline earnings text for the seconds until then; repeats daily off Android (so not in
    // this, the Android build).
    static void ScheduleOfflineRewardFull(const std::function<std::string(double seconds)>& earningsText);
    // When every free spin is back (`allBack`), or the next slot after now when that is not
    // after now; out of the quiet hours; "Push_SpinFull", no daily repeat.
    static void ScheduleSpinFull(eng::DateTime allBack);
};
