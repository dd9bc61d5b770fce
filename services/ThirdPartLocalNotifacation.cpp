// Local notifications (nothing scheduled).
#include "services/ThirdPartLocalNotifacation.h"

void ThirdPartLocalNotifacation::RegNotification(eng::Transform* /*owner*/) {}
