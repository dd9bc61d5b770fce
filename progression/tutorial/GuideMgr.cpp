// The tutorial's steps (see GuideMgr.h).
#include "progression/tutorial/GuideMgr.h"

#include "data/PlayerDataHolder.h"
#include "foundation/GuideHooks.h"
#include "garage/model/ItemDrag.h"
#include "progression/tutorial/UIGuide.h"
#include "services/AppLogEvent.h"
#include "services/StatEvent.h"
#include "ui/UIPageMgr.h"

namespace {

// Null pointers are kept, not dropped, so an object's index in the list still tells its role, such
// as the second car of the pair.
std::vector<eng::Ref<eng::GameObject>> Refs(const std::vector<eng::GameObject*>& objects) {
    std::vector<eng::Ref<eng::GameObject>> out;
    out.reserve(objects.size());
    for (eng::GameObject* go : objects) out.emplace_back(go);
    return out;
}

// The garage's drag icons follow a lifted car above the overlay.
void AppendDragIcons(std::vector<eng::Ref<eng::GameObject>>& list) {
    for (const eng::Ref<eng::GameObject>& icon : ItemDrag::AllListGame())
        if (icon) list.push_back(icon);
}

void SetStep(GuideStep step) {
    PlayerDataHolder::Get().iGuideId = step;
}

}  // namespace

void GuideMgr::Wire() {
    GuideHooks& hooks = GuideHooks::Get();
    // The hook captures nothing and looks up the manager at each call, so it reaches the one of
    // the context current at that time.
    hooks.initTrashGuide = [] { GuideMgr::Inst().InitTrashGuide(); };
    hooks.closeGuidePage = [] { CloseOverlay(); };
    hooks.setVisible = [](bool visible) {
        if (UIGuide* overlay = UIGuide::instance()) overlay->SetVisible(visible);
    };
    PlayerDataHolder::Hooks().initGuide = [](GuideId step) { GuideMgr::Inst().InitGuide(step); };
}

void GuideMgr::ClearStepHooks() {
    GuideHooks& h = GuideHooks::Get();
    h.First = nullptr;
    h.Second = nullptr;
    h.Thrid = nullptr;
    h.Fourth = nullptr;
    h.EndThridGuide = nullptr;
    h.SkipAllGuide = nullptr;
}

void GuideMgr::InitGuide(GuideStep step) {
    GuideHooks& h = GuideHooks::Get();
    // Hooks of an earlier load go first; those not set again below would otherwise still fire.
    ClearStepHooks();
    const int n = int(step);
    if (n < 1 || n > 4) {
        CompleteGuide();
        return;
    }
    if (n == 1) h.First = [](eng::GameObject* button) { GuideMgr::Inst().ShowClickGameGuide(button); };
    if (n <= 2) h.Second = [](bool isDown) { GuideMgr::Inst().ShowTurnGuide(isDown); };
    // Later steps are hooked up at once too, because a handler that moves the tutorial on does not
    // call InitGuide; it only drops the hooks of steps gone by.
    h.Thrid = [](eng::GameObject* button) { GuideMgr::Inst().ShowBuyCarGuide(button); };
    h.Fourth = [](const std::vector<eng::GameObject*>& pair) { GuideMgr::Inst().ShowDragCarGuide(pair); };
    h.EndThridGuide = [] { GuideMgr::Inst().CompleteGuide(); };
    h.SkipAllGuide = [] { GuideMgr::Inst().SkipAllGuides(); };
}

void GuideMgr::InitTrashGuide() {
    GuideHooks::Get().TrashGuide = [](const std::vector<eng::GameObject*>& targets) {
        GuideMgr::Inst().ShowTrashGuide(targets);
    };
}

void GuideMgr::EndTrashGuide() {
    GuideHooks::Get().EndTrashGuide();
}

void GuideMgr::ShowClickGameGuide(eng::GameObject* raceButton) {
    // The player's step is not written here: InitGuide sets this hook only when it is already 1.
    _curData.guideId = GuideStep::Guide01;
    _curData.otherUIMoveUp = Refs({raceButton});
    ShowOverlay();
}

void GuideMgr::ShowTurnGuide(bool isDown) {
    GuideHooks::Get().First = nullptr;
    _curData.guideId = GuideStep::Guide02;
    SetStep(GuideStep::Guide02);
    _curData.otherUIMoveUp.clear();
    _curData.isDown = isDown;
    UIGuide* overlay = UIGuide::instance();
    if (!overlay || !overlay->IsShowing()) {
        ShowOverlay();
        return;
    }
    overlay->m_data = _curData;
    overlay->Refresh();
    // Needed after Refresh, because ShowStep does not bring the overlay back on screen for this
    // step.
    overlay->SetVisible(true);
}

void GuideMgr::ShowBuyCarGuide(eng::GameObject* buyButton) {
    // The events report the step just finished: entering step 3 sends finish_guide_1.
    StatEvent::SendStat(StatEventType::finish_guide_1);
    AppLogEvent::SendGuide(1, "第一关通关");
    // Closing first returns the widgets of the previous step before the new ones are lifted.
    CloseOverlay();
    SetStep(GuideStep::Guide03);
    GuideHooks::Get().Second = nullptr;
    _curData.guideId = GuideStep::Guide03;
    _curData.otherUIMoveUp = Refs({buyButton});
    ShowOverlay();
}

void GuideMgr::ShowDragCarGuide(const std::vector<eng::GameObject*>& pair) {
    StatEvent::SendStat(StatEventType::finish_guide_2);
    AppLogEvent::SendGuide(2, "购买1级车");
    CloseOverlay();
    GuideHooks::Get().Second = nullptr;
    // With Thrid gone, a later call of that hook cannot lead back from step 4 to step 3; Fourth
    // stays until the tutorial is completed or skipped.
    GuideHooks::Get().Thrid = nullptr;
    SetStep(GuideStep::Guide04);
    _curData.guideId = GuideStep::Guide04;
    _curData.otherUIMoveUp = Refs(pair);
    // Appended after the pair, because UIGuide takes indexes 0 and 1 as the two ends of the
    // finger's path.
    AppendDragIcons(_curData.otherUIMoveUp);
    ShowOverlay();
}

void GuideMgr::CompleteGuide() {
    CloseOverlay();
    GuideHooks::Get().Fourth = nullptr;
    GuideHooks::Get().EndThridGuide = nullptr;
    StatEvent::SendStat(StatEventType::finish_guide_3);
    AppLogEvent::SendGuide(3, "合成2级车");
    SetStep(GuideStep::Complete);
    StatEvent::SendStat(StatEventType::finish_guide);
    AppLogEvent::SendGuide(4, "新手引导完成");
}

void GuideMgr::SkipAllGuides() {
    CloseOverlay();
    ClearStepHooks();
    SetStep(GuideStep::Complete);
    // Only the overall event is sent, none for the single steps.
    StatEvent::SendStat(StatEventType::finish_guide);
}

void GuideMgr::ShowTrashGuide(const std::vector<eng::GameObject*>& targets) {
    // The hint leaves `iGuideId` as it is, so it does not count as tutorial progress.
    _curData.guideId = GuideStep::Trash;
    _curData.otherUIMoveUp = Refs(targets);
    AppendDragIcons(_curData.otherUIMoveUp);
    ShowOverlay();
}

void GuideMgr::ShowOverlay() {
    // The overlay reads this with any_cast, so the type held must be exactly GuideData.
    UIPageMgr::ShowPage<UIGuide>(std::any(_curData));
}

void GuideMgr::CloseOverlay() {
    if (UIGuide* overlay = UIPageMgr::Get<UIGuide>(); overlay && overlay->IsShowing())
        UIPageMgr::ClosePage<UIGuide>();
}
