// The seven-day sign-in page (see UISignIn.h).
#include "progression/signin/UISignIn.h"

#include "data/ConfigMgr.h"
#include "data/GameConst.h"
#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/GaragePages.h"
#include "garage/rewards/RewardRoad.h"
#include "services/AdsManager.h"
#include "services/AppLogEvent.h"
#include "services/LogSafeText.h"
#include "services/ServerMgr.h"
#include "services/SignInState.h"
#include "services/StatEvent.h"
#include "services/ThirdPartNotifacation.h"
#include "ui/MoneyFlyHelper.h"
#include "ui/TipsMgr.h"
#include "ui/UICurrency.h"
#include "ui/UIPageMgr.h"

namespace {

// These four values go both to the rewarded video call and to the ad report in Grant, so the two
// name the same ad.
const AdTexts kAd{"激励视频", "签到翻倍", "签到界面", 0};
constexpr int kCells = 7;

}  // namespace

void UISignIn::Wire() {
    GaragePages::Register<UISignIn>();
}

UISignIn::UISignIn() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UISignIn";
    topmode = UITopMode::AddTop;
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UISignIn::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    CloseBtn = BindButton("Content/CloseBtn", [](const std::string&) { UIPageMgr::ClosePage<UISignIn>(); });
    signInButton = BindButton("Content/signInButton", [this](const std::string&) { OnSignInClick(); });
    doubleButton = BindButton("Content/doubleButton", [this](const std::string&) { OnDoubleClick(); });
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "loginSignIn");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/signInButton/txt"), "Login");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/doubleButton/txt"), "DoubleReward");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/received1"), "SignDesc1");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/received2"), "SignDesc2");
    m_ReceivedText = eng::Ref<eng::GameObject>(FindChild("Content/received1", true));
    m_ReceivedText1 = eng::Ref<eng::GameObject>(FindChild("Content/received2", true));
    ShowSignButtons(!SignInState::Instance().IsSignIn);

    datas = ConfigMgr::GetInstance().GetDaysLoginList();
    if (datas.empty()) eng::Log::Error("sign-in: the table \"daysLogin\" has no rows; no day can be signed");
    // Children are numbered from 1 and rows from 0, so "Item3" takes datas[2]. A missing child is
    // skipped; a day beyond the table binds null, so a table of five rows leaves cells 6 and 7
    // hidden.
    for (int i = 1; i <= kCells; ++i) {
        eng::GameObject* cell = FindChild("Content/panel/Item" + std::to_string(i), true);
        if (!cell) continue;
        SignInItem* item = cell->AddComponent<SignInItem>();
        item->Bind(std::size_t(i - 1) < datas.size() ? &datas[std::size_t(i - 1)] : nullptr);
        items.emplace_back(item);
    }
    // The message swaps just the buttons and the received texts; the offered row and the cell
    // marks are worked out in RefreshState. The life test keeps the callback from touching a
    // destroyed page.
    m_signState = MessageMgr::Listen(MessageKeys::RefreshSignState, [this, life = Life()] {
        if (!life.expired()) ShowSignButtons(!SignInState::Instance().IsSignIn);
    });
}

void UISignIn::Active() {
    UIPage::Active();
    // Grant turns the close button off and waits for the money effect's message, so a new show
    // turns it on again rather than relying on an earlier effect.
    if (CloseBtn) CloseBtn->SetInteractable(true);
    RefreshState();
    // Closing the page does not end a pending sign. If its video or reply is still out at the next
    // show, both buttons stay off until the answer clears isPending.
    SetSignButtonsClickable(!isPending);
    m_moneyEffectDone.Set(MessageMgr::Listen(MessageKeys::MoneyEffectPlayComplete, [this, life = Life()] {
        if (!life.expired() && CloseBtn) CloseBtn->SetInteractable(true);
    }));
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void UISignIn::Hide() {
    UIPage::Hide();
    m_moneyEffectDone.DropNextFrame();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void UISignIn::ShowSignButtons(bool signButtons) {
    if (signInButton) signInButton->GetGameObject().SetActive(signButtons);
    if (doubleButton) doubleButton->GetGameObject().SetActive(signButtons);
    if (m_ReceivedText) m_ReceivedText->SetActive(!signButtons);
    if (m_ReceivedText1) m_ReceivedText1->SetActive(!signButtons);
}

void UISignIn::SetSignButtonsClickable(bool on) {
    if (signInButton) signInButton->SetInteractable(on);
    if (doubleButton) doubleButton->SetInteractable(on);
}

void UISignIn::RefreshState() {
    const bool isSignIn = SignInState::Instance().IsSignIn;
    PlayerData& p = PlayerDataHolder::Get();
    // Refresh can rewrite p.signInDays through its reference, so the marks below read the count
    // after this call. Unsigned with count 3, datas[3] (day 4) is offered, cells 1 to 3 are signed
    // and cell 4 is current; once signed, the count is 4 and no cell is current.
    const SignInView view = SignInCycle::Refresh(p.signInDays, isSignIn, datas.size());
    canSignIn = view.canSignIn;
    // Cleared first so that a table without rows leaves no offered row, which CanAsk then refuses.
    curDayData.reset();
    if (view.curIndex) curDayData = datas[*view.curIndex];
    ShowSignButtons(canSignIn);
    if (m_ReceivedText) m_ReceivedText->SetActive(isSignIn);
    for (const eng::Ref<SignInItem>& item : items)
        if (item)
            item->SetMarks(SignInCycle::CellSigned(p.signInDays, item->day),
                           SignInCycle::CellCurrent(view, p.signInDays, item->day));
}

// A tap while a sign is pending or already made is dropped silently. The network test comes before
// the login test, so an offline player gets the network tip. The row test is what lets Grant
// dereference curDayData.
bool UISignIn::CanAsk() const {
    if (isPending || !canSignIn) return false;
    if (!GameConst::IsNetworkReachable()) {
        TipsMgr::Instance().ShowTips("NotNetwork");
        return false;
    }
    if (!ServerMgr::GetInstance().LoginData) {
        TipsMgr::Instance().ShowTips("SignInDefeated");
        return false;
    }
    if (!curDayData) {
        eng::Log::Error("sign-in refused: the table \"daysLogin\" has no rows");
        return false;
    }
    return true;
}

void UISignIn::OnSignInClick() {
    if (!CanAsk()) return;
    isDoubleReward = false;
    isPending = true;
    SetSignButtonsClickable(false);
    SendSign();
}

void UISignIn::OnDoubleClick() {
    if (!CanAsk()) return;
    // The choice is kept in a field because the payment comes later, when Grant runs on the
    // server's reply.
    isDoubleReward = true;
    isPending = true;
    SetSignButtonsClickable(false);
    // Set before the video starts, since both callbacks ignore anything that arrives in another
    // waiting state.
    m_waiting = Waiting::Video;
    RewardRoad::Video(
        kAd, Life(), [this](bool ok) { OnVideoResult(ok); }, [this] { OnVideoEnded(); });
}

void UISignIn::OnVideoResult(bool success) {
    if (m_waiting != Waiting::Video) return;
    if (success) {
        SendSign();
        return;
    }
    // Not shown (no network: the ad road said so): everything as before.
    m_waiting = Waiting::Nothing;
    isPending = false;
    SetSignButtonsClickable(true);
    if (CloseBtn) CloseBtn->SetInteractable(true);
}

// If Waiting::Video is still set, the video ended without a result and the sign is given up with
// the tip. After a success SendSign has moved on to Reply, and after a failure the state is
// Nothing, so this call then does nothing.
void UISignIn::OnVideoEnded() {
    if (m_waiting == Waiting::Video) GiveButtonsBack(true);
}

void UISignIn::SendSign() {
    // Set before the request goes out, so an answer that arrives during the call is accepted.
    m_waiting = Waiting::Reply;
    std::weak_ptr<char> life = Life();
    ThirdPartNotifacation::ReportTurnSign(
        true,
        [this, life](const std::string& reply) {
            if (!life.expired()) OnSignReply(reply);
        },
        [this, life](const std::string& error) {
            if (!life.expired()) OnSignError(error);
        });
}

void UISignIn::OnSignReply(const std::string& reply) {
    // One answer per request gets through: Grant and GiveButtonsBack both reset m_waiting, so a
    // repeated reply cannot pay a second time.
    if (m_waiting != Waiting::Reply) return;
    if (reply.find("success") != std::string::npos) {
        Grant();
        return;
    }
    eng::Log::Warn("sign-in: the server did not sign: " + LogSafeJson(reply));
    GiveButtonsBack(true);
}

void UISignIn::OnSignError(const std::string& error) {
    if (m_waiting != Waiting::Reply) return;
    eng::Log::Warn("sign-in: the request failed: " + error);
    GiveButtonsBack(true);
}

void UISignIn::GiveButtonsBack(bool tip) {
    m_waiting = Waiting::Nothing;
    isPending = false;
    SetSignButtonsClickable(true);
    if (CloseBtn) CloseBtn->SetInteractable(true);
    if (tip) TipsMgr::Instance().ShowTips("SignInDefeated");
}

void UISignIn::Grant() {
    m_waiting = Waiting::Nothing;
    isPending = false;
    if (CloseBtn) CloseBtn->SetInteractable(false);
    // Today's row, taken before the day count moves the offer on to the next day.
    const DaysLoginCfg row = *curDayData;
    const int amount = SignInCycle::Amount(row, isDoubleReward);
    if (isDoubleReward && CommonTool::CurLanguage() == LanguageType::Chinese) {
        StatEvent::SendStat(StatEventType::sign_video_csj);
        AppLogEvent::SendAdShow(kAd.type, kAd.position, kAd.reason, kAd.reasonId);
    }
    AppLogEvent::SendActivity("签到奖励", isDoubleReward ? "钻石翻倍奖励" : "钻石奖励",
                              "第" + std::to_string(row.day) + "天签到");
    // The flag goes up before RefreshState runs. On the seventh sign the count goes from 6 to 7,
    // and with the flag still false the refresh would take that as a new cycle and set it to 0.
    SignInState::Instance().IsSignIn = true;

    PlayerData& p = PlayerDataHolder::Get();
    p.signInDays += 1;
    p.signInTime = GameTool::Now();
    MessageMgr::Send(MessageKeys::RefreshLoginRedPoint);
    RefreshState();
    GarageLinks::CheckUnlock("SignInDays", p.signInDays);

    const bool coins = SignInCycle::PaysCoins(row);
    const UICurrency* bar = GetCurrency();
    const glm::vec3 at =
        bar ? bar->CounterPosition(coins ? CurrencyType::Money : CurrencyType::Diamond) : glm::vec3(0.0f);
    // A reply that comes back after the page closed pays without a flight to a hidden bar.
    const bool fly = IsShowing();
    if (coins) {
        p.AddMoney(Decimal(amount));
        if (fly) MoneyFlyHelper::Instance().Play(at.x, at.y, CurrencyType::Money);
    } else {
        if (fly) MoneyFlyHelper::Instance().Play(at.x, at.y, CurrencyType::Diamond);
        p.AddDiamond(amount);
        AppLogEvent::SendGetCoins("钻石", "签到翻倍奖励", amount, p.iOwnDiamond);
    }
    // No flight means no completion message to wait for, so the close button comes back here.
    if (!fly && CloseBtn) CloseBtn->SetInteractable(true);
    // Saved last, so this one save covers the day count, the sign time and the payment.
    p.Save();
}
