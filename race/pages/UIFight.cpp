// The race page (see UIFight.h).
#include "race/pages/UIFight.h"

#include "engine/ui/Image.h"
#include "foundation/TouchTool.h"
#include "race/car/RaceCarMgr.h"

// Routes raw touches to the player car while the page is active, through callbacks that Active
// installs and Hide takes away. Both look up the car manager at each touch.
UIFight::UIFight() : UIPage(UIPageType::Fixed, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIFight";
}

void UIFight::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    bgImg = FindWidget<eng::Image>("bg");
}

void UIFight::Active() {
    UIPage::Active();
    if (TouchTool* touch = TouchTool::GetInstance())
        touch->SetDelegete(
            {}, [] { RaceCarMgr::Instance().OnPress(); }, [] { RaceCarMgr::Instance().OnRelease(); });
}

void UIFight::Hide() {
    // Without this, presses would go on steering the car after the page is hidden.
    if (TouchTool* touch = TouchTool::GetInstance()) touch->SetDelegete({}, {}, {});
    UIPage::Hide();
}
