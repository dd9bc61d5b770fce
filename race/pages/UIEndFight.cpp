// The stage end page (see UIEndFight.h).
#include "race/pages/UIEndFight.h"

#include "data/ConfKey.h"
#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/MessageKeys.h"
#include "foundation/TimerMgr.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/GarageLinks.h"
#include "race/modes/RaceMgr.h"
#include "race/pages/EndPageButtons.h"
#include "race/world/CameraMgr.h"
#include "services/AdsHelper.h"
#include "services/AdsManager.h"
#include "services/AppLogEvent.h"
#include "services/ServerMgr.h"
#include "services/StatEvent.h"
#include "ui/MoneyFlyHelper.h"
#include "ui/UICurrency.h"
#include "ui/UIPageMgr.h"
#include "ui/UIRoot.h"

namespace {
// Shows the outcome of a stage race, pays its diamonds and leads back to the main page. Refresh
// loads the outcome into reward; each tap then asks reward first, stops on a refusal, and
// otherwise calls SetButtons so the widgets match the guard. A payout goes through PayDiamonds,
// and the message sent when the diamond flight completes, which Active listens for, calls
// BackToMain. After a loss there is no flight, so the reward button calls BackToMain itself.
constexpr const char* kAdReason = "普通模式结算界面";
constexpr const char* kDiamond = "钻石";

// The video's place in the ad events: the stage before the advance.
EndPageButtons::AdPlace VideoPlace() {
    // The video is offered only after a win, when Refresh has already moved the race's level on:
    // after stage 7 the level reads 8, and the event names 7.
    const int level = RaceMgr::Inst() ? RaceMgr::Inst()->GetMapLevel() : PlayerDataHolder::Get().IMapLevel();
    return {EndPageButtons::kAdPosition, kAdReason, level - 1};
}

void SetShown(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
// For widget refs. Refresh passes GameObject refs with Get(), which picks the pointer overload
// above.
template <class W>
void SetShown(const eng::Ref<W>& w, bool on) {
    if (w) w->GetGameObject().SetActive(on);
}
}  // namespace

UIEndFight::UIEndFight() : UIPage(UIPageType::Fixed, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/EndFight";
    topmode = UITopMode::AddTop;
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UIEndFight::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    m_TitleText = FindWidget<eng::Text>("Content/TitleText");
    m_LevelText = FindWidget<eng::Text>("Content/LevelText");
    m_RewardImg = FindChild("Content/DiamondGroup", true);
    m_MoneyText = FindWidget<eng::Text>("Content/DiamondGroup/MoneyText");
    m_BackBtn = BindButton("Content/Group_V/RewardBtn", [this](const std::string&) { OnRewardClick(); });
    m_RewardText = FindWidget<eng::Text>("Content/Group_V/RewardBtn/Text");
    m_VideoBtn = BindButton("Content/Group_V/DoubleBtn", [this](const std::string&) { OnVideoClick(); });
    m_DoubleText = FindWidget<eng::Text>("Content/Group_V/DoubleBtn/Text");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/Desc"), "CarGood");
    m_AssistantImageObj = FindChild("Content/assistantImage", true);
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/assistantImage/text"), "CarModelAssistant");
    // Use takes the refs by value, so it has to follow both BindButton calls; earlier it would
    // store null refs, which Set skips.
    buttons.Use({m_BackBtn, m_VideoBtn});
}

bool UIEndFight::Won() const {
    // The pointer form of any_cast gives null when the page data is empty or not a bool, so such
    // an opening counts as a loss instead of throwing.
    const bool* won = std::any_cast<bool>(&m_data);
    return won && *won;
}

void UIEndFight::Refresh() {
    RaceMgr* race = RaceMgr::Inst();
    // Read before the advance below, so the label names the stage just raced: a win on 7 shows 7
    // and sets 8.
    const int level = race ? race->GetMapLevel() : PlayerDataHolder::Get().IMapLevel();
    GameTool::SetLocalText(m_LevelText.Get(), "Level", {TextValue(level)});
    const bool won = Won();
    const int diamonds = race ? race->GetLevelDiamondsReward() : 0;
    reward.Show(won, diamonds, won ? GarageLinks::GetAttBonus(kStageBonusType) : 0.0f);
    curMoney = reward.Reward();
    // A loss hides these, so they are shown again first in case the same page object is refreshed
    // for a win later.
    SetShown(m_MoneyText, true);
    SetShown(m_RewardImg.Get(), true);
    SetShown(m_BackBtn, true);
    SetShown(m_AssistantImageObj.Get(), false);
    if (!won) {
        GameTool::SetLocalText(m_RewardText.Get(), "BackMainUI");
        SetShown(m_MoneyText, false);
        SetShown(m_RewardImg.Get(), false);
        SetShown(m_VideoBtn, false);
        GameTool::SetLocalText(m_TitleText.Get(), "ChallengeFail");
        SetButtons();
        return;
    }
    SetShown(m_AssistantImageObj.Get(), reward.ShowBadge());
    GameTool::SetLocalText(m_TitleText.Get(), "ChallengeSucceed");
    GameTool::SetLocalText(m_RewardText.Get(), "GetReward");
    SetShown(m_VideoBtn, true);
    // The level is set before SyncMapLevel so that the sync follows the new value. Without a race
    // manager the level stays as it is and the reward is 0 diamonds.
    if (race) race->SetMapLevel(level + 1);
    ServerMgr::GetInstance().SyncMapLevel();
    GameTool::SetLocalText(m_DoubleText.Get(), "threeReceive");
    GameTool::SetMoneyText(m_MoneyText.Get(), curMoney, 2, "x ", false);
    SetButtons();
}

void UIEndFight::Active() {
    UIPage::Active();
    if (Won()) {
        // Held false while a won page is open; Hide sets it back to true, whatever the outcome
        // was.
        if (UIGameMain* main = UIGameMain::Instance()) main->IsCanRefreshCacheData = false;
    } else {
        // The countdown switched the event system off for the race. A loss needs it on again for
        // the back button to take taps.
        UIRoot::EnableEventSystem(true);
        UIRoot::EnableUICamera(true);
    }
    // The subscription lives in m_moneyEffectDone and Hide resets it, so a flight that ends after
    // the page is hidden doesn't send the player to the main page again.
    m_moneyEffectDone = MessageMgr::Listen(MessageKeys::MoneyEffectPlayComplete, [life = Life(), this] {
        if (!life.expired()) BackToMain();
    });
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void UIEndFight::Hide() {
    if (UIGameMain* main = UIGameMain::Instance()) main->IsCanRefreshCacheData = true;
    m_moneyEffectDone.Reset();
    UIPage::Hide();
}

void UIEndFight::SetButtons() {
    buttons.Set(reward.ButtonsOn());
}

void UIEndFight::OnRewardClick() {
    std::int32_t pay = 0;
    // A refused tap changes nothing: no payout, no camera change and no ad.
    if (!reward.TapReward(pay)) return;
    SetButtons();
    if (CameraMgr* camera = CameraMgr::Inst()) camera->ChangeUIState();
    if (reward.Won())
        PayDiamonds(pay, "普通模式结算");
    else
        BackToMain();
    // Level 5 and below show no interstitial here; 6 is the first that does.
    if (PlayerDataHolder::Get().IMapLevel() > 5) AdsHelper::Instance().ShowInterstitialAd({});
}

void UIEndFight::OnVideoClick() {
    if (!reward.TapVideo()) return;
    SetButtons();
    // The callbacks hold a bare this. The Life() token is what stops them from running once the
    // page is gone.
    EndPageButtons::AskVideo(
        Life(), VideoPlace(), [this](bool ok) { OnVideoResult(ok); }, [this] { OnVideoEnded(); });
}

void UIEndFight::OnVideoResult(bool success) {
    std::int32_t pay = 0;
    // The multiple comes from the config at the time of the answer, and pay is used only when this
    // returns true. SetButtons follows in both cases, because the answer can change the guard.
    const bool paid = reward.OnVideoResult(success, ConfKey::GetInt(ConfKey::end_video_num), pay);
    SetButtons();
    if (!paid) {
        if (!success) eng::Log::Info("观看领取双倍奖励视频失败");
        return;
    }
    if (CommonTool::CurLanguage() == LanguageType::Chinese) {
        StatEvent::SendWatchVideoWinCsj();
        EndPageButtons::SendAdShow(VideoPlace());
    }
    PayDiamonds(pay, "普通模式结算视频翻倍");
}

void UIEndFight::OnVideoEnded() {
    reward.OnVideoEnded();
    SetButtons();
}

void UIEndFight::PayDiamonds(std::int32_t amount, const char* method) {
    PlayerData& player = PlayerDataHolder::Get();
    player.AddDiamond(amount);
    // Sent after AddDiamond, so the event carries the balance with the payout in it.
    AppLogEvent::SendGetCoins(kDiamond, method, amount, player.iOwnDiamond);
    // Without a currency bar or its icon the flight still plays, at the origin. It can't be
    // skipped, since its end is what closes a won page.
    glm::vec3 at{0.0f};
    if (UICurrency* bar = GetCurrency())
        if (bar->DiamondIconTrans) at = bar->DiamondIconTrans->GetTransform().Position();
    MoneyFlyHelper::Instance().Play(at.x, at.y, CurrencyType::Diamond);
}

void UIEndFight::BackToMain() {
    // The main page opens first and this one closes 0.2 s later, so there is no moment with
    // neither on screen. The timer's callback captures nothing and closes by type, so it needs no
    // life token.
    UIPageMgr::ShowPage<UIGameMain>();
    if (TimerMgr* timers = TimerMgr::Instance())
        timers->AddTimer(kBackKey, kCloseDelay, [] { UIPageMgr::ClosePage<UIEndFight>(); });
}
