// The free-coins popup (see UIFreeMoney.h).
#include "garage/rewards/UIFreeMoney.h"

#include "data/PlayerDataHolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "garage/rewards/FreeMoneyOffer.h"
#include "garage/rewards/RewardRoad.h"
#include "services/AppLogEvent.h"
#include "ui/UIPageMgr.h"

namespace {
// Shows a sum of coins and pays it for a rewarded video. Active works out the sum from the
// player's data and keeps it in amount; OnVideoResult later pays that stored value instead of
// working it out again. Active opens the reward guard and Hide closes it, and the payout goes
// ahead only when the guard accepts the video's answer.
const AdTexts kAd{"激励视频", "免费金币", "免费金币界面", 0};
}

UIFreeMoney::UIFreeMoney() : UIPage(UIPageType::PopUp, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UIFreeMoney";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UIFreeMoney::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    BindButton("Content/CloseBtn", [](const std::string&) { UIPageMgr::ClosePage<UIFreeMoney>(); });
    m_VideoBtn = BindButton("Content/Button", [this](const std::string&) { OnVideoClick(); });
    icon = FindWidget<eng::Image>("Content/num/icon");
    num = FindWidget<eng::Text>("Content/num");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/Button/txt"), "mianfei");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "freecoins");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel/txt"), "GetFreeCoin");
    reward.Add(m_VideoBtn.Get());
}

void UIFreeMoney::Active() {
    UIPage::Active();
    if (icon) icon->SetSprite("UIAtlas/Common/jinbid");
    PlayerData& p = PlayerDataHolder::Get();
    // The daily reset has to come before Amount, which takes FreeGetCoinNum as input; the other
    // way round, the first showing of a new day would be priced with the previous day's count.
    FreeMoneyOffer::ResetOnNewDay(p, GameTool::Now().Day());
    amount = FreeMoneyOffer::Amount(FreeMoneyOffer::Base(), p.FreeGetCoinNum);
    // The label is written from the same field that is paid out, so the player receives the sum
    // that was shown.
    GameTool::SetMoneyText(num.Get(), amount);
    reward.Open();
}

void UIFreeMoney::Hide() {
    reward.Close();
    UIPage::Hide();
}

void UIFreeMoney::OnVideoClick() {
    reward.AskVideo(kAd, Life(), [this](bool ok) { OnVideoResult(ok); });
}

// A refused answer leaves the page open with nothing recorded or paid.
void UIFreeMoney::OnVideoResult(bool success) {
    if (!reward.Answer(success)) return;
    PlayerData& p = PlayerDataHolder::Get();
    // The day is read again here, since the video may have ended on a later day than the one on
    // which the page was shown. The sum is unaffected by what Taken records, because amount was
    // fixed in Active.
    FreeMoneyOffer::Taken(p, GameTool::Now().Day());
    p.AddMoney(amount);
    UIPageMgr::ClosePage<UIFreeMoney>();
    AppLogEvent::SendAdShow(kAd.type, kAd.position, kAd.reason, kAd.reasonId);
}
