// The luxury box (see UIFreeBox.h).
#include "garage/rewards/UIFreeBox.h"

#include "data/ConfigMgr.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GarageLinks.h"
#include "garage/rewards/FreeBonusDraw.h"
#include "garage/rewards/RewardRoad.h"
#include "services/StatEvent.h"
#include "ui/UIPageMgr.h"

namespace {
// Offers the car reward for a rewarded video and remembers whether it was earned. OnVideoResult
// drops the cars, raises m_IsShowUIScreenHint and closes the page; Hide then reads that flag to
// decide whether the toast follows. Active clears the flag and opens the reward guard for the new
// showing. The row returned by Hint supplies both the picture and text on the page and the data
// handed to the toast.
const AdTexts kAd{"激励视频", "奖励道具", "豪华宝箱界面", 0};
}

UIFreeBox::UIFreeBox() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UIFreeBox";
    alphaBackground = UIAlphaMode::DoAlpha;
}

// Falls back in steps when the table is short: with two or more rows it returns the row at index
// 1, with one row it logs and returns row 0, and with an empty table it returns a default HintCfg,
// so callers need no check of their own.
HintCfg UIFreeBox::Hint() {
    const std::vector<HintCfg>& rows = ConfigMgr::GetInstance().GetHintList();
    if (rows.size() > size_t(kHintRow)) return rows[size_t(kHintRow)];
    eng::Log::Warn("[UIFreeBox] the \"hint\" table has no second row");
    return rows.empty() ? HintCfg{} : rows.front();
}

void UIFreeBox::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    BindButton("Content/CloseBtn", [](const std::string&) { UIPageMgr::ClosePage<UIFreeBox>(); });
    m_VideoBtn = BindButton("Content/VideoButton", [this](const std::string&) { OnVideoClick(); });
    const HintCfg hint = Hint();
    if (auto* icon = FindWidget<eng::Image>("Content/Icon1")) icon->SetSprite("UIAtlas/Common/" + hint.icon);
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/DescLabel"), hint.text);
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "treasureChest");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/VideoButton/Text"), "GetReward1");
    reward.Add(m_VideoBtn.Get());
}

void UIFreeBox::Active() {
    UIPage::Active();
    m_IsShowUIScreenHint = false;
    reward.Open();
}

// Runs for a plain close as well as after a reward, so the refresh flag goes back to true on both
// ways out.
void UIFreeBox::Hide() {
    reward.Close();
    UIPage::Hide();
    if (UIGameMain* main = UIGameMain::Instance()) main->IsCanRefreshCacheData = true;
    if (m_IsShowUIScreenHint) {
        // Cleared before the toast is opened, so one reward shows one toast even if Hide runs
        // again.
        m_IsShowUIScreenHint = false;
        const HintCfg hint = Hint();
        // UIScreenHint splits this text at the first comma, so the icon name must not contain one;
        // a comma inside the text part does no harm.
        GarageLinks::OpenPage("UIScreenHint", hint.icon + "," + hint.text);
    }
}

void UIFreeBox::OnVideoClick() {
    reward.AskVideo(kAd, Life(), [this](bool ok) { OnVideoResult(ok); });
}

void UIFreeBox::OnVideoResult(bool success) {
    // Answer can also refuse a successful video, which is why the failure line is logged only when
    // success is false.
    if (!reward.Answer(success)) {
        if (!success) eng::Log::Info("观看领取免费大宝箱奖励视频失败");
        return;
    }
    EarningsMgr::DropFreeCars(FreeBonusDraw::kFreeCars, true);
    if (RewardRoad::SendShowInChina(kAd)) StatEvent::SendStat(StatEventType::free_treasure_csj);
    // Must be set before ClosePage, because Hide reads it to open the toast.
    m_IsShowUIScreenHint = true;
    UIPageMgr::ClosePage<UIFreeBox>();
}
