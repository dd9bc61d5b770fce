// TaskListView: a task list of the task page (a scene component on the list object, carried by
// the template as UITaskListView or UIOtherTaskListView). It lists the "missions" rows of its
// task_type (`curType`) sorted by TaskMgr::Sort in the recycled list under its child "ScrollView",
// one TaskItem per row. The page sets it up when it loads (Init, then Begin) and refreshes it on
// every show and after a claim.
#pragma once

#include <vector>

#include "data/ProgressionRecords.h"
#include "engine/core/Component.h"

class VerticalScrollMove;

class TaskListView : public eng::Component {
public:
    int curType = 1;
    std::vector<TaskCfg> datas;
    eng::Ref<VerticalScrollMove> _UiList;

    // Finds the recycled list and sets the kind (once the component exists).
    void Init();
    // Takes the rows of its kind, sorts them and builds the entries (once).
    void Begin();
    virtual void InitType() {}
    virtual void AfterStart() {}
    // Re-sorts and redraws the visible entries.
    virtual void refresh();
    // A claimed row: its entry's receiveNum is its target, then refresh.
    virtual void refreshEx(const TaskCfg& row);
    // The row shown at `index`, or null beyond the rows.
    const TaskCfg* RowAt(int index) const;

private:
    bool m_begun = false;
};

// The daily tasks.
class UITaskListView : public TaskListView {
public:
    void InitType() override { curType = 1; }
};

// The achievements; hidden until their tab is chosen.
class UIOtherTaskListView : public TaskListView {
public:
    void InitType() override { curType = 2; }
    void AfterStart() override;
};
