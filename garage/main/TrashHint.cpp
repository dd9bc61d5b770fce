// The trash hint on the main page (see TrashHint.h).
#include "garage/main/TrashHint.h"

#include "data/PlayerDataHolder.h"
#include "foundation/GuideHooks.h"
#include "foundation/TouchTool.h"
#include "garage/main/TrashButton.h"
#include "garage/model/GunItem.h"
#include "garage/model/IdleGarage.h"

// Links the touch tool, the idle garage and the tutorial hooks for the sell-a-car step.
// InstallIfPending routes touches into End, Start points the tutorial at its targets, and Sold
// stores completion, after which InstallIfPending does nothing.
void TrashHint::InstallIfPending() {
    if (PlayerDataHolder::Get().IsCompleteTrashGuide) return;
    TouchTool* tool = TouchTool::GetInstance();
    if (!tool) return;
    m_touchHook = true;
    m_touchTool = tool;
    tool->SetDelegete(
        [this] {
            End();
            m_idle.Touched();
        },
        {}, {});
}

// The flag makes repeated calls harmless: the page's hide, the sale and the destructors all end up
// here.
void TrashHint::RemoveTouchHook() {
    if (!m_touchHook) return;
    m_touchHook = false;
    if (TouchTool* tool = m_touchTool.Get()) tool->SetDelegete({}, {}, {});
    m_touchTool = nullptr;
}

void TrashHint::Start(GunItem* candidate) {
    GuideHooks::Get().InitTrashGuide();
    TrashObjList = {eng::Ref<eng::GameObject>(candidate->GetRootObject()), m_trash.ObjectRef()};
    if (GuideHooks::Get().TrashGuide)
        GuideHooks::Get().TrashGuide({candidate->GetRootObject(), m_trash.Object()});
}

void TrashHint::End() {
    // The tutorial is told only when the idle garage reports that it ended a hint.
    if (m_idle.EndTrashHint()) GuideHooks::Get().EndTrashGuide();
}

void TrashHint::Sold() {
    // A sale made while no TrashGuide hook is set leaves the step open.
    if (!GuideHooks::Get().TrashGuide) return;
    GuideHooks::Get().CloseGuidePage();
    GuideHooks::Get().TrashGuide = nullptr;
    PlayerDataHolder::Get().IsCompleteTrashGuide = true;
    RemoveTouchHook();
}

void TrashHint::CloseOverlay() {
    if (GuideHooks::Get().TrashGuide) GuideHooks::Get().CloseGuidePage();
}
