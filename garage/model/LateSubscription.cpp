// A listener removed one frame after its popup hid (see LateSubscription.h).
#include "garage/model/LateSubscription.h"

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/StartupFlags.h"

namespace {

eng::Routine DropAfterFrame(std::shared_ptr<Subscription> leaving) {
    co_await eng::NextFrame{};
    leaving->Reset();
}

}  // namespace

void LateSubscription::DropNextFrame() {
    std::shared_ptr<Subscription> leaving = std::move(m_current);
    if (!leaving) return;
    if (eng::Component* host = StartupFlags::RoutineHost())
        host->StartRoutine(DropAfterFrame(std::move(leaving)));
    else
        leaving->Reset();
}
