// UIWebView: the partner's contest page (template "UIPrefab/UIWebView", Mask layer, no show
// animation). Shown, it opens the contest web view over its "WebView" rectangle with the token of
// the player's chips and joins. The view closes by the close button, the page's "close_webview"
// or the view's own close; each runs OnWebClosed once with the last counts the page reported:
// the page closes, ContestClose grants them (the diamonds flying from the main page's diamond
// counter), "RefreshJoinState" goes on the bus and the join state goes to the game server
// ("CHIP"), also when nothing was granted. Opened by name ("UIWebView") through the garage's
// page link.
#pragma once

#include "engine/core/Object.h"
#include "ui/UIPage.h"

namespace eng {
class GameObject;
}

class UIWebView : public UIPage {
public:
    static constexpr const char* kPageName = "UIWebView";

    UIWebView();

    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Hide() override;

    void OnCloseBtn();
    void OnWebClosed(int join, int chip, int diamond);

    eng::Ref<eng::GameObject> webViewRect;
};
