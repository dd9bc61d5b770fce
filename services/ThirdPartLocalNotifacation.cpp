// Local notifications (see ThirdPartLocalNotifacation.h).
#include "services/ThirdPartLocalNotifacation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/CommonTool.h"
#include "foundation/Context.h"
#include "services/AdSdks.h"

namespace {

struct LocalNoticeState {
    eng::Ref<ThirdPartLocalNotifacation> value;
};

// Without a runtime this is a default DateTime, not the system clock, so times reckoned from it
// are then only relative to that default.
eng::DateTime Now() {
    eng::Runtime* rt = eng::Runtime::Current();
    return rt ? rt->Clock().Now() : eng::DateTime();
}

// Date() drops the time of day before the seconds are added: 14, 59, 59 gives 50400 + 3540 + 59 =
// 53999 seconds after midnight.
eng::DateTime At(eng::DateTime day, int h, int m, int s) {
    return day.Date().AddSeconds(h * 3600.0 + m * 60.0 + s);
}

}  // namespace

eng::Ref<ThirdPartLocalNotifacation>& ThirdPartLocalNotifacation::g_Notice() {
    return Context::Of<LocalNoticeState>().value;
}

void ThirdPartLocalNotifacation::RegNotification(eng::Transform* owner) {
    if (g_Notice().Get()) {
        eng::Log::Warn("已经注册过了");
        return;
    }
    if (!owner || !owner->Owner()) {
        eng::Log::Error("RegNotification: no object to attach to");
        return;
    }
    g_Notice() =
        eng::Ref<ThirdPartLocalNotifacation>(owner->Owner()->AddComponent<ThirdPartLocalNotifacation>());
}

void ThirdPartLocalNotifacation::NotificationMessage(const std::string& message, int hour, bool repeatDaily) {
    const eng::DateTime now = Now();
    eng::DateTime at = At(now, hour, 0, 0);
    // The exact hour counts as gone: at 12:00:00 a request for hour 12 goes to tomorrow, since
    // zero seconds ahead would be turned down by the date overload.
    if (at <= now) at = at.AddDays(1);
    NotificationMessage(message, at, repeatDaily);
}

void ThirdPartLocalNotifacation::NotificationMessage(const std::string& message, eng::DateTime date,
                                                     bool repeatDaily) {
    const double seconds = date.SecondsSince(Now());
    eng::Log::Info("sceonds:" + std::to_string(seconds));
    // Less than one second ahead is treated as past, because the cast below drops the fraction:
    // 90.7 is passed on as 90, and 0.7 would become 0.
    if (seconds < 1) {
        eng::Log::Warn("notification not scheduled: its time " + date.ToString() + " has gone");
        return;
    }
    const std::shared_ptr<plat::LocalNotifier>& notifier = AdSdks::Get().notifier;
    if (!notifier) return;
    eng::Runtime* rt = eng::Runtime::Current();
    notifier->ShowNotification({rt ? rt->Device().productName : std::string(), "", message,
                                static_cast<long long>(seconds), repeatDaily});
}

// The argument type chooses the overload: 30.0 means seconds, but a plain 30 is an int and selects
// the hour version.
void ThirdPartLocalNotifacation::NotificationMessage(const std::string& message, double secondsFromNow,
                                                     bool repeatDaily) {
    NotificationMessage(message, Now().AddSeconds(secondsFromNow), repeatDaily);
}

eng::DateTime ThirdPartLocalNotifacation::NextDaySlot(eng::DateTime time) {
    const eng::DateTime morning = At(time, 8, 59, 59);
    // The comparisons are strict, so a time of exactly 08:59:59 gets the afternoon slot and
    // exactly 14:59:59 gets the next morning.
    if (time < morning) return morning;
    const eng::DateTime afternoon = At(time, 14, 59, 59);
    if (time < afternoon) return afternoon;
    return morning.AddDays(1);
}

eng::DateTime ThirdPartLocalNotifacation::ShiftOutOfQuietHours(eng::DateTime time) {
    if (time >= At(time, 13, 0, 0) && time <= At(time, 14, 59, 59)) return At(time, 14, 59, 59);
    // The night from 22:00 of the time's own day to 08:59:59 of the next.
    if (time >= At(time, 22, 0, 0)) return At(time, 8, 59, 59).AddDays(1);
    return time;
}

void ThirdPartLocalNotifacation::ScheduleOfflineRewardFull(
    const std::function<std::string(double seconds)>& earningsText) {
    const eng::DateTime now = Now();
    eng::DateTime noon = At(now, 12, 0, 0);
    // Hour() above 11 starts at 12:00:00 itself. At 10:00:00 the earnings are asked for 7200
    // seconds; at 12:30:00 for 84600, up to tomorrow's noon.
    if (now.Hour() > 11) noon = noon.AddDays(1);
    const std::string earnings = earningsText ? earningsText(noon.SecondsSince(now)) : std::string();
    const std::string text = CommonTool::GetLocalText("Push_OffLineBonusFull", {earnings});
    eng::Log::Info("offlineReward=" + text);
    // Repeats daily on every platform but Android; the game is the Android build (it logs in
    // with os "android").
    NotificationMessage(text, noon, false);
}

void ThirdPartLocalNotifacation::ScheduleSpinFull(eng::DateTime allBack) {
    const eng::DateTime now = Now();
    eng::DateTime at = allBack > now ? allBack : NextDaySlot(now);
    // Matters only for allBack: both slots of NextDaySlot come through unchanged, as 14:59:59 maps
    // to itself and 08:59:59 lies outside the ranges tested.
    at = ShiftOutOfQuietHours(at);
    const std::string text = CommonTool::GetLocalText("Push_SpinFull");
    // An empty localized text schedules nothing, which avoids a notification without a message.
    if (text.empty()) return;
    NotificationMessage(text, at, false);
}
