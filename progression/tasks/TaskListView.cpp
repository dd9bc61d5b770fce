// A task list of the task page (see TaskListView.h).
#include "progression/tasks/TaskListView.h"

#include "engine/core/GameObject.h"
#include "progression/tasks/TaskItem.h"
#include "progression/tasks/TaskMgr.h"
#include "ui/VerticalScrollMove.h"

void TaskListView::Init() {
    eng::GameObject* view = Owner() ? Owner()->Find("ScrollView") : nullptr;
    _UiList = view ? view->GetComponent<VerticalScrollMove>() : nullptr;
    // Sets curType, which Begin filters by, so Init has to run before Begin.
    InitType();
}

void TaskListView::Begin() {
    if (m_begun) return;
    m_begun = true;
    datas = TaskMgr::RowsOfType(curType);
    TaskMgr::Instance().Sort(datas);
    if (_UiList) _UiList->InitListData<TaskItem>(int(datas.size()));
    // Runs after the entries are built, so the achievements list is filled before it hides itself.
    AfterStart();
}

void TaskListView::refresh() {
    if (datas.empty()) return;
    TaskMgr::Instance().Sort(datas);
    if (_UiList) _UiList->Refresh();
}

void TaskListView::refreshEx(const TaskCfg& row) {
    // With receiveNum at the target, SortState drops a finished row from 2 to 0, and the refresh
    // moves it behind the open ones.
    if (TaskProgressInfo* e = TaskMgr::Instance().Entry(row)) e->receiveNum = e->targetNum;
    refresh();
}

const TaskCfg* TaskListView::RowAt(int index) const {
    return index >= 0 && index < int(datas.size()) ? &datas[size_t(index)] : nullptr;
}

void UIOtherTaskListView::AfterStart() {
    if (Owner()) Owner()->SetActive(false);
}
