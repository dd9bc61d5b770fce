// Tasks and achievements (start-up entry only).
#include "progression/TaskMgr.h"

#include <memory>

namespace {
std::unique_ptr<TaskMgr> g_tasks;
}

TaskMgr& TaskMgr::Instance() {
    if (!g_tasks) g_tasks = std::make_unique<TaskMgr>();
    return *g_tasks;
}

void TaskMgr::ResetForTests() {
    g_tasks.reset();
}
