// One entry of a task list (see TaskItem.h).
#include "progression/tasks/TaskItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "progression/tasks/TaskListView.h"
#include "progression/tasks/TaskMgr.h"
#include "progression/tasks/UITask.h"

namespace {

void Show(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void TaskItem::Init(eng::GameObject* go) {
    UIListItem::Init(go);
    desc = GameTool::FindComponent<eng::Text>(go, "desc");
    m_TaskName = GameTool::FindComponent<eng::Text>(go, "taskName");
    m_Icon = GameTool::FindComponent<eng::Image>(go, "icon");
    count = GameTool::FindComponent<eng::Text>(go, "Slider/count");
    slider = GameTool::FindComponent<eng::Slider>(go, "Slider");
    if (slider) {
        slider->SetFillRect(eng::RectTransform::Of(go->Find("Slider/Fill Area/Fill")));
        slider->SetInteractable(false);
    }
    m_GetText = GameTool::FindComponent<eng::Text>(go, "GetTxt");
    GameTool::SetLocalText(m_GetText.Get(), "GetReward2");
    if (m_GetText) m_GetText->GetGameObject().SetActive(false);
    button = GameTool::FindComponent<eng::Button>(go, "Button");
    // The entry is reused for other rows, but OnClaimClick reads taskData at the time of the tap,
    // so one listener added here is enough.
    if (button) button->onClick.AddListener([this] { OnClaimClick(); });
    priceText = GameTool::FindComponent<eng::Text>(go, "Button/priceText");
    diamondIconImg = GameTool::FindComponent<eng::Image>(go, "Button/DiamondIcon");
    m_GetText1 = GameTool::FindComponent<eng::Text>(go, "Button/txt");
    GameTool::SetLocalText(m_GetText1.Get(), "GetReward1");
    // The owning list sits four parents above the entry. If the template's nesting changes, parent
    // ends up null, SetIndex finds no row and the entry hides.
    eng::GameObject* up = go;
    for (int i = 0; i < 4 && up; ++i) up = up->Parent();
    parent = up ? up->GetComponent<TaskListView>() : nullptr;
}

void TaskItem::SetIndex(int index) {
    UIListItem::SetIndex(index);
    // Cleared before the row lookup so that an entry left without a row keeps no claim from the
    // row it showed before.
    canReceive = false;
    const TaskCfg* row = parent ? parent->RowAt(index) : nullptr;
    Show(_go.Get(), row != nullptr);
    if (!row) return;
    // A copy, because Sort replaces the list's vector and a pointer from RowAt would then dangle.
    taskData = *row;
    const TaskShown s = TaskMgr::Instance().Show(taskData);
    GameTool::SetLocalText(desc.Get(), taskData.task_desc, {TextValue(s.target), TextValue(s.condition)});
    GameTool::SetLocalText(m_TaskName.Get(), taskData.task_name);
    if (m_Icon) m_Icon->SetSprite("UIAtlas/Task/" + taskData.mission_icon);
    if (count) count->SetText("(" + std::to_string(s.count) + "/" + std::to_string(s.target) + ")");
    if (slider) slider->SetValueWithoutNotify(s.bar);
    canReceive = s.canReceive;
    m_locked = s.locked;
    awardCount = s.awardCount;
    GameTool::SetMoneyText(priceText.Get(), Decimal(s.awardCount), 2);
    curState = s.awardKind == 2 ? ShopCarState::Diamond : ShopCarState::Coin;
    if (diamondIconImg)
        diamondIconImg->SetSprite(s.awardKind == 2 ? "UIAtlas/Common/diamond" : "UIAtlas/Common/money");
    // A locked row replaces the reward text set above with "unLock", so this has to come after
    // SetMoneyText. The button is shown explicitly because the entry may last have drawn a claimed
    // row, which hides it.
    if (s.locked) {
        if (button) button->SetInteractable(false);
        GameTool::SetLocalText(priceText.Get(), "unLock");
        if (button) Show(&button->GetGameObject(), true);
        if (m_GetText) Show(&m_GetText->GetGameObject(), false);
        return;
    }
    // An unclaimed row shows the button, tappable or not; a claimed one shows the received text in
    // its place.
    if (button) {
        button->SetInteractable(s.ButtonInteractable());
        Show(&button->GetGameObject(), !s.claimed);
    }
    if (m_GetText) Show(&m_GetText->GetGameObject(), s.claimed);
}

// The claim state passed on is the one last drawn; Claim checks the live entry as well. The
// positions only place the money flight, so without the page they stay zero and the claim still
// goes on.
void TaskItem::OnClaimClick() {
    glm::vec3 coin{0.0f}, diamond{0.0f};
    if (UITask* page = UITask::Inst()) {
        coin = page->CoinIconPosition();
        diamond = page->DiamondIconPosition();
    }
    TaskMgr::Instance().Claim(taskData, canReceive && !m_locked, coin, diamond);
}
