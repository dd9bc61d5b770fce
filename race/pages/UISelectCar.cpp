// The car choice page (see UISelectCar.h).
#include "race/pages/UISelectCar.h"

#include <string>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "foundation/SoundMgr.h"
#include "race/pages/selectCarItem.h"
#include "services/AdsManager.h"
#include "ui/UICenterOnChild.h"
#include "ui/UIPageMgr.h"

namespace {
// Builds a carousel with one entry per configured car and keeps the rest of the page in step with
// its centre. OnLoaded clones the template and lays the copies out; the pager then calls back on
// start and after each drag. Both lead to RefreshCurrentCar, which turns the page index into a
// CarChoice and fills the texts, tips and button from it. The select button acts on that stored
// choice, so it must be current before a tap.
constexpr const char* kContent = "panel/ScrollView/Viewport/Content";

void SetShown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
void SetScale(eng::GameObject* o, float s) {
    if (o) o->GetTransform().SetLocalScale(glm::vec3(s));
}
}  // namespace

UISelectCar::UISelectCar() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UISelectCar";
}

void UISelectCar::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    GameTool::SetLocalText(FindWidget<eng::Text>("TitleLabel"), "selectCar");
    GameTool::SetLocalText(FindWidget<eng::Text>("desctxt"), "CarGood");
    GameTool::SetLocalText(FindWidget<eng::Text>("txt"), "curUse");
    GameTool::SetLocalText(FindWidget<eng::Text>("txt1"), "composeLocked");
    GameTool::SetLocalText(FindWidget<eng::Text>("Button1/txt"), "select");
    m_LevelText = FindWidget<eng::Text>("level");
    m_ControlText = FindWidget<eng::Text>("control");
    numTxt = FindWidget<eng::Text>("num");
    curCarTips = FindChild("txt", true);
    lockCarTips = FindChild("txt1", true);
    BindButton("CloseBtn", [this](const std::string&) { OnCloseClick(); });
    selectBtn = BindButton("Button1", [this](const std::string&) { OnSelectClick(); });
    centerOnChild = FindWidget<UICenterOnChild>("panel/ScrollView");
    // A drag can end on another car, so the details are read again from the pager's new page.
    if (UICenterOnChild* pager = centerOnChild.Get())
        pager->dragEndCallback = [this] { RefreshCurrentCar(); };
    eng::GameObject* item = FindChild(std::string(kContent) + "/Item", true);
    // The copies go under the template's own parent, which is also the content that LayOut
    // measures.
    parent = item ? item->Parent() : nullptr;
    none2 = FindChild(std::string(kContent) + "/none2", true);
    if (item) {
        // The template stays in the tree but is inactive, so LayOut gives it no slot.
        item->SetActive(false);
        for (const CarCfg& car : ConfigMgr::GetInstance().GetCarList()) {
            eng::GameObject* copy = eng::Instantiate(*item, parent.Get());
            auto* entry = copy->AddComponent<selectCarItem>();
            entry->Init(car);
            items.emplace_back(entry);
        }
    }
    if (UICenterOnChild* pager = centerOnChild.Get()) pager->startCallback = [this] { OnCenterStart(); };
    // LayOut hands out slots in child order, so this object is moved behind the new copies first.
    if (none2) none2->SetAsLastSibling();
    LayOut();
}

void UISelectCar::LayOut() {
    eng::GameObject* content = parent.Get();
    auto* contentRect = content ? content->GetComponent<eng::RectTransform>() : nullptr;
    eng::GameObject* view = FindChild("panel/ScrollView/Viewport", true);
    auto* viewRect = view ? view->GetComponent<eng::RectTransform>() : nullptr;
    if (!contentRect || !viewRect) return;
    // Three entries fit the viewport. With a width of 900 the pitch is 300, the entries are
    // centred at 150, 450 and 750, and five active ones make the content 1500 wide.
    const float pitch = viewRect->Rect().size.x / 3.0f;
    int k = 0;
    for (int i = 0; i < content->ChildCount(); ++i) {
        eng::GameObject* c = content->Child(i);
        auto* r = c->GetComponent<eng::RectTransform>();
        // Skipped children do not raise k, so hidden ones leave no gap in the row.
        if (!c->ActiveSelf() || !r) continue;
        r->SetAnchoredPosition({pitch * (float(k) + 0.5f), 0.0f});
        ++k;
    }
    contentRect->SetSizeDelta({pitch * float(k), contentRect->SizeDelta().y});
}

void UISelectCar::OnCenterStart() {
    // Car ids count from 1 and pages from 0, so car 4 sits on page 3.
    if (UICenterOnChild* pager = centerOnChild.Get())
        pager->SetCurrentPageIndex(PlayerDataHolder::Get().iCurUsedCarId - 1);
    RefreshCurrentCar();
    // Tells Active that the pager has started and can be moved to a page.
    isInit = true;
}

void UISelectCar::Active() {
    UIPage::Active();
    // On a first opening the pager may not have started yet; OnCenterStart then sets the page
    // instead.
    if (isInit) {
        // Entries are refreshed on each opening because a car may have been unlocked or chosen
        // since the last one.
        for (auto& item : items)
            if (item) item->Refresh();
        // Each opening starts on the car in use, which may have changed meanwhile (a car dropped
        // on the main page's preview) or been left for another while browsing.
        if (UICenterOnChild* pager = centerOnChild.Get())
            pager->SetCurrentPageIndex(PlayerDataHolder::Get().iCurUsedCarId - 1);
    }
    // Runs after the page index is set, or the details would belong to the car left in the centre
    // last time.
    RefreshCurrentCar();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void UISelectCar::Hide() {
    UIPage::Hide();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

// The one place where the shown car changes. It also plays the click sound, so opening the page
// sounds like a drag does.
void UISelectCar::RefreshCurrentCar() {
    SoundMgr::Instance().Play(SoundType::umenucl01);
    UICenterOnChild* pager = centerOnChild.Get();
    // Without a pager the first page is assumed, which keeps the texts filled.
    choice = CarChoice::AtPage(pager ? pager->GetCurrentPageIndex() : 0);
    curCarId = choice.curCarId;
    const CarCfg car = ConfigMgr::GetInstance().GetCar(curCarId);
    GameTool::SetLocalText(numTxt.Get(), car.name);
    if (m_LevelText) m_LevelText->SetText("Lv." + std::to_string(curCarId));
    GameTool::SetLocalText(m_ControlText.Get(), "CarOperate", {TextValue(car.desccontrol)});
    SetShown(curCarTips, choice.isCurrent);
    SetShown(lockCarTips, choice.isLocked);
    if (selectBtn) selectBtn->SetInteractable(choice.CanSelect());
    // The old centre is shrunk before the reference moves on. If the centre has not changed, the
    // same entry goes to 1 and straight back to 1.5, so the order matters.
    SetScale(centerGo.Get(), 1.0f);
    centerGo = pager ? pager->GetCenterChild() : nullptr;
    SetScale(centerGo.Get(), kCenterScale);
}

void UISelectCar::OnSelectClick() {
    // A refused choice leaves the page open, so the player can go on browsing.
    if (!choice.Select()) return;
    UIPageMgr::ClosePage<UISelectCar>();
}

void UISelectCar::OnCloseClick() {
    UIPageMgr::ClosePage<UISelectCar>();
}
