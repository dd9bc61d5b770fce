// The task page (see UITask.h).
#include "progression/tasks/UITask.h"

#include "data/PlayerDataHolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/GameTool.h"
#include "foundation/SoundMgr.h"
#include "progression/tasks/TaskListView.h"
#include "progression/tasks/TaskMgr.h"
#include "services/AdsManager.h"
#include "ui/UICurrency.h"
#include "ui/UIPageMgr.h"

UITask::UITask() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UITask";
    topmode = UITopMode::AddTop;
    alphaBackground = UIAlphaMode::DoAlpha;
}

UITask::~UITask() {
    // Both bus handlers capture `this`, so they must not outlive the page.
    m_subscriptions.Clear();
    InstanceOf<UITask>::Clear(this);
}

void UITask::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    InstanceOf<UITask>::Set(this);
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "Task");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/Toggles/Toggle/Label"), "DailyQuest");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/Toggles/Toggle1/Label"), "Achievement");
    ToggleRedPoint = FindChild("Content/Toggles/Toggle/toggleRedPoint", true);
    Toggle1RedPoint = FindChild("Content/Toggles/Toggle1/toggleRedPoint", true);
    m_CloseBtn = BindButton("Content/CloseBtn", [](const std::string&) { UIPageMgr::ClosePage<UITask>(); });

    eng::GameObject* daily = FindChild("Content/task", true);
    eng::GameObject* other = FindChild("Content/Other", true);
    if (daily) {
        daily->SetActive(true);
        taskListView = GameTool::GetOrAddComponent<UITaskListView>(daily);
    }
    if (other) {
        other->SetActive(true);
        taskListView2 = GameTool::GetOrAddComponent<UIOtherTaskListView>(other);
    }
    // Init runs before Begin on each list; a list whose object the template lacks is passed over
    // and the other still works.
    for (TaskListView* list : {taskListView.Get(), taskListView2.Get()}) {
        if (!list) continue;
        list->Init();
        list->Begin();
    }
    curView = taskListView;

    toggleArr.clear();
    // The position in this array decides the tab: the first toggle found, inactive ones included,
    // stands for the daily list and every later one for the achievements. Reordering the toggles
    // in the template swaps the lists.
    if (eng::GameObject* toggles = FindChild("Content/Toggles", true))
        for (eng::Toggle* t : toggles->GetComponentsInChildren<eng::Toggle>(true)) toggleArr.emplace_back(t);
    for (std::size_t i = 0; i < toggleArr.size(); ++i) {
        if (!toggleArr[i]) continue;
        // Set without notification and before the listener is added, so loading neither plays the
        // click sound nor switches lists.
        toggleArr[i]->SetIsOnWithoutNotify(i == 0);
        toggleArr[i]->onValueChanged.AddListener([this](bool) { OnToggleChanged(); });
    }
}

void UITask::OnToggleChanged() {
    SoundMgr::Instance().Play(SoundType::umenucl01);
    // The last toggle that is on wins, and with none on the former list stays current. With toggle
    // 0 off and toggle 1 on, `curView` becomes taskListView2, so Content/task is hidden and
    // Content/Other shown.
    for (std::size_t i = 0; i < toggleArr.size(); ++i) {
        if (!toggleArr[i] || !toggleArr[i]->IsOn()) continue;
        curView = i == 0 ? taskListView : taskListView2;
    }
    // Each tab shows its own list.
    if (taskListView && taskListView->Owner()) taskListView->Owner()->SetActive(curView == taskListView);
    if (taskListView2 && taskListView2->Owner()) taskListView2->Owner()->SetActive(curView == taskListView2);
}

void UITask::Refresh() {
    UIPage::Refresh();
    if (taskListView) taskListView->refresh();
    if (taskListView2) taskListView2->refresh();
    RefreshRedPoints();
}

void UITask::Active() {
    UIPage::Active();
    // Cleared first so that a second Active without a Hide between does not subscribe twice and
    // handle each message twice.
    m_subscriptions.Clear();
    m_subscriptions.Listen(MessageKeys::RefreshTaskList, [this](TaskCfg row) { OnRefreshTaskList(row); });
    m_subscriptions.Listen(MessageKeys::RefreshTaskRedPoint, [this] {
        // Either list can hold the row whose count changed, so both are refreshed, not just the
        // current one.
        if (taskListView) taskListView->refresh();
        if (taskListView2) taskListView2->refresh();
        RefreshRedPoints();
    });
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void UITask::Hide() {
    UIPage::Hide();
    // No message is handled while hidden; Refresh brings both lists and the red points up to date
    // again.
    m_subscriptions.Clear();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void UITask::RefreshRedPoints() {
    const TaskMgr& tasks = TaskMgr::Instance();
    if (ToggleRedPoint) ToggleRedPoint->SetActive(tasks.HasClaimable(TaskType::EveryDay));
    if (Toggle1RedPoint) Toggle1RedPoint->SetActive(tasks.HasClaimable(TaskType::Achievement));
}

void UITask::OnRefreshTaskList(const TaskCfg& row) {
    // The claimed row goes only to the list in view, while the red points are worked out anew for
    // both tabs. Saving comes last; the handler of the red-point message does not save.
    if (curView) curView->refreshEx(row);
    RefreshRedPoints();
    PlayerDataHolder::Get().Save();
}

glm::vec3 UITask::CoinIconPosition() const {
    // Without a currency bar the world origin is returned.
    const UICurrency* bar = GetCurrency();
    return bar ? bar->CounterPosition(CurrencyType::Money) : glm::vec3(0.0f);
}

glm::vec3 UITask::DiamondIconPosition() const {
    const UICurrency* bar = GetCurrency();
    return bar ? bar->CounterPosition(CurrencyType::Diamond) : glm::vec3(0.0f);
}
