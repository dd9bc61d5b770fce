// The new car popup (see UINewCar.h).
#include "garage/main/UINewCar.h"

#include <string>

#include "data/PlayerDataHolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "services/AdsHelper.h"
#include "services/AdsManager.h"
#include "services/AppLogEvent.h"
#include "services/StatEvent.h"
#include "ui/MoneyFlyHelper.h"
#include "ui/UICurrency.h"
#include "ui/UIPageMgr.h"

namespace {
// Shows the newly unlocked car and pays diamonds for a watched video. NewCarOffer holds the
// offer's state: each tap and the video result go through it, and SetButtons then copies its
// answer to both buttons. A paid video starts the flying diamonds, and the message that ends this
// effect closes the popup, while the other two buttons close it directly through Leave.
constexpr const char* kAdType = "激励视频";
constexpr const char* kAdPosition = "解锁新车";
constexpr const char* kAdReason = "解锁新车界面";
}  // namespace

UINewCar::UINewCar() : UIPage(UIPageType::PopUp, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UINewCar";
    topmode = UITopMode::AddTop;
    alphaBackground = UIAlphaMode::DoAlpha;
}

UINewCar::~UINewCar() {
    InstanceOf<UINewCar>::Clear(this);
}

void UINewCar::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    InstanceOf<UINewCar>::Set(this);
    m_CloseBtn = BindButton("Content/CloseBtn", [this](const std::string&) { OnClickClose(); });
    m_GetButton = BindButton("Content/group_v/getButton", [this](const std::string&) { OnClickGet(); });
    m_VideoButton = BindButton("Content/group_v/videoButton", [this](const std::string&) { OnClickVideo(); });
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/group_v/getButton/Text"), "GetReward1");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/group_v/videoButton/Text"), "mianfei");
    m_TitleTxt = FindWidget<eng::Text>("Content/TitleLabel");
    GameTool::SetLocalText(m_TitleTxt.Get(), "lockedCar");
    m_operationTxt = FindWidget<eng::Text>("Content/operation");
    m_Icon = FindWidget<eng::Image>("Content/Icon");
    m_NumTxt = FindWidget<eng::Text>("Content/d_num");
    m_nameTxt = FindWidget<eng::Text>("Content/name");
}

void UINewCar::Refresh() {
    UIPage::Refresh();
    // The offer is filled first, since the amount, icon, name and description below are read from
    // it.
    offer.Show();
    diamond = offer.diamond;
    if (m_Icon) m_Icon->SetSprite("UIAtlas/Shadow/shadow_" + std::to_string(offer.top.icon));
    if (m_nameTxt) m_nameTxt->SetText(NewCarOffer::NameText(offer.top));
    if (m_NumTxt) m_NumTxt->SetText(std::to_string(diamond));
    GameTool::SetLocalText(m_operationTxt.Get(), "CarOperate", {TextValue(offer.top.desccontrol)});
    SetButtons();
}

void UINewCar::Active() {
    UIPage::Active();
    IsActived = true;
    offer.Show();
    // The subscription does not keep the page alive; the life token is tested before closing.
    m_moneyEffectDone.Set(MessageMgr::Listen(MessageKeys::MoneyEffectPlayComplete, [life = Life()] {
        if (!life.expired()) UIPageMgr::ClosePage<UINewCar>();
    }));
    SetButtons();
}

void UINewCar::Hide() {
    UIPage::Hide();
    IsActived = false;
    // The popup can be closed from inside this subscription's own handler, so the subscription is
    // dropped a frame later and not while it is running.
    m_moneyEffectDone.DropNextFrame();
}

void UINewCar::SetButtons() {
    const bool on = offer.ButtonsOn();
    if (m_GetButton) m_GetButton->SetInteractable(on);
    if (m_VideoButton) m_VideoButton->SetInteractable(on);
}

void UINewCar::OnClickVideo() {
    // A refused tap sends no ad request.
    if (!offer.TapVideo()) return;
    // The id is copied so that the callback for a sent ad needs nothing from the page, which may
    // be gone by then.
    const int reasonId = offer.topCarId;
    AppLogEvent::SendAdRequest(kAdType, kAdPosition, kAdReason, reasonId);
    auto life = Life();
    AdsHelper::Instance().ShowRewarded(
        [life, this](bool ok) {
            // The result can arrive after the page is destroyed, so the token is checked before
            // this is used.
            if (!life.expired()) OnVideoResult(ok);
        },
        [reasonId] { AppLogEvent::SendAdSend(kAdType, kAdPosition, kAdReason, reasonId); });
}

void UINewCar::OnVideoResult(bool success) {
    const int pay = offer.OnVideoResult(success);
    // The buttons are refreshed before the early return, so a failed video updates them too.
    SetButtons();
    if (pay <= 0) return;
    PlayerData& p = PlayerDataHolder::Get();
    p.AddDiamond(pay);
    if (CommonTool::CurLanguage() == LanguageType::Chinese) {
        StatEvent::SendStat(StatEventType::unlock_new_car_award_csj);
        AppLogEvent::SendAdShow(kAdType, kAdPosition, kAdReason, offer.topCarId);
        // The balance is read after AddDiamond, so it includes the payment: 100 owned and 20 paid
        // are logged as 120.
        AppLogEvent::SendGetCoins("钻石", "解锁新车视频奖励", pay, p.iOwnDiamond);
    }
    const UICurrency* bar = GetCurrency();
    // Without a currency bar the effect plays at the origin, so the popup still gets its closing
    // message.
    const glm::vec3 at = bar ? bar->CounterPosition(CurrencyType::Diamond) : glm::vec3(0.0f);
    MoneyFlyHelper::Instance().Play(at.x, at.y, CurrencyType::Diamond);
}

void UINewCar::OnClickGet() {
    if (!offer.TapGet()) return;
    SetButtons();
    Leave();
}

void UINewCar::OnClickClose() {
    Leave();
}

void UINewCar::Leave() {
    // The popup closes before any interstitial is requested. The lines after it use no member, so
    // they do not depend on the page still existing.
    UIPageMgr::ClosePage<UINewCar>();
    if (NewCarOffer::AsksInterstitial(PlayerDataHolder::Get().iMaxLockedCarId()))
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
}
