// The car-model page (see UICarModel.h).
#include "progression/carmodels/UICarModel.h"

#include "data/ConfKey.h"
#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/MessageKeys.h"
#include "foundation/SoundMgr.h"
#include "foundation/TimerMgr.h"
#include "garage/model/GaragePages.h"
#include "garage/rewards/RewardRoad.h"
#include "progression/carmodels/CarModelMgr.h"
#include "services/AdsManager.h"
#include "services/StatEvent.h"
#include "ui/EventTriggerListener.h"
#include "ui/UICenterOnChild.h"
#include "ui/UIPageMgr.h"

namespace {

// Shows the model pages, lets the player choose a cell and offers rewarded videos for locked video
// models. Active rebuilds the groups from the manager's pages and selects the model in use; each
// choice then arrives over the message bus in OnChoose, which updates the preview, the bonus lines
// and the unlock text. A video takes two steps: its answer sets m_videoPending, and the manager's
// onVideoCounted callback then re-reads the slot and starts the cool-down. m_LastIndex ties the
// pager to the dots, and m_CurChooseItem ties the cell to the texts and the timer.
const AdTexts kAd{"激励视频", "获取车模", "车模界面", 0};
constexpr const char* kContent = "Content/ScrollView/Viewport/Content";

void Show(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void UICarModel::Wire() {
    GaragePages::Register<UICarModel>();
}

UICarModel::UICarModel() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UICarModel";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UICarModel::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    if (eng::Runtime* rt = eng::Runtime::Current()) m_UICarModelLight = rt->FindRoot("UICarModelLight");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/titleText"), "SelectAssistant");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/titleDesc"), "ActiveAssistantDesc");
    m_AttDescObj = FindChild("Content/attGroup/attDesc", true);
    m_AttDescObjRoot = FindChild("Content/attGroup", true);
    m_PageGroupRoot = FindChild("Content/pageGroup", true);
    m_PageImage = FindChild("Content/pageGroup/page", true);
    m_LockModelImage = FindChild("Content/LockModelImage", true);
    m_Items = FindChild(std::string(kContent) + "/items", true);
    m_ItemsRoot = FindChild(kContent, true);
    m_OpenDescTxt = FindWidget<eng::Text>("Content/openDesc");
    rawModelImage = FindWidget<eng::RawImage>("Content/RawModelImage");
    centerOnChild = FindWidget<UICenterOnChild>("Content/ScrollView");
    m_CloseBtn =
        BindButton("Content/btnClose", [](const std::string&) { UIPageMgr::ClosePage<UICarModel>(); });
    // This object and the dot below serve as templates for the copies, so they stay hidden; each
    // copy is switched on when it is used.
    Show(m_AttDescObj.Get(), false);
    Show(m_PageImage.Get(), false);
    // The items object is the first page itself and also the template RefreshGroups copies for the
    // later pages, so it must be in the list before the first refresh.
    if (m_Items) {
        CarModelItemGroup first;
        first.Bind(m_Items.Get());
        m_CarModelItemsList.push_back(std::move(first));
    }
    if (UICenterOnChild* pager = centerOnChild.Get()) {
        pager->dragEndCallback = [this] { OnDragEnd(); };
        // Until the pager has started, Active leaves it unplaced; this callback does the first
        // placing and sets m_IsInit so that later openings place it directly.
        pager->startCallback = [this, life = Life()] {
            if (life.expired()) return;
            m_IsInit = true;
            PlacePager();
        };
    }
    if (rawModelImage)
        EventTriggerListener::Get(rawModelImage->Owner())->onClick = [](eng::GameObject*) {
            CarModelMgr::Instance().PlayPreviewTapAnim();
        };
    m_bus.Listen(MessageKeys::ChooseCarModel, [this](CarModelItem* cell) { OnChoose(cell); });
    m_bus.Listen(MessageKeys::CarModelVideoClick, [this] { OnVideoClick(); });
    m_VideoBtnIntervalMaxTime = ConfKey::GetInt(ConfKey::Car_Model_video_time);
    // The page re-reads its cell once the ad road has counted the video (after the page's answer).
    CarModelMgr::Instance().onVideoCounted = [this, life = Life()] {
        // The manager outlives a single opening and can call back after the page is gone, so life
        // is tested before any member is read. Videos counted without a pending answer from this
        // page are ignored.
        if (life.expired() || !m_videoPending) return;
        m_videoPending = false;
        OnVideoResult(true);
    };
}

// The order matters: RefreshGroups fills the cells, SelectModelInUse picks one of them and sets
// m_LastIndex, and only then can PlacePager move to the right page. m_LastIndex starts at 0 so
// that a model that is not found leaves the first page showing.
void UICarModel::Active() {
    UIPage::Active();
    CarModelMgr::Instance().ShowPreview();
    m_LastIndex = 0;
    RefreshGroups();
    SelectModelInUse();
    if (m_IsInit) PlacePager();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void UICarModel::Hide() {
    UIPage::Hide();
    CarModelMgr::Instance().HidePreview();
    Show(m_UICarModelLight.Get(), false);  // it would light the garage and the race world too
    // Without this reset, OnChoose would take the same model as already chosen on the next opening
    // and return before setting up the preview and texts.
    m_CurChooseModelId = -1;
    coolDown.Reset();
    // A video counted after the page closes must not start a cool-down on the hidden page.
    m_videoPending = false;
    // The timer destroyed below is what would have made the button tappable again, so the buttons
    // are restored here.
    for (CarModelItemGroup& g : m_CarModelItemsList)
        for (auto& item : g.ItemList)
            if (item) item->SetVideoInteractable(true);
    if (TimerMgr* timers = TimerMgr::Instance(); timers && timers->IsRunning(kTimerKey))
        timers->Destroy(kTimerKey);
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

// Groups and dots are kept and reused: all are hidden first, then one of each per page is shown
// and filled, and copies are made only when the lists are too short. A page count that drops from
// 3 to 2 leaves the third group hidden for later.
void UICarModel::RefreshGroups() {
    for (CarModelItemGroup& g : m_CarModelItemsList) Show(g.gameObject.Get(), false);
    for (auto& dot : m_PageImageList)
        if (dot) Show(dot->Owner(), false);
    const CarModelPages& pages = CarModelMgr::Instance().GetPages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i >= m_CarModelItemsList.size() && m_Items && m_ItemsRoot) {
            CarModelItemGroup g;
            eng::GameObject* copy = eng::Instantiate(*m_Items, m_ItemsRoot.Get());
            copy->SetName("items" + std::to_string(i));  // a path of its own for each page
            g.Bind(copy);
            m_CarModelItemsList.push_back(std::move(g));
        }
        // Reached when no copy could be made because the template or its parent is missing; the
        // remaining pages are then left out.
        if (i >= m_CarModelItemsList.size()) break;
        CarModelItemGroup& g = m_CarModelItemsList[i];
        Show(g.gameObject.Get(), true);
        // A copy starts with the cell contents the template has at that moment, so the data is set
        // after copying, for new and reused groups alike.
        g.SetData(pages[i]);
        if (i >= m_PageImageList.size() && m_PageImage && m_PageGroupRoot)
            m_PageImageList.emplace_back(
                eng::Instantiate(*m_PageImage, m_PageGroupRoot.Get())->GetComponent<eng::Image>());
        if (i < m_PageImageList.size() && m_PageImageList[i]) Show(m_PageImageList[i]->Owner(), true);
    }
    // Lay the pages side by side, a viewport's width each, and the dots in a row.
    eng::GameObject* content = m_ItemsRoot.Get();
    auto* contentRect = content ? content->GetComponent<eng::RectTransform>() : nullptr;
    if (contentRect && content->Parent())
        if (auto* view = content->Parent()->GetComponent<eng::RectTransform>()) {
            // With a viewport 600 wide, three pages sit at x = 300, 900 and 1500 and the content
            // becomes 1800 wide, so one page fills the view at a time.
            const float pitch = view->Rect().size.x;
            for (std::size_t i = 0; i < pages.size() && i < m_CarModelItemsList.size(); ++i)
                if (eng::GameObject* g = m_CarModelItemsList[i].gameObject.Get())
                    if (auto* r = g->GetComponent<eng::RectTransform>())
                        r->SetAnchoredPosition({pitch * (float(i) + 0.5f), 0.0f});
            contentRect->SetSizeDelta({pitch * float(pages.size()), contentRect->SizeDelta().y});
        }
    for (std::size_t i = 0; i < m_PageImageList.size(); ++i)
        if (m_PageImageList[i])
            if (auto* r = m_PageImageList[i]->Owner()->GetComponent<eng::RectTransform>())
                r->SetAnchoredPosition({(float(i) - float(pages.size() - 1) / 2.0f) * 34.0f, 0.0f});
    // The pager counts four or more children as pages between two fillers: from four pages on
    // the list gets two empty fillers of no width, first and last.
    if (eng::GameObject* root = m_ItemsRoot.Get()) {
        const bool fillers = pages.size() >= 4;
        for (int k = 0; k < 2; ++k) {
            eng::Ref<eng::GameObject>& f = m_fillers[k];
            if (!f && fillers) {
                f = eng::GameObject::Create(k == 0 ? "none1" : "none2", root);
                f->AddComponent<eng::RectTransform>();
            }
            if (!f) continue;
            // Fillers made earlier are kept but switched off when fewer than four pages remain.
            f->SetActive(fillers);
            // The places are set on every refresh, because page copies made above can be added
            // behind the old last filler.
            if (k == 0)
                f->SetAsFirstSibling();
            else
                f->SetAsLastSibling();
        }
    }
    if (UICenterOnChild* pager = centerOnChild.Get()) {
        // The pager's list is emptied before collecting, since pages and fillers may have been
        // added, hidden or moved above.
        pager->items.clear();
        pager->CollectPages();
    }
    ShowPageDots();
}

// Finds the cell whose slot holds the used id and remembers its page for PlacePager. Without a
// used id, or when no page holds it, the first cell of the first page is selected and m_LastIndex
// keeps its value.
void UICarModel::SelectModelInUse() {
    const int inUse = PlayerDataHolder::Get().CarModelUseId;
    const CarModelPages& pages = CarModelMgr::Instance().GetPages();
    if (inUse > 0)
        for (std::size_t p = 0; p < pages.size() && p < m_CarModelItemsList.size(); ++p)
            for (std::size_t j = 0; j < pages[p].size(); ++j)
                if (pages[p][j].state != CarModelSlot::Empty && pages[p][j].info.ID == inUse) {
                    m_LastIndex = int(p);
                    m_CarModelItemsList[p].Select(int(j));
                    return;
                }
    if (!m_CarModelItemsList.empty()) m_CarModelItemsList[0].Select(0);
}

void UICarModel::PlacePager() {
    if (UICenterOnChild* pager = centerOnChild.Get()) pager->SetCurrentPageIndex(m_LastIndex);
    ShowPageDots();
}

void UICarModel::ShowPageDots() {
    for (std::size_t i = 0; i < m_PageImageList.size(); ++i)
        if (eng::Image* dot = m_PageImageList[i].Get())
            dot->SetSprite(int(i) == m_LastIndex ? "UIAtlas/CarModel/whitepoint"
                                                 : "UIAtlas/CarModel/blackpoint");
}

// Choosing an unlocked cell puts its model into use at once, without a confirming step: the id
// goes into the player state, and both the garage figure and the preview are refreshed.
void UICarModel::UseModel(int id) {
    CarModelMgr& mgr = CarModelMgr::Instance();
    Show(m_UICarModelLight.Get(), true);
    PlayerDataHolder::Get().CarModelUseId = id;
    mgr.ShowPreview();
    mgr.ShowSceneModel();
    mgr.ShowPreviewModel(id, false);
}

void UICarModel::OnChoose(CarModelItem* cell) {
    if (!cell) return;
    // Stored before the early return, so the current cell is up to date even when the same model
    // is chosen again.
    m_CurChooseItem = cell;
    const int id = cell->Data.info.ID;
    if (id == m_CurChooseModelId) return;
    m_CurChooseModelId = id;
    Show(m_LockModelImage.Get(), false);
    if (rawModelImage) rawModelImage->SetColor(glm::vec4(1));
    if (cell->Data.state == CarModelSlot::Unlocked) {
        UseModel(id);
    } else {
        Show(m_UICarModelLight.Get(), false);
        Show(m_LockModelImage.Get(), true);
        CarModelMgr::Instance().ShowPreviewModel(id, true);
        // A black tint over the camera picture turns the figure into a silhouette; the white set
        // above restores its colours for an unlocked model.
        if (rawModelImage) rawModelImage->SetColor({0, 0, 0, 1});
    }
    const CarModelCfg row = ConfigMgr::GetInstance().GetCarModel(id);
    ShowAttributes(row);
    // Makes the choice exclusive across all pages, not only the visible one; empty cells are
    // passed over.
    for (CarModelItemGroup& g : m_CarModelItemsList)
        for (auto& item : g.ItemList)
            if (item && item.Get() != cell && item->Data.state != CarModelSlot::Empty) item->Deselect();
    ShowUnlockText();
    // The chosen locked video model offers its video (every other cell keeps its button hidden).
    if (cell->Data.state == CarModelSlot::Locked && row.openCondition == int(CarModelOpenCondition::Type08) &&
        cell->m_VideoBtn)
        Show(cell->m_VideoBtn->Owner(), true);
    // A cell chosen while the cool-down runs takes over the seconds left instead of waiting for
    // the next tick.
    cell->SetCoolDown(coolDown.Seconds());
}

void UICarModel::ShowAttributes(const CarModelCfg& row) {
    if (row.attDesc.empty() || (row.attDesc.size() == 1 && row.attDesc[0].empty())) return;
    for (auto& t : m_AttDescTxtList)
        if (t) Show(t->Owner(), false);
    // Each line needs both a text and a value, so three texts with two values show two lines.
    const std::size_t n = std::min(row.attDesc.size(), row.attValue.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= m_AttDescTxtList.size() && m_AttDescObj && m_AttDescObjRoot) {
            eng::GameObject* copy = eng::Instantiate(*m_AttDescObj, m_AttDescObjRoot.Get());
            if (auto* r = copy->GetComponent<eng::RectTransform>()) {
                glm::vec2 at = r->AnchoredPosition();
                // Copies keep the template's position, so each is moved down by its index: 0, 44,
                // 88 units. This happens only at creation; reused lines already stand in place.
                r->SetAnchoredPosition({at.x, at.y - 44.0f * float(i)});
            }
            m_AttDescTxtList.emplace_back(copy->GetComponent<eng::Text>());
        }
        if (i >= m_AttDescTxtList.size() || !m_AttDescTxtList[i]) continue;
        Show(m_AttDescTxtList[i]->Owner(), true);
        GameTool::SetLocalText(m_AttDescTxtList[i].Get(), row.attDesc[i], {row.attValue[i]});
    }
}

// Clears the text when no cell is chosen or when UnlockText gives an empty key, as it does for a
// slot that is not locked; otherwise the old model's condition would stay on screen. The card
// count is read anew on each call.
void UICarModel::ShowUnlockText() {
    if (!m_OpenDescTxt) return;
    CarModelItem* cell = m_CurChooseItem.Get();
    if (!cell) {
        m_OpenDescTxt->SetText("");
        return;
    }
    const CarModelCfg row = ConfigMgr::GetInstance().GetCarModel(cell->Data.info.ID);
    const CarModelUnlockText t =
        CarModelPageRules::UnlockText(cell->Data, row, PlayerDataHolder::Get().iAdCoin);
    if (t.key.empty()) {
        m_OpenDescTxt->SetText("");
        return;
    }
    std::vector<TextValue> values(t.values.begin(), t.values.end());
    m_OpenDescTxt->SetText(CommonTool::GetLocalText(t.key, values));
}

// The answer callback is passed together with Life(), and the unlock itself is not done here: the
// count reaches the page through onVideoCounted.
void UICarModel::OnVideoClick() {
    RewardRoad::Video(kAd, Life(), [this](bool ok) { OnVideoAnswer(ok); }, {});
}

void UICarModel::OnVideoAnswer(bool ok) {
    if (!ok) {
        eng::Log::Info("观看领取获得车模视频失败");
        return;
    }
    if (CommonTool::CurLanguage() == LanguageType::Chinese)
        StatEvent::SendStat(StatEventType::car_model_free_video_csj);
    RewardRoad::SendShowInChina(kAd);
    // The ad road counts the video for the models right after this answer: the cell is read
    // again then (OnVideoResult).
    m_videoPending = true;
}

void UICarModel::OnVideoResult(bool success) {
    if (!success) return;
    if (CarModelItem* cell = m_CurChooseItem.Get()) {
        // The cell holds its own copy of the slot, so the new count or state must be fetched from
        // the manager's pages before the unlocked test.
        if (const std::optional<CarModelSlot> slot = CarModelMgr::Instance().FindSlot(cell->Data.info.ID)) {
            cell->Data = *slot;
            if (slot->state == CarModelSlot::Unlocked) {
                Show(m_LockModelImage.Get(), false);
                if (rawModelImage) rawModelImage->SetColor(glm::vec4(1));
                UseModel(slot->info.ID);
            }
        }
    }
    // Refilling every group brings the other cells up to date too, since one video counts for each
    // locked video model on the pages.
    RefreshGroups();
    // Started before the cell is selected again, so that OnChoose finds the new seconds rather
    // than 0.
    StartCoolDown();
    if (CarModelItem* cell = m_CurChooseItem.Get()) {
        m_CurChooseModelId = -1;  // chosen again: its texts follow the new count
        cell->Select();
    }
    ShowUnlockText();
}

void UICarModel::StartCoolDown() {
    coolDown.Start(m_VideoBtnIntervalMaxTime);
    if (CarModelItem* cell = m_CurChooseItem.Get()) {
        cell->SetVideoInteractable(false);
        cell->SetCoolDown(coolDown.Seconds());
    }
    TimerMgr* timers = TimerMgr::Instance();
    if (!timers) return;
    // A timer still running under the key is removed first, so that a second video restarts the
    // count instead of ticking twice a second.
    if (timers->IsRunning(kTimerKey)) timers->Destroy(kTimerKey);
    // The first tick comes after one second, so even a configured time of 0 or less blocks the
    // button until then.
    timers->AddTimerRepeat(kTimerKey, 1.0f, [this, life = Life()] {
        if (!life.expired()) OnCoolDownTick();
    });
}

// After Start(3) the ticks leave 2, 1 and 0; the third returns true, which enables the chosen
// cell's button, ends the timer and refreshes the text. The seconds are written last, so the cell
// also receives the final 0.
void UICarModel::OnCoolDownTick() {
    const bool done = coolDown.Tick();
    CarModelItem* cell = m_CurChooseItem.Get();
    if (done) {
        if (cell) cell->SetVideoInteractable(true);
        if (TimerMgr* timers = TimerMgr::Instance()) timers->Destroy(kTimerKey);
        ShowUnlockText();
    }
    if (cell) cell->SetCoolDown(coolDown.Seconds());
}

void UICarModel::OnDragEnd() {
    SoundMgr::Instance().Play(SoundType::umenucl01);
    UICenterOnChild* pager = centerOnChild.Get();
    // A drag that falls back to the same page still plays the sound but changes nothing else.
    // Turning the page moves only the dots; the chosen model stays chosen.
    if (!pager || pager->GetCurrentPageIndex() == m_LastIndex) return;
    m_LastIndex = pager->GetCurrentPageIndex();
    ShowPageDots();
    eng::Log::Info("OnDragEnd  index=" + std::to_string(m_LastIndex));
}
