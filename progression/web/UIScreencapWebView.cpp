// The screen-record activity page (see UIScreencapWebView.h).
#include "progression/web/UIScreencapWebView.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "platform/WebView.h"
#include "services/WebActivityMgr.h"
#include "ui/UIPageMgr.h"

namespace {

void ClosePage() {
    UIPageMgr::ClosePage<UIScreencapWebView>();
    eng::Log::Info("关闭录屏网页界面");
}

}  // namespace

UIScreencapWebView::UIScreencapWebView()
    : UIPage(UIPageType::Mask, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIScreencapWebView";
}

void UIScreencapWebView::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    webViewRect = FindChild("WebView", true);
}

void UIScreencapWebView::Active() {
    UIPage::Active();
    WebActivityMgr& web = WebActivityMgr::GetInstance();
    const std::string url = web.BuildScreencapUrl();
    eng::Log::Info("url=" + plat::RedactedUrl(url));
    // A page that cannot load closes the view, which runs the close callback: the page goes.
    if (!web.OpenWebView(url, webViewRect.Get(), ClosePage,
                         [] { WebActivityMgr::GetInstance().CloseWebView(); }))
        ClosePage();
}

void UIScreencapWebView::Hide() {
    UIPage::Hide();
    // Closed from outside (a scene change): the view goes with the page; its callback finds the
    // page already hidden.
    WebActivityMgr::GetInstance().CloseWebView();
}
