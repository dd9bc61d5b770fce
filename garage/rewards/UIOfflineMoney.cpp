// The offline earnings popup (see UIOfflineMoney.h).
#include "garage/rewards/UIOfflineMoney.h"

#include <string>

#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "foundation/MessageMgr.h"
#include "garage/model/GarageLinks.h"
#include "garage/rewards/RewardRoad.h"
#include "services/AdsManager.h"
#include "services/AppLogEvent.h"
#include "services/StatEvent.h"
#include "ui/UIPageMgr.h"

namespace {
// Collects the offline coins at one of three rates. Refresh feeds the amount in the page data into
// offer, and the three buttons lead to Pay with a multiple of 1, 2 or 3. Each first has to get
// past the shared reward guard, so the ways to collect exclude one another. Pay takes the sum out
// of offer, closes the page, credits the player and starts the coin animation.
const AdTexts kAd{"激励视频", "离线奖励翻倍", "离线奖励界面", 0};
constexpr int kOfflineBonusType = 1;  // the car models' offline earnings bonus
}  // namespace

UIOfflineMoney::UIOfflineMoney() : UIPage(UIPageType::PopUp, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UIOfflineMoney";
}

void UIOfflineMoney::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    // The close button is itself the collect action, so leaving this way pays the single amount
    // instead of dropping it.
    m_CloseBtn = BindButton("ClosBtn", [this](const std::string&) { OnCollectClick(); });
    m_VideoBtn = BindButton("v_group/VideoBtn", [this](const std::string&) { OnVideoClick(); });
    m_DiamondBtn = BindButton("v_group/DiamondBtn", [this](const std::string&) { OnDiamondClick(); });
    m_NumText = FindWidget<eng::Text>("num");
    m_AssistantImage = FindChild("num/icon/assistantImage", true);
    GameTool::SetLocalText(FindWidget<eng::Text>("TitleLabel"), "OfflineBonus");
    GameTool::SetLocalText(FindWidget<eng::Text>("TitleLabel/txt"), "GetFreeCoin");
    GameTool::SetLocalText(FindWidget<eng::Text>("v_group/VideoBtn/txt1"), "BonusTwo");
    GameTool::SetLocalText(FindWidget<eng::Text>("v_group/DiamondBtn/txt1"), "BonusThree");
    GameTool::SetLocalText(FindWidget<eng::Text>("ClosBtn/txt1"), "GetReward");
    GameTool::SetLocalText(FindWidget<eng::Text>("num/icon/assistantImage/text"), "CarModelAssistant");
    // The price is read once here and kept, so the number on the button and the number
    // OnDiamondClick spends agree.
    costDiamond = OfflineMoneyOffer::ReadCostDiamond();
    if (auto* num = FindWidget<eng::Text>("v_group/DiamondBtn/num"))
        num->SetText(std::to_string(costDiamond));
    if (m_VideoBtn) m_VideoBtn->GetGameObject().SetActive(true);
    // All three buttons go under one guard, since a claim by one has to rule out the other two.
    for (eng::Button* b : {m_CloseBtn.Get(), m_VideoBtn.Get(), m_DiamondBtn.Get()}) reward.Add(b);
}

void UIOfflineMoney::Active() {
    UIPage::Active();
    // Clears what the last showing added up. This has to happen before Refresh adds the new
    // amount, or that amount would be wiped.
    offer.Reset();
    reward.Open();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void UIOfflineMoney::Refresh() {
    // A second offer while the page is up adds to the one shown.
    if (const Decimal* amount = std::any_cast<Decimal>(&m_data)) {
        offer.Add(*amount, GarageLinks::GetAttBonus(kOfflineBonusType));
        // The amount is used up once it has been added. If it stayed, a later Refresh would count
        // it again: an offer of 100 would go into the total twice.
        m_data.reset();
    }
    if (m_AssistantImage) m_AssistantImage->SetActive(offer.ShowBadge());
    GameTool::SetMoneyText(m_NumText.Get(), offer.Amount());
    if (m_VideoBtn) m_VideoBtn->GetGameObject().SetActive(true);
    reward.Show();
}

void UIOfflineMoney::Hide() {
    reward.Close();
    UIPage::Hide();
    MessageMgr::Send(MessageKeys::CloseUIOfflineMoney);
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void UIOfflineMoney::OnCollectClick() {
    // A second tap fails the claim and stops here, so the coins are not paid twice.
    if (!reward.claim.Claim()) return;
    Pay(1);
    StatEvent::SendStat(StatEventType::Offline);
}

void UIOfflineMoney::OnVideoClick() {
    reward.AskVideo(kAd, Life(), [this](bool ok) { OnVideoResult(ok); });
}

void UIOfflineMoney::OnVideoResult(bool success) {
    // A refusal can come with success set to true, so the failure is logged only for a video that
    // really failed.
    if (!reward.Answer(success)) {
        if (!success) eng::Log::Info("观看免费领取加速视频失败");
        return;
    }
    Pay(2);
    if (RewardRoad::SendShowInChina(kAd)) StatEvent::SendStat(StatEventType::offline_money_csj);
}

void UIOfflineMoney::OnDiamondClick() {
    // If the diamonds cannot be spent, the page stays open and the other ways to collect are not
    // used up by this method.
    if (!reward.Spend(costDiamond, true)) return;
    Pay(3);
    // This statistic is limited to Chinese, whereas the spending record below is sent for every
    // language.
    if (CommonTool::CurLanguage() == LanguageType::Chinese)
        StatEvent::SendStat(StatEventType::offline_three_bonus_num);
    AppLogEvent::SendCostCoins("钻石", "3倍离线奖励", costDiamond, PlayerDataHolder::Get().iOwnDiamond);
}

// The multiple is 1 for a plain collect, 2 for the video and 3 for diamonds; an offer of 100 would
// be tripled by the last.
void UIOfflineMoney::Pay(int multiple) {
    // The coins are held in a local before the page closes, so the credit below does not depend on
    // the page's state after Hide.
    const Decimal coins = offer.Pay(multiple);
    UIPageMgr::ClosePage<UIOfflineMoney>();
    PlayerDataHolder::Get().AddMoney(coins);
    RewardRoad::FlyCoins();
}
