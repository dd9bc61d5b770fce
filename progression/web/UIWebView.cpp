// The contest page (see UIWebView.h).
#include "progression/web/UIWebView.h"

#include <glm/glm.hpp>

#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "foundation/MessageKeys.h"
#include "foundation/MessageMgr.h"
#include "garage/main/UIGameMain.h"
#include "progression/web/ContestClose.h"
#include "services/ThirdPartNotifacation.h"
#include "services/WebActivityMgr.h"
#include "ui/MoneyFlyHelper.h"
#include "ui/UICurrency.h"
#include "ui/UIPageMgr.h"

namespace {

// Where the diamonds fly from: the main page's diamond counter (the screen's origin without it).
glm::vec3 MainPageDiamondCounter() {
    // Either the main page or its currency bar can be absent, so both are tested before the
    // counter is asked for its position.
    UIGameMain* main = UIGameMain::Instance();
    UICurrency* bar = main ? main->GetCurrency() : nullptr;
    return bar ? bar->CounterPosition(CurrencyType::Diamond) : glm::vec3(0.0f);
}

}  // namespace

UIWebView::UIWebView() : UIPage(UIPageType::Mask, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIWebView";
}

void UIWebView::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    BindButton("Content/CloseBtn", [this](const std::string&) { OnCloseBtn(); });
    const eng::Runtime* rt = eng::Runtime::Current();
    eng::Log::Info("UIWebView  Screen.width=" + std::to_string(rt ? rt->ScreenWidth() : 0) +
                   ", Screen.height=" + std::to_string(rt ? rt->ScreenHeight() : 0));
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "driftContestTitle");
    webViewRect = FindChild("Content/WebView", true);
}

void UIWebView::Active() {
    UIPage::Active();
    WebActivityMgr& web = WebActivityMgr::GetInstance();
    // The URL is built again at each showing, so its token carries the chip balance and join count
    // of that moment and not those from loading.
    const PlayerData& p = PlayerDataHolder::Get();
    web.OpenContestView(web.BuildActivityUrl(p.iAdCoin, p.join_count), webViewRect.Get(),
                        [this](int join, int chip, int diamond) { OnWebClosed(join, chip, diamond); });
}

void UIWebView::Hide() {
    // The page is hidden before the view closes, so the ClosePage inside OnWebClosed meets a page
    // that is already hidden.
    UIPage::Hide();
    // Closed from outside (a scene change): the view goes with the page, and what the partner
    // reported is still granted once.
    WebActivityMgr::GetInstance().CloseWebView();
}

void UIWebView::OnCloseBtn() {
    WebActivityMgr::GetInstance().CloseWebView();  // runs OnWebClosed while the view was open
    // Needed when no view was open: OnWebClosed did not run then, and the page would stay up.
    // After a normal close the page is already gone here.
    UIPageMgr::ClosePage<UIWebView>();
}

void UIWebView::OnWebClosed(int join, int chip, int diamond) {
    // On a page still shown this leads to Hide and to CloseWebView a second time, so the grant
    // below relies on the view running its callback just once.
    UIPageMgr::ClosePage<UIWebView>();
    PlayerData& p = PlayerDataHolder::Get();
    WebActivityMgr& web = WebActivityMgr::GetInstance();
    // With join 2, chip 30 and diamond 0 the chips and joins are booked but the result is 0, so
    // nothing flies.
    if (ContestClose::Apply(p, web.join_state, join, chip, diamond) > 0) {
        const glm::vec3 at = MainPageDiamondCounter();
        MoneyFlyHelper::Instance().Play(at.x, at.y, CurrencyType::Diamond);
    }
    // Saved after Apply and before the message and the server report, so neither goes out ahead of
    // the stored counts.
    p.Save();
    MessageMgr::Send(MessageKeys::RefreshJoinState);
    // Sends the values as Apply left them; after a close with all counts at zero they go out
    // unchanged.
    ThirdPartNotifacation::SendChipNum(p.join_count, web.join_state);
}
