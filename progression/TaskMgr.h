// TaskMgr: tasks and achievements. Only the start-up entry exists so far: the game scene calls
// InitTaskProgress when it starts; the task rules arrive with the task feature.
#pragma once

class TaskMgr {
public:
    static TaskMgr& Instance();
    static void ResetForTests();
    // Builds the saved progress entries of the tasks (nothing to build yet).
    void InitTaskProgress() {}
};
