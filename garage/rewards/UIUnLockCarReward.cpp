// The new car reward page that no feature opens (see UIUnLockCarReward.h).
#include "garage/rewards/UIUnLockCarReward.h"

#include <string>

#include "data/PlayerDataHolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "services/AdsHelper.h"
#include "services/AppLogEvent.h"
#include "services/StatEvent.h"
#include "ui/UIPageMgr.h"

namespace {
constexpr const char* kDiamond = "钻石";
}  // namespace

UIUnLockCarReward::UIUnLockCarReward()
    : UIPage(UIPageType::PopUp, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIUnLockCarReward";
}

void UIUnLockCarReward::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    m_GetBtn = BindButton("GetBtn", [this](const std::string&) { OnClickGet(); });
    m_ShareBtn = BindButton("ShareBtn", [this](const std::string&) { OnClickVideo(); });
    m_CloseBtn = BindButton("ClosBtn", [](const std::string&) { UIPageMgr::ClosePage<UIUnLockCarReward>(); });
    GameTool::SetLocalText(FindWidget<eng::Text>("GetBtn/Text"), "GetReward1");
    GameTool::SetLocalText(FindWidget<eng::Text>("ShareBtn/Text"), "mianfei");
    GameTool::SetLocalText(FindWidget<eng::Text>("TitleLabel"), "UnLockCarReward");
    m_NumText = FindWidget<eng::Text>("num");
}

void UIUnLockCarReward::Refresh() {
    UIPage::Refresh();
    // Show reads the top car and clears the paid mark, so it must run before the widgets below
    // copy the offer's fields. Each Refresh therefore starts a new show of the reward.
    offer.Show();
    if (m_NumText) m_NumText->SetText("x " + std::to_string(offer.reward));
    if (m_GetBtn) m_GetBtn->GetGameObject().SetActive(offer.getShown);
    if (m_ShareBtn) m_ShareBtn->GetGameObject().SetActive(offer.videoShown);
    // The close button follows the video button. With diamond 5 and share_diamond 0 only the get
    // button remains, and taking the reward closes the page; with diamond 0 and share_diamond 3
    // the video and close buttons are shown instead.
    if (m_CloseBtn) m_CloseBtn->GetGameObject().SetActive(offer.videoShown);
}

void UIUnLockCarReward::OnClickGet() {
    // TakeGet marks the reward as paid before anything is credited, so a second tap gets 0 and
    // stops here.
    const int pay = offer.TakeGet();
    if (pay <= 0) return;
    PlayerData& p = PlayerDataHolder::Get();
    p.AddDiamond(pay);
    // Logged after the payment, with iOwnDiamond read at that point.
    AppLogEvent::SendGetCoins(kDiamond, "解锁新车奖励", pay, p.iOwnDiamond);
    UIPageMgr::ClosePage<UIUnLockCarReward>();
}

void UIUnLockCarReward::OnClickVideo() {
    AdsHelper::Instance().ShowRewarded(Life(), [this](bool ok) { OnVideoResult(ok); });
}

void UIUnLockCarReward::OnVideoResult(bool success) {
    // A failed video, or one that answers after the get button has paid, yields 0: nothing is
    // credited and the page is not closed from here.
    const int pay = offer.OnVideoResult(success);
    if (pay <= 0) return;
    PlayerData& p = PlayerDataHolder::Get();
    p.AddDiamond(pay);
    // Only the statistics depend on the language; the diamonds are already credited. The get
    // button logs its payment in every language.
    if (CommonTool::CurLanguage() == LanguageType::Chinese) {
        StatEvent::SendStat(StatEventType::unlock_new_car_award_csj);
        AppLogEvent::SendGetCoins(kDiamond, "解锁新车视频奖励", pay, p.iOwnDiamond);
    }
    UIPageMgr::ClosePage<UIUnLockCarReward>();
}
