// UITask: the task page (template "UIPrefab/UITask", Fixed layer, scale pop, fading background,
// its own currency bar; opened from the side menu). Two tabs, the daily tasks (taskListView at
// "Content/task") and the achievements (taskListView2 at "Content/Other"), each a TaskListView;
// a tab's red point lights while a task of its kind can be claimed. While shown it follows
// "RefreshTaskList" (a claim: the list re-sorts, the red points follow, the player state is
// saved) and "RefreshTaskRedPoint" (counts or a new day), and shows the banner.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "data/ProgressionRecords.h"
#include "foundation/Context.h"
#include "foundation/MessageMgr.h"
#include "ui/UIPage.h"

namespace eng {
class Toggle;
}  // namespace eng
class TaskListView;

class UITask : public UIPage {
public:
    static constexpr const char* kPageName = "UITask";
    static UITask* Inst() { return InstanceOf<UITask>::Get(); }

    UITask();
    ~UITask() override;
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;

    // The tab handler: `curView` follows the toggle that is on, and only its list shows.
    void OnToggleChanged();
    void RefreshRedPoints();
    void OnRefreshTaskList(const TaskCfg& row);
    // World positions of the currency bar's icons, where a claim's money fly starts.
    glm::vec3 CoinIconPosition() const;
    glm::vec3 DiamondIconPosition() const;

    eng::Ref<TaskListView> taskListView, taskListView2, curView;
    eng::Ref<eng::GameObject> ToggleRedPoint, Toggle1RedPoint;
    eng::Ref<eng::Button> m_CloseBtn;
    std::vector<eng::Ref<eng::Toggle>> toggleArr;

private:
    SubscriptionSet m_subscriptions;
};
