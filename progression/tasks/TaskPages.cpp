/*
 * Adds both list view types to the component registry under their class names and registers UITask
 * as a garage page.
 */
#include "progression/tasks/TaskPages.h"

#include "engine/core/ComponentRegistry.h"
#include "garage/model/GaragePages.h"
#include "progression/tasks/TaskListView.h"
#include "progression/tasks/UITask.h"

void WireTaskPages() {
    eng::ComponentRegistry::Instance().Add<UITaskListView>("UITaskListView");
    eng::ComponentRegistry::Instance().Add<UIOtherTaskListView>("UIOtherTaskListView");
    GaragePages::Register<UITask>();
}
