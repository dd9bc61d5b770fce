// The rating prompt (see UIApprais.h).
#include "progression/settings/UIApprais.h"

#include "data/ConfKey.h"
#include "data/PlayerDataHolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "services/AppLogEvent.h"
#include "ui/UIPageMgr.h"

UIApprais::UIApprais() : UIPage(UIPageType::Fixed, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIApprais";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UIApprais::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    mainCanvas = eng::Ref<eng::GameObject>(FindChild("Content/main", true));
    secondCanvas = eng::Ref<eng::GameObject>(FindChild("Content/yes", true));
    rewardDiamondText = eng::Ref<eng::Text>(FindWidget<eng::Text>("Content/yes/icon/num"));
    // Yes only swaps the panels; the page stays open and isReceive is still false, so nothing is
    // granted yet.
    yesBtnForMain = eng::Ref<eng::Button>(BindButton("Content/main/yesBtn", [this](const std::string&) {
        if (mainCanvas) mainCanvas->SetActive(false);
        if (secondCanvas) secondCanvas->SetActive(true);
    }));
    noBtnForMain = eng::Ref<eng::Button>(
        BindButton("Content/main/noBtn", [](const std::string&) { UIPageMgr::ClosePage<UIApprais>(); }));
    // The flag must be set before ClosePage, because Hide reads it to decide on the grant.
    yesBtnForSecond = eng::Ref<eng::Button>(BindButton("Content/yes/yesBtn", [this](const std::string&) {
        isReceive = true;
        UIPageMgr::ClosePage<UIApprais>();
    }));
    // Closing counts as a claim only once the reward panel is up: from the question panel the flag
    // becomes false and Hide grants nothing.
    closeBtn = eng::Ref<eng::Button>(BindButton("Content/CloseBtn", [this](const std::string&) {
        isReceive = secondCanvas && secondCanvas->ActiveSelf();
        UIPageMgr::ClosePage<UIApprais>();
    }));
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "playerFeedBack");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel/txt"), "playerfeel");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/main/yesBtn/txt1"), "playerYes");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/main/noBtn/txt1"), "playerAgain");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/yes/yesBtn/txt1"), "playerNow");
    // Replaces the default of 100. Refresh prints this number and Hide grants it, so the shown and
    // granted amounts agree.
    rewardDiamond = ConfKey::GetInt(ConfKey::RewardDiamonds);
}

void UIApprais::Refresh() {
    // A show starts with nothing to grant: only this show's reward panel may set it.
    isReceive = false;
    if (rewardDiamondText) rewardDiamondText->SetText(std::to_string(rewardDiamond));
    if (mainCanvas) mainCanvas->SetActive(true);
    if (secondCanvas) secondCanvas->SetActive(false);
}

// The grant hangs on the page hiding, so the two buttons that can claim share this one path. With
// isReceive false the page just hides and the player data stays untouched.
void UIApprais::Hide() {
    UIPage::Hide();
    if (!isReceive) return;
    isReceive = false;  // granted once
    PlayerData& p = PlayerDataHolder::Get();
    p.isAppraise = true;
    p.AddDiamond(rewardDiamond);
    // Logged after AddDiamond, so that the balance sent is read once the reward has been applied.
    AppLogEvent::SendGetCoins("钻石", "苹果商店评星", rewardDiamond, p.iOwnDiamond);
}
