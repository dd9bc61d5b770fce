// The debug button page (see UIDebug.h).
#include "game/debug/UIDebug.h"

#include "game/debug/UIDebugContent.h"
#include "ui/UIPageMgr.h"

// Sets up a page whose button opens the cheat panel; the listener captures nothing, so it holds no
// pointer to the page.
UIDebug::UIDebug() : UIPage(UIPageType::Mask, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIDebug";
}

void UIDebug::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    BindButton("btnSpeed (1)", [](const std::string&) { UIPageMgr::ShowPage<UIDebugContent>(); });
}
