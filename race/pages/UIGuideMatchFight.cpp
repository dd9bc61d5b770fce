// The match hint (see UIGuideMatchFight.h).
#include "race/pages/UIGuideMatchFight.h"

#include "data/PlayerDataHolder.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "race/modes/RaceMgr.h"
#include "ui/UIPageMgr.h"

// Fills the hint's texts when the prefab is loaded and ties the race's start to the page's
// closing: the button only asks for the close, and Hide does the rest.
UIGuideMatchFight::UIGuideMatchFight()
    : UIPage(UIPageType::Fixed, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIGuideMatchFight";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UIGuideMatchFight::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    GameTool::SetLocalText(FindWidget<eng::Text>("TitleLabel"), "littleHint");
    GameTool::SetLocalText(FindWidget<eng::Text>("NameSpeedUp"), "speed");
    GameTool::SetLocalText(FindWidget<eng::Text>("NameSpeedDown"), "speedDown");
    GameTool::SetLocalText(FindWidget<eng::Text>("speedUpDesc"), "hintSpeedUpDesc");
    GameTool::SetLocalText(FindWidget<eng::Text>("speedDownDesc"), "hintSpeedDownDesc");
    // The button's own label (the layout's choice of word).
    GameTool::SetLocalText(FindWidget<eng::Text>("btnOk/Text"), "Confirm");
    BindButton("btnOk", [](const std::string&) { UIPageMgr::ClosePage<UIGuideMatchFight>(); });
}

void UIGuideMatchFight::Hide() {
    // Read before the base Hide runs, so it tells the state on entry. A Hide on a page that is not
    // showing then neither marks the hint as seen nor calls StartContinue.
    const bool wasShowing = IsShowing();
    UIPage::Hide();
    if (!wasShowing) return;
    PlayerDataHolder::Get().IsShowGuideMatchFightPanel = true;
    if (RaceMgr* race = RaceMgr::Inst()) race->StartContinue();
}
