// TaskItem: one entry of a task list (a recycled-list row). Bound to a "missions" row by its
// index in the owning TaskListView, it shows the task's name, description, icon, progress bar and
// reward, and its claim button pays through TaskMgr. What it shows comes from TaskMgr::Show.
#pragma once

#include <cstdint>

#include "data/ProgressionRecords.h"
#include "garage/model/ShopMgr.h"
#include "ui/UIListItem.h"

namespace eng {
class Button;
class Image;
class Slider;
class Text;
}  // namespace eng
class TaskListView;

class TaskItem : public UIListItem {
public:
    void Init(eng::GameObject* go) override;
    void SetIndex(int index) override;
    void OnClaimClick();

    eng::Ref<eng::Text> desc, m_TaskName, count, priceText, m_GetText, m_GetText1;
    eng::Ref<eng::Image> m_Icon, diamondIconImg;
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Button> button;
    eng::Ref<TaskListView> parent;
    TaskCfg taskData;
    bool canReceive = false;
    ShopCarState curState = ShopCarState::Coin;  // the reward kind: Coin or Diamond
    std::int32_t awardCount = 0;

private:
    bool m_locked = false;  // drawn behind the accept level
};
