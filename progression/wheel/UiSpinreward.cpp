// The wheel's prize page (see UiSpinreward.h).
#include "progression/wheel/UiSpinreward.h"

#include "data/ConfigMgr.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "progression/wheel/SpinPrize.h"
#include "ui/UIPageMgr.h"

// Sets the layout path and the background fade that the base page works from.
UiSpinreward::UiSpinreward() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UiSpinreward";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UiSpinreward::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    BindButton("Content/CloseBtn", [](const std::string&) { UIPageMgr::ClosePage<UiSpinreward>(); });
    BindButton("Content/Button1", [](const std::string&) { UIPageMgr::ClosePage<UiSpinreward>(); });
    m_Num = FindWidget<eng::Text>("Content/num");
    m_Icon = FindWidget<eng::Image>("Content/icon");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "freespin_title");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/txt"), "freeSpinText1");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/Button1/txt"), "GetReward1");
}

void UiSpinreward::Refresh() {
    // The pointer form of any_cast gives null when the page data is empty or not an int, so such a
    // showing changes nothing and pays nothing.
    const int* prize = std::any_cast<int>(&m_data);
    if (!prize) return;
    const std::vector<HintCfg>& hints = ConfigMgr::GetInstance().GetHintList();
    // The lower bound is tested first, so the cast never sees a negative number. With six rows 1
    // to 6 pass, while 0 and 7 are logged and end here.
    if (*prize < 1 || size_t(*prize) > hints.size()) {
        eng::Log::Error("[UiSpinreward] prize " + std::to_string(*prize) +
                        " has no \"hint\" row; nothing paid");
        return;
    }
    const HintCfg& row = hints[size_t(*prize - 1)];
    if (m_Icon) m_Icon->SetSprite("UIAtlas/Common/" + row.icon);
    GameTool::SetLocalText(m_Num.Get(), row.text);
    // The prize is paid when the page shows it, not when a button is pressed, so both buttons only
    // need to close the page.
    SpinPrize::Pay(row);
    paidPrize = *prize;
}
