// One cell of the car-model page (see CarModelItem.h).
#include "progression/carmodels/CarModelItem.h"

#include "data/ConfigMgr.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/MessageKeys.h"
#include "foundation/MessageMgr.h"
#include "progression/carmodels/CarModelPageRules.h"

namespace {

// Finds a component by child path; a missing child or component gives null, which the callers
// test, so a cell may lack parts.
template <class T>
T* Part(eng::GameObject& go, const char* path) {
    eng::GameObject* child = go.Find(path);
    return child ? child->GetComponent<T>() : nullptr;
}

void Show(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void CarModelItem::Bind() {
    eng::GameObject& go = GetGameObject();
    m_bg = Part<eng::Image>(go, "bg");
    m_Icon = Part<eng::Image>(go, "bg/icon");
    m_NameTxt = Part<eng::Text>(go, "name");
    m_DisObj = go.Find("dis");
    m_VideoBtn = Part<eng::Button>(go, "btnVideo");
    m_VideoDisTxt = Part<eng::Text>(go, "btnVideo/dis");
    m_VideoBtnBgTrans = go.Find("btnVideo/shopIcon");
    m_VideoNumTxt = Part<eng::Text>(go, "btnVideo/shopIcon/num");
    if (auto* b = Part<eng::Button>(go, "bg")) b->onClick.AddListener([this] { Select(); });
    if (eng::Button* b = m_VideoBtn.Get()) {
        b->onClick.AddListener([] { MessageMgr::Send(MessageKeys::CarModelVideoClick); });
        // The video button stays dead until SetCoolDown reports that no seconds are left.
        b->SetInteractable(false);
    }
}

void CarModelItem::SetData(const CarModelSlot& slot) {
    Data = slot;
    const CarModelCfg row = ConfigMgr::GetInstance().GetCarModel(slot.info.ID);
    // An empty slot has no row of its own, so the rules get null and not the row looked up for its
    // placeholder id.
    const CarModelCellView v =
        CarModelPageRules::Cell(slot, slot.state == CarModelSlot::Empty ? nullptr : &row);
    if (eng::Image* icon = m_Icon.Get()) {
        icon->SetColor(glm::vec4(1));
        icon->SetSprite(v.icon);
    }
    GameTool::SetLocalText(m_NameTxt.Get(), v.nameKey);
    Show(m_DisObj.Get(), v.lockShown);
    // This can hide the button but does not show it: a cell that may offer a video keeps whatever
    // state the button had.
    if (v.videoHidden && m_VideoBtn) Show(m_VideoBtn->Owner(), false);
}

// Enlarges the picture and hands this cell to the page through the message. It leaves other cells
// alone; their enlargement is undone by Deselect.
void CarModelItem::Select() {
    if (Data.state == CarModelSlot::Empty) {
        eng::Log::Info("敬请期待。。。");
        return;
    }
    if (m_bg) m_bg->GetTransform().SetLocalScale(glm::vec3(1.2f));
    // Hidden before the page hears of the choice: the page shows it again for a video model.
    if (m_VideoBtn) Show(m_VideoBtn->Owner(), false);
    MessageMgr::Send(MessageKeys::ChooseCarModel, this);
}

void CarModelItem::Deselect() {
    if (m_bg) m_bg->GetTransform().SetLocalScale(glm::vec3(1));
    if (m_VideoBtn) Show(m_VideoBtn->Owner(), false);
}

// Switches the button between two looks. With 5 seconds left it reads "5", hides the icon, clears
// the count and takes no tap; at 0 or below the text is blank, the icon and count return and the
// button works.
void CarModelItem::SetCoolDown(int seconds) {
    if (m_VideoDisTxt) m_VideoDisTxt->SetText(seconds > 0 ? std::to_string(seconds) : "");
    Show(m_VideoBtnBgTrans.Get(), seconds <= 0);
    if (seconds > 0) {
        SetVideoInteractable(false);
        if (m_VideoNumTxt) m_VideoNumTxt->SetText("");
        return;
    }
    SetVideoInteractable(true);
    const CarModelCfg row = ConfigMgr::GetInstance().GetCarModel(Data.info.ID);
    const std::vector<int> n = CarModelPageRules::VideoCount(Data, row);
    // The count needs two numbers from the rules, since both are read by index to fill the text's
    // two places.
    GameTool::SetLocalText(m_VideoNumTxt.Get(), "ScheduleDesc", {n[0], n[1]});
}

void CarModelItem::SetVideoInteractable(bool on) {
    if (eng::Button* b = m_VideoBtn.Get()) b->SetInteractable(on);
}

// Rebuilds the list from scratch; a null object leaves the group empty.
void CarModelItemGroup::Bind(eng::GameObject* go) {
    gameObject = go;
    ItemList.clear();
    if (!go) return;
    for (int i = 0; i < go->ChildCount(); ++i) {
        // Cells are found by name, not by child order, with the child count as the upper bound. A
        // missing number is skipped and closes the gap: with "0" and "2" among three children, "2"
        // lands at index 1 of the list.
        eng::GameObject* cell = go->Find(std::to_string(i));
        if (!cell) continue;
        CarModelItem* item = cell->GetComponent<CarModelItem>();
        // A component already on the cell is reused, so a cell does not end up with two.
        if (!item) item = cell->AddComponent<CarModelItem>();
        item->Bind();
        ItemList.emplace_back(item);
    }
}

// Cells past the end of the slots get a default slot, so nothing from an earlier page stays in
// them. Slots past the last cell are ignored.
void CarModelItemGroup::SetData(const std::vector<CarModelSlot>& slots) {
    for (std::size_t i = 0; i < ItemList.size(); ++i)
        if (CarModelItem* item = ItemList[i].Get())
            item->SetData(i < slots.size() ? slots[i] : CarModelSlot{});
}

// The index counts within ItemList; one out of range, including a negative one, does nothing.
void CarModelItemGroup::Select(int index) {
    if (index >= 0 && std::size_t(index) < ItemList.size())
        if (CarModelItem* item = ItemList[std::size_t(index)].Get()) item->Select();
}
