// Registration of the foundation's template-creatable components.
#include "foundation/FoundationComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "foundation/PlayEffect.h"
#include "foundation/PoolHelper.h"
#include "foundation/TimerMgr.h"
#include "foundation/TouchTool.h"

// Adds four component types to the engine's one registry, each under a hand-written string, so
// renaming a class does not change the name it is registered under.
void RegisterFoundationComponents() {
    auto& r = eng::ComponentRegistry::Instance();
    r.Add<TimerMgr>("TimerMgr");
    r.Add<PoolHelper>("PoolHelper");
    r.Add<PlayEffect>("PlayEffect");
    r.Add<TouchTool>("TouchTool");
}
