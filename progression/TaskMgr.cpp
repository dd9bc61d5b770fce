// Tasks and achievements (start-up entry only).
#include "progression/TaskMgr.h"

#include <memory>

#include "foundation/Singleton.h"

TaskMgr& TaskMgr::Instance() {
    return Context::Of<TaskMgr>();
}

void TaskMgr::ResetForTests() {
    Singleton<TaskMgr>::Reset();
}
