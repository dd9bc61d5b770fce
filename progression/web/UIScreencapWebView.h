// UIScreencapWebView: the partner's screen-record activity page (template
// "UIPrefab/UIScreencapWebView", Mask layer, no show animation). Shown, it opens the web view
// over its "WebView" rectangle; it has no close button of its own and closes when the partner
// page sends "close_webview", when the web view asks to close, or when the page fails to load
// (else the player would be held on a Mask-layer page for good).
#pragma once

#include "engine/core/Object.h"
#include "ui/UIPage.h"

namespace eng {
class GameObject;
}

class UIScreencapWebView : public UIPage {
public:
    static constexpr const char* kPageName = "UIScreencapWebView";

    UIScreencapWebView();

    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Hide() override;

    eng::Ref<eng::GameObject> webViewRect;
};
