// The match end page (see UIMacthEndFight.h).
#include "race/pages/UIMacthEndFight.h"

#include <string>

#include "data/ConfKey.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GarageLinks.h"
#include "race/modes/RaceMgr.h"
#include "race/pages/EndPageButtons.h"
#include "race/world/CameraMgr.h"
#include "services/AdsHelper.h"
#include "services/AdsManager.h"
#include "services/StatEvent.h"
#include "ui/UIPageMgr.h"
#include "ui/UIRoot.h"

namespace {
// Shows the result of a match and pays its reward. The page's data decides between win and loss in
// Refresh, which fills the widgets and loads the outcome into the reward guard. Both buttons then
// go through that guard: a tap it refuses does nothing, and after each accepted step SetButtons
// copies its state onto the buttons. The reward tap pays at once, while the video tap waits for a
// result callback; both end in BackToMain.
constexpr const char* kAdReason = "对战模式结算界面";

// Takes references to game objects as well as to widgets. The branch is chosen at compile time, so
// the GetGameObject call is not compiled for a plain game object. An empty reference is skipped.
template <class W>
void SetShown(const eng::Ref<W>& w, bool on) {
    if (!w) return;
    if constexpr (std::is_same_v<W, eng::GameObject>)
        w->SetActive(on);
    else
        w->GetGameObject().SetActive(on);
}

// Falls back to the stored player data when no race manager exists, so the page can still name a
// level.
int MatchLevel() {
    const RaceMgr* race = RaceMgr::Inst();
    return race ? race->GetMapLevel() : PlayerDataHolder::Get().IMatchMapLevel();
}

// The video's place in the ad events: the match before the advance.
EndPageButtons::AdPlace VideoPlace() {
    // The video is offered only after a win, when Refresh has already moved the level on: a match
    // won at level 4 reads 5 here and is reported as 4.
    return {EndPageButtons::kAdPosition, kAdReason, MatchLevel() - 1};
}
}  // namespace

UIMacthEndFight::UIMacthEndFight() : UIPage(UIPageType::Fixed, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/MacthEndFight";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UIMacthEndFight::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    m_TitleText = FindWidget<eng::Text>("Content/TitleText");
    m_LevelText = FindWidget<eng::Text>("Content/LevelText");
    m_CarGroupTrans = FindChild("Content/CarGroup", true);
    m_CarImage = FindWidget<eng::Image>("Content/CarGroup/CarImage");
    m_CarNumText = FindWidget<eng::Text>("Content/CarGroup/Num");
    m_CarLevelText = FindWidget<eng::Text>("Content/CarGroup/Lv");
    m_CarNameText = FindWidget<eng::Text>("Content/CarGroup/Name");
    m_RankText = FindWidget<eng::Text>("Content/CarGroup/Rank");
    m_DescText = FindWidget<eng::Text>("Content/Desc");
    GameTool::SetLocalText(m_DescText.Get(), "CarGood");
    m_RewardBtn = BindButton("Content/Group_V/RewardBtn", [this](const std::string&) { OnRewardClick(); });
    m_RewardText = FindWidget<eng::Text>("Content/Group_V/RewardBtn/Text");
    m_DoubleBtn = BindButton("Content/Group_V/DoubleBtn", [this](const std::string&) { OnVideoClick(); });
    m_DoubleText = FindWidget<eng::Text>("Content/Group_V/DoubleBtn/Text");
    m_AssistantImageObj = FindChild("Content/assistantImage", true);
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/assistantImage/text"), "CarModelAssistant");
    // Both buttons are handed over after they are bound, so that SetButtons can switch them
    // together.
    buttons.Use({m_RewardBtn, m_DoubleBtn});
}

// The pointer form of any_cast gives null instead of throwing when the data is empty or not a
// bool, so a page opened without a result counts as lost.
bool UIMacthEndFight::Won() const {
    const bool* won = std::any_cast<bool>(&m_data);
    return won && *won;
}

void UIMacthEndFight::Refresh() {
    const int level = MatchLevel();
    GameTool::SetLocalText(m_LevelText.Get(), "Level", {TextValue(level)});
    SetShown(m_AssistantImageObj, false);
    const bool won = Won();
    if (!won) {
        // The guard is reset on a loss too, since the reward button still has to accept one tap to
        // lead back to the main page.
        reward.Show(false, 0, 0);
        m_CarNum = 0;
        SetShown(m_LevelText, true);
        SetShown(m_DescText, true);
        SetShown(m_CarGroupTrans, false);
        GameTool::SetLocalText(m_RewardText.Get(), "BackMainUI");
        GameTool::SetLocalText(m_TitleText.Get(), "matchFail");
        SetShown(m_DoubleBtn, false);
        SetButtons();
        return;
    }
    const float bonus = GarageLinks::GetAttBonus(kMatchBonusType);
    SetShown(m_AssistantImageObj, bonus > 0);
    SetShown(m_LevelText, false);
    SetShown(m_DescText, false);
    SetShown(m_CarGroupTrans, true);
    GameTool::SetLocalText(m_RewardText.Get(), "GetReward");
    // Each call with a win moves the level on by one. The local level keeps the old value, but
    // every later MatchLevel call on this page sees the new one.
    if (RaceMgr* race = RaceMgr::Inst()) race->SetMapLevel(level + 1);
    GameTool::SetLocalText(m_TitleText.Get(), "matchWin");
    SetShown(m_DoubleBtn, true);
    GameTool::SetLocalText(m_DoubleText.Get(), "fourfoldGet");
    const MatchEndReward::Reward r = MatchEndReward::ForTopCar(bonus);
    m_CarNum = r.count;
    // Must come before SetButtons, which reads the guard's state, and before a tap, which takes
    // its box count from the guard.
    reward.Show(true, r.count, 0);
    ShowCar(r);
    SetButtons();
}

void UIMacthEndFight::ShowCar(const MatchEndReward::Reward& r) {
    if (m_CarImage) {
        // Car ids start at 1, so a lower id means there is no car to show: the image is hidden and
        // the name below becomes empty.
        m_CarImage->GetGameObject().SetActive(r.carId >= 1);
        if (r.carId >= 1) m_CarImage->SetSprite("UIAtlas/Cars/" + std::to_string(r.car.icon));
    }
    GameTool::SetLocalText(m_CarNameText.Get(), r.carId >= 1 ? r.car.name : std::string());
    GameTool::SetLocalText(m_CarLevelText.Get(), "CarLv", {TextValue(r.carId)});
    GameTool::SetLocalText(m_RankText.Get(), "rankNums", {TextValue(1)});
    if (m_CarNumText) m_CarNumText->SetText("x " + std::to_string(r.count));
}

void UIMacthEndFight::Active() {
    UIPage::Active();
    if (Won()) {
        // Held off while a won page is up; Hide turns it on again whatever the result was.
        if (UIGameMain* main = UIGameMain::Instance()) main->IsCanRefreshCacheData = false;
    } else {
        UIRoot::EnableEventSystem(true);
        UIRoot::EnableUICamera(true);
    }
    SetButtons();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void UIMacthEndFight::Hide() {
    if (UIGameMain* main = UIGameMain::Instance()) main->IsCanRefreshCacheData = true;
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
    UIPage::Hide();
}

void UIMacthEndFight::SetButtons() {
    buttons.Set(reward.ButtonsOn());
}

void UIMacthEndFight::OnRewardClick() {
    std::int32_t boxes = 0;
    // The guard refuses a tap it does not expect, such as a repeated one, and then nothing is paid
    // and the page stays. Otherwise it fills in the boxes to pay.
    if (!reward.TapReward(boxes)) return;
    SetButtons();
    if (CameraMgr* camera = CameraMgr::Inst()) camera->ChangeUIState();
    const int level = MatchLevel();
    if (reward.Won()) {
        EarningsMgr::AddRewardBoxCars(boxes);
        // After a win the level is already advanced, so winning match 2 reads 3 here and reaches
        // kAdMinLevel, while losing match 2 reads 2 and does not.
        if (level >= kAdMinLevel) AdsHelper::Instance().ShowInterstitialAd({});
    } else if (level >= kAdMinLevel) {
        eng::Runtime* rt = eng::Runtime::Current();
        // Draws of 81 to 99 pass, which is 19 of the 100 possible values.
        if (rt && rt->Random().Range(0, 100) >= kLostAdDraw) AdsHelper::Instance().ShowInterstitialAd({});
    }
    BackToMain();
}

void UIMacthEndFight::OnVideoClick() {
    if (!reward.TapVideo()) return;
    SetButtons();
    // The page's Life goes along with the callbacks because they capture this and may come back
    // after the page is gone.
    EndPageButtons::AskVideo(
        Life(), VideoPlace(), [this](bool ok) { OnVideoResult(ok); }, [this] { OnVideoEnded(); });
}

void UIMacthEndFight::OnVideoResult(bool success) {
    std::int32_t boxes = 0;
    // The configured number is read when the result arrives, and the guard turns it into the boxes
    // to pay. It can also refuse to pay after a successful video, which the code below leaves
    // without a log line.
    const bool paid = reward.OnVideoResult(success, ConfKey::GetInt(ConfKey::end_video_car_num), boxes);
    SetButtons();
    if (!paid) {
        if (!success) eng::Log::Info("观看领取双倍奖励视频失败");
        return;
    }
    if (CommonTool::CurLanguage() == LanguageType::Chinese) {
        StatEvent::SendStat(StatEventType::fourfoldGet_video_csj);
        EndPageButtons::SendAdShow(VideoPlace());
    }
    EarningsMgr::AddRewardBoxCars(boxes);
    BackToMain();
}

// Lets the guard settle a request that has ended, then brings the buttons in line with it.
void UIMacthEndFight::OnVideoEnded() {
    reward.OnVideoEnded();
    SetButtons();
}

void UIMacthEndFight::BackToMain() {
    EndPageButtons::CloseToMain(kPageName);
}
