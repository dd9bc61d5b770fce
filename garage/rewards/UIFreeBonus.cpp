// The airdrop (see UIFreeBonus.h).
#include "garage/rewards/UIFreeBonus.h"

#include "data/ConfigMgr.h"
#include "data/GameConst.h"
#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/IdleGarage.h"
#include "garage/rewards/FreeBonusDraw.h"
#include "garage/rewards/RewardRoad.h"
#include "services/AppLogEvent.h"
#include "services/StatEvent.h"
#include "ui/UIPageMgr.h"

namespace {
const AdTexts kAd{"激励视频", "奖励道具", "空投包界面", 0};

// Switches a flag on the main page: Active turns it off and Hide turns it on again, so the two
// calls have to stay paired. Without a main page nothing happens.
void Placement(bool on) {
    if (UIGameMain* main = UIGameMain::Instance()) main->IsCanRefreshCacheData = on;
}
}  // namespace

UIFreeBonus::UIFreeBonus() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UIFreeBonus";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UIFreeBonus::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    BindButton("Content/CloseBtn", [](const std::string&) { UIPageMgr::ClosePage<UIFreeBonus>(); });
    m_VideoBtn = BindButton("Content/VideoButton", [this](const std::string&) { OnVideoClick(); });
    m_DiamondBtn = BindButton("Content/DiamondButton", [this](const std::string&) { OnDiamondClick(); });
    m_Icon = FindWidget<eng::Image>("Content/Icon");
    m_Num = FindWidget<eng::Text>("Content/Icon/bg/num");
    m_Desc = FindWidget<eng::Text>("Content/DescLabel");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "FreeBonus");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/VideoButton/Text"), "mianfei");
    // Both buttons join the same guard, so a running video also disables the diamond purchase.
    reward.Add(m_VideoBtn.Get());
    reward.Add(m_DiamondBtn.Get());
}

void UIFreeBonus::Active() {
    UIPage::Active();
    Placement(false);
    // Clears the reward mark before the guard opens, so Hide shows the hint only for a reward
    // granted in this showing.
    isGetReward = false;
    reward.Open();
}

void UIFreeBonus::Refresh() {
    const std::vector<FreeBonusCfg>& rows = ConfigMgr::GetInstance().GetFreeBonusList();
    if (rows.empty()) {
        eng::Log::Warn("[UIFreeBonus] the \"FreeBonus\" table has no rows");
        row = FreeBonusCfg{};
    } else {
        // Each refresh draws anew and replaces row, the reward that Grant later gives; the icon,
        // number and text below have to come from the same draw.
        row = rows[size_t(FreeBonusDraw::Draw(rows))];
    }
    rewardID = row.id;
    if (m_Icon) m_Icon->SetSprite(row.type == 1 ? "UIAtlas/Common/money" : "UIAtlas/Common/free1");
    if (m_Num) m_Num->SetText(std::to_string(row.rate));
    GameTool::SetLocalText(m_Desc.Get(), row.desc);
    if (auto* price = FindWidget<eng::Text>("Content/DiamondButton/Text"))
        price->SetText(std::to_string(GameConst::BuyFreeFounsDiamond));
    // Applies the guard's current phase without opening it, so a refresh during a video leaves the
    // buttons off.
    reward.Show();
}

void UIFreeBonus::Hide() {
    // The guard closes first, so a video answer that comes after the page is hidden is refused and
    // grants nothing.
    reward.Close();
    UIPage::Hide();
    PlayerData& p = PlayerDataHolder::Get();
    if (p.ShowFreeBonusTime > 0) p.ShowFreeBonusTime = 0;
    // The cooldown starts on every hide, whether or not a reward was taken.
    IdleGarage::AirDropCooldown();
    Placement(true);
    // The hint uses row, so row must still hold the granted reward at this point. The mark is
    // cleared before the other page opens.
    if (isGetReward) {
        isGetReward = false;
        GarageLinks::OpenPage("UIScreenHint", row.hintImage + "," + row.hintText);
    }
}

void UIFreeBonus::Grant() {
    // Set before ClosePage, because Hide reads it to decide whether to show the hint.
    isGetReward = true;
    // A local copy keeps the reward fixed while the page closes, whatever happens to row
    // meanwhile. The grant itself comes last, once the close has been requested.
    const FreeBonusCfg granted = row;
    UIPageMgr::ClosePage<UIFreeBonus>();
    FreeBonusDraw::Grant(granted);
}

void UIFreeBonus::OnVideoClick() {
    // The result goes through OnVideoResult, which asks the guard again. Life() keeps the callback
    // from reaching a destroyed page.
    reward.AskVideo(kAd, Life(), [this](bool ok) { OnVideoResult(ok); });
}

void UIFreeBonus::OnVideoResult(bool success) {
    // False covers two cases: the video failed, or its answer came when the guard was no longer
    // waiting. Only the failure is logged.
    if (!reward.Answer(success)) {
        if (!success) eng::Log::Info("观看免费获取车视频失败");
        return;
    }
    Grant();
    // The stat depends on the show event having been sent, so outside the Chinese language setting
    // neither goes out.
    if (RewardRoad::SendShowInChina(kAd)) StatEvent::SendStat(StatEventType::free_airdrop_csj);
}

void UIFreeBonus::OnDiamondClick() {
    const int cost = GameConst::BuyFreeFounsDiamond;
    // Passing true claims the showing, so no second purchase or video can follow while the page
    // closes.
    if (!reward.Spend(cost, true)) return;
    Grant();
    StatEvent::SendStat(StatEventType::diamond_airdrop);
    // The balance is read after the spend and the grant, so the event reports what is left.
    AppLogEvent::SendCostCoins("钻石", "获取空投包奖励", cost, PlayerDataHolder::Get().iOwnDiamond);
}
