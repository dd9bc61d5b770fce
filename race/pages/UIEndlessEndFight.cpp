// The endless end page (see UIEndlessEndFight.h).
#include "race/pages/UIEndlessEndFight.h"

#include <string>

#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "garage/model/GarageLinks.h"
#include "race/car/RaceCarMgr.h"
#include "race/world/SceneObjMgr.h"
#include "services/AdsHelper.h"
#include "services/AppLogEvent.h"
#include "services/ServerMgr.h"
#include "ui/UIRoot.h"

namespace {
// Shows what an endless run earned, pays it out and returns to the main page. Refresh hands the
// collected gain, the bonus, the distance and the old best to reward, then fills the widgets from
// its answers. Each button asks reward first and calls SetButtons after a yes; the get button and
// a successful video then go through Pay, which also clears the gain kept by SceneObjMgr. Unlike
// the stage page, it closes straight after paying, without waiting for a money flight.
constexpr EndPageButtons::AdPlace kVideoPlace{EndPageButtons::kAdPosition, "无尽模式结算界面", 0};

template <class W>
void SetShown(const eng::Ref<W>& w, bool on) {
    if (!w) return;
    // The branch is chosen at compile time, so GetGameObject is never looked up on a GameObject
    // itself.
    if constexpr (std::is_same_v<W, eng::GameObject>)
        w->SetActive(on);
    else
        w->GetGameObject().SetActive(on);
}
}  // namespace

UIEndlessEndFight::UIEndlessEndFight()
    : UIPage(UIPageType::Fixed, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/EndlessEndFight";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UIEndlessEndFight::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    m_TitleText = FindWidget<eng::Text>("Content/TitleText");
    m_LengthText = FindWidget<eng::Text>("Content/LengthText");
    m_YouGetText = FindWidget<eng::Text>("Content/youGet");
    GameTool::SetLocalText(m_YouGetText.Get(), "youGet");
    m_GoldNumsText = FindWidget<eng::Text>("Content/GoldNuns");
    m_DiamondNumsText = FindWidget<eng::Text>("Content/DiamondNuns");
    m_DBFNunsText = FindWidget<eng::Text>("Content/DBFNuns");
    m_GetNewCarText = FindWidget<eng::Text>("Content/GetNewCarText");
    GameTool::SetLocalText(m_GetNewCarText.Get(), "CarLength");
    m_historyIconTrans = FindChild("Content/Image", true);
    m_GetButton = BindButton("Content/Group_V/RewardBtn", [this](const std::string&) { OnGetClick(); });
    m_RewardBtnText = FindWidget<eng::Text>("Content/Group_V/RewardBtn/Text");
    GameTool::SetLocalText(m_RewardBtnText.Get(), "GetReward");
    m_VideoButton = BindButton("Content/Group_V/DoubleBtn", [this](const std::string&) { OnVideoClick(); });
    m_DoubleBtnText = FindWidget<eng::Text>("Content/Group_V/DoubleBtn/Text");
    GameTool::SetLocalText(m_DoubleBtnText.Get(), "DoubleReward");
    m_OkButton = BindButton("Content/Group_V/OKBtn", [this](const std::string&) { OnOkClick(); });
    m_OkBtnText = FindWidget<eng::Text>("Content/Group_V/OKBtn/Text");
    GameTool::SetLocalText(m_OkBtnText.Get(), "Confirm");
    m_AssistantImageObj = FindChild("Content/assistantImage", true);
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/assistantImage/text"), "CarModelAssistant");
    // Has to come after the three BindButton calls, because Use stores the refs as they are at
    // this moment.
    buttons.Use({m_GetButton, m_VideoButton, m_OkButton});
}

void UIEndlessEndFight::Refresh() {
    PlayerData& player = PlayerDataHolder::Get();
    const float bonus = GarageLinks::GetAttBonus(kEndlessBonusType);
    const float distance = RaceCarMgr::Instance().GetRunDistance();
    // The old best goes in before a new one is stored below; the other way round, a run would be
    // compared with itself.
    reward.Show(SceneObjMgr::Instance().GetGain(), bonus, distance, player.iMaxEndlessDistance());
    SetShown(m_AssistantImageObj, reward.ShowBadge());
    // Copies for the labels only. The payout uses the amounts that reward hands out on a tap or a
    // video answer.
    coin = reward.Amounts().Coin;
    diamond = reward.Amounts().Diamond;
    adCoin = reward.Amounts().AdCoin;

    GameTool::SetDistanceText(m_LengthText.Get(), distance);
    if (reward.NewRecord()) {
        // The new best is stored before the sync, so the sync follows the updated value. The
        // unlock check gets whole units, cut off and not rounded: 1234.9 counts as 1234.
        player.SetiMaxEndlessDistance(distance);
        ServerMgr::GetInstance().SyncDistanceMax();
        GarageLinks::CheckUnlock(kDistanceCondition, int(distance));
        GameTool::SetLocalText(m_TitleText.Get(), "NewRecord");
    } else {
        GameTool::SetLocalText(m_TitleText.Get(), "finishChallenge");
    }
    // The two share one condition: a record shows the icon, any other run shows the text.
    SetShown(m_historyIconTrans, reward.NewRecord());
    SetShown(m_GetNewCarText, !reward.NewRecord());

    GameTool::SetMoneyText(m_GoldNumsText.Get(), coin, 2);
    GameTool::SetMoneyText(m_DiamondNumsText.Get(), Decimal(diamond), 2);
    if (m_DBFNunsText) m_DBFNunsText->SetText(std::to_string(adCoin));
    // Either the get and video buttons show, or only OK, so one way out is there for an empty run
    // too.
    const bool paying = reward.HasReward();
    SetShown(m_GetButton, paying);
    SetShown(m_VideoButton, paying);
    SetShown(m_OkButton, !paying);
    SetButtons();
}

void UIEndlessEndFight::Active() {
    UIPage::Active();
    // The countdown switched the event system off for the race; without this the page's buttons
    // would take no taps.
    UIRoot::EnableEventSystem(true);
    UIRoot::EnableUICamera(true);
    PlayerData& player = PlayerDataHolder::Get();
    // The ticket is used when the page shows, not when the race starts. The count stops at 0, and
    // the sync is sent even if nothing was taken off.
    if (player.iCurEndlessNum > 0) --player.iCurEndlessNum;
    ServerMgr::GetInstance().SyncDistanceRaceNum();
}

void UIEndlessEndFight::SetButtons() {
    buttons.Set(reward.ButtonsOn());
}

void UIEndlessEndFight::OnGetClick() {
    RaceGainCache pay;
    // TapGet fills pay only for an accepted tap, so a refused one leaves before anything is paid.
    if (!reward.TapGet(pay)) return;
    SetButtons();
    Pay(pay, "无尽模式结算");
    EndPageButtons::CloseToMain(kPageName);
    // Reads the local pay, not the page, which is closed by now. A run with only diamonds or cards
    // shows no interstitial.
    if (pay.Coin > Decimal(0)) AdsHelper::Instance().ShowInterstitialAd({});
}

void UIEndlessEndFight::OnVideoClick() {
    if (!reward.TapVideo()) return;
    SetButtons();
    // The callbacks hold a bare this and rely on the Life() token to be dropped once the page is
    // gone.
    EndPageButtons::AskVideo(
        Life(), kVideoPlace, [this](bool ok) { OnVideoResult(ok); }, [this] { OnVideoEnded(); });
}

void UIEndlessEndFight::OnVideoResult(bool success) {
    RaceGainCache pay;
    // Pay already holds the raised amounts when this returns true. SetButtons runs before the
    // check, so a failed video also brings the widgets in line with the guard.
    const bool paid = reward.OnVideoResult(success, pay);
    SetButtons();
    if (!paid) {
        if (!success) eng::Log::Info("播放购买无尽次数视频失败");
        return;
    }
    EndPageButtons::SendAdShow(kVideoPlace);
    Pay(pay, "无尽模式结算观看激励视频");
    EndPageButtons::CloseToMain(kPageName);
}

void UIEndlessEndFight::OnVideoEnded() {
    // The guard is updated first, because SetButtons only copies its state to the widgets.
    reward.OnVideoEnded();
    SetButtons();
}

void UIEndlessEndFight::OnOkClick() {
    if (!reward.TapOk()) return;
    SetButtons();
    EndPageButtons::CloseToMain(kPageName);
}

void UIEndlessEndFight::Pay(const RaceGainCache& pay, const char* method) {
    PlayerData& player = PlayerDataHolder::Get();
    // Zero amounts are skipped, so a payout without diamonds logs no event. Coins and cards are
    // added without one.
    if (pay.Coin > Decimal(0)) player.AddMoney(pay.Coin);
    if (pay.Diamond > 0) {
        player.AddDiamond(pay.Diamond);
        AppLogEvent::SendGetCoins("钻石", method, pay.Diamond, player.iOwnDiamond);
    }
    if (pay.AdCoin > 0) player.AddAdCoin(pay.AdCoin);
    // The gain adds up over races until it is cleared here; left in place, it would be paid again
    // on the next end page.
    SceneObjMgr::Instance().ResetGain();
}
