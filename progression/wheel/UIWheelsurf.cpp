// The prize wheel (see UIWheelsurf.h).
#include "progression/wheel/UIWheelsurf.h"

#include <cmath>

#include "data/ConfKey.h"
#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "data/TableReader.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/SoundMgr.h"
#include "foundation/TimerMgr.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/GarageLinks.h"
#include "garage/rewards/RewardRoad.h"
#include "progression/wheel/WheelRules.h"
#include "services/AdsManager.h"
#include "services/AppLogEvent.h"
#include "services/ServerMgr.h"
#include "services/StatEvent.h"
#include "ui/TipsMgr.h"
#include "ui/UIPageMgr.h"

namespace {
// Shared by the video request and the later SendShowInChina call, so both name the same ad
// placement.
const AdTexts kAd{"激励视频", "免费大转盘", "大转盘界面", 0};
// The sector items are children of this object, so turning it carries the texts and icons along.
constexpr const char* kDisc = "Content/spinbase01/spinbase02";

// The garage's waiting boxes stay in the list while the wheel is open.
void Placement(bool on) {
    if (UIGameMain* main = UIGameMain::Instance()) main->IsCanRefreshCacheData = on;
}

// Rounds up, so the clock reads zero only when the time has really run out: 0.2 s left still shows
// as 1 s. Negative times count as 0.
std::string Clock(float seconds) {
    return CommonTool::FormatHourMinSec(int(std::ceil(std::max(0.0f, seconds))));
}
}  // namespace

UIWheelsurf::UIWheelsurf() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UIWheelsurf";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UIWheelsurf::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    // Both recovery settings are read once, when the page loads; the refresh and the free spin
    // work from these copies.
    spin_MaxTimes = ConfKey::GetInt(ConfKey::SPIN_MaxTimes);
    SPIN_MaxIntervalTimes = ConfKey::GetInt(ConfKey::SPIN_MaxIntervalTimes);
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "freespin_title");
    BindButton("Content/CloseBtn", [this](const std::string&) { OnCloseClick(); });
    BindButton("Content/infoBtn", [this](const std::string&) { OnInfoClick(); });
    m_DiamondButton = BindButton("Content/Button1", [this](const std::string&) { OnDiamondClick(); });
    m_VideoButton = BindButton("Content/Button2", [this](const std::string&) { OnVideoClick(); });
    m_DiamondText = FindWidget<eng::Text>("Content/Button1/txt");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/Button2/txt"), "mianfei");
    m_TimeText = FindWidget<eng::Text>("Content/num");
    m_NextFreeGetRewardTimeText = FindWidget<eng::Text>("Content/time");
    m_SpinBase02Image = FindChild(kDisc, true);
    if (m_SpinBase02Image) m_SpinBase02Image->GetTransform().SetLocalEulerAngles({0, 0, 0});

    prizeList = WheelRules::Sectors(ConfigMgr::GetInstance().GetPrizeList());
    if (ConfigMgr::GetInstance().GetPrizeList().size() > prizeList.size())
        eng::Log::Warn(
            "[UIWheelsurf] the wheel has six sectors: the \"prize\" rows after the sixth are left out");
    // A sum above the 32-bit maximum is held at that maximum instead of wrapping when it is
    // narrowed to int.
    weight = int(std::min<std::int64_t>(WheelRules::WeightSum(prizeList), INT32_MAX));
    // A missing or malformed cost must not stop the page from loading: it is logged and taken as
    // 0, and CheckTables below receives that 0.
    try {
        cost = ConfKey::GetIntRequired("wheelsurfCost");
    } catch (const TableFormatError& e) {
        eng::Log::Error(std::string("[UIWheelsurf] \"wheelsurfCost\": ") + e.what());
        cost = 0;
    }
    if (m_DiamondText) m_DiamondText->SetText(std::to_string(cost));
    // The verdict is reached once here. Both spin buttons test m_broken before diamonds or a video
    // are spent, so a player does not pay for a wheel that cannot turn.
    m_broken = WheelRules::CheckTables(prizeList, ConfigMgr::GetInstance().GetHintList().size(), cost);
    if (!m_broken.empty()) eng::Log::Error("[UIWheelsurf] the wheel does not spin: " + m_broken);

    // The six sectors; those without a prize row stay hidden.
    m_SpinItemList.clear();
    for (int k = 0; k < WheelRules::kSectors; ++k) {
        const std::string path = std::string(kDisc) + "/item0" + std::to_string(k + 1);
        WheelSectorItem item;
        item.m_Root = FindChild(path, true);
        item.m_NameText = FindWidget<eng::Text>(path);
        item.m_Icon = FindWidget<eng::Image>(path + "/Image");
        if (item.m_Root) {
            const bool used = size_t(k) < prizeList.size();
            item.m_Root->SetActive(used);
            // The angle depends on the number of prizes in use, not on kSectors. BeginSpin passes
            // the same count to FinalAngle, and the two must agree or the disc would stop on the
            // wrong prize. The count is at least 1, even for an empty table.
            item.m_Root->GetTransform().SetLocalEulerAngles(
                {0, 0, WheelRules::SectorAngle(k, int(std::max<size_t>(prizeList.size(), 1)))});
            if (used) {
                GameTool::SetLocalText(item.m_NameText.Get(), prizeList[size_t(k)].text);
                if (item.m_Icon) item.m_Icon->SetSprite("UIAtlas/Common/" + prizeList[size_t(k)].icon);
            }
        }
        m_SpinItemList.push_back(item);
    }
}

void UIWheelsurf::Active() {
    // A turn left running (the page hidden some other way) ends before the page starts afresh.
    if (tween.IsActive()) FinishSpin();
    UIPage::Active();
    // Subscribed at each showing and cleared in Hide, so a hidden page does not react and
    // reopening does not stack up listeners.
    m_subscriptions.Listen(MessageKeys::SpinTimeComplete, [this] { RefreshSpinState(); });
    // The catch-up after the game comes back changes the stock while the page shows.
    m_subscriptions.Listen(MessageKeys::RefreshSpinRedPoint, [this] { RefreshSpinState(); });
    // Must come after the FinishSpin above, which sets this flag through OnTurnComplete; the toast
    // in Hide then stands for a spin of this showing.
    m_IsShowUIScreenHint = false;
    Placement(false);
    m_IsComplete = true;
    if (m_SpinBase02Image) m_SpinBase02Image->GetTransform().SetLocalEulerAngles({0, 0, 0});
    RefreshSpinState();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void UIWheelsurf::Hide() {
    UIPage::Hide();
    m_subscriptions.Clear();
    Placement(true);
    // The flag is set by a completed turn, so closing the wheel without a spin shows no toast.
    if (m_IsShowUIScreenHint) {
        m_IsShowUIScreenHint = false;
        const std::vector<HintCfg>& hints = ConfigMgr::GetInstance().GetHintList();
        // rewardId counts from 1 while the list counts from 0: prize 3 reads hints[2]. The range
        // test keeps an id beyond the hint table from reading outside it.
        if (rewardId >= 1 && size_t(rewardId) <= hints.size()) {
            const HintCfg& row = hints[size_t(rewardId - 1)];
            GarageLinks::OpenPage("UIScreenHint", row.icon + "," + row.text);
        }
    }
    // The repeating countdown is not tied to the page being visible, so it is stopped here.
    if (TimerMgr* timers = TimerMgr::Instance(); timers && timers->IsRunning(kTimerKey))
        timers->Destroy(kTimerKey);
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void UIWheelsurf::ShowRecoverTime(float seconds) {
    GameTool::SetLocalText(m_NextFreeGetRewardTimeText.Get(), "RecoverTime", {Clock(seconds)});
}

// Rebuilds the stock display from the player state alone, so it can be called at any time and as
// often as needed.
void UIWheelsurf::RefreshSpinState() {
    const PlayerData& p = PlayerDataHolder::Get();
    if (m_VideoButton) m_VideoButton->SetInteractable(p.SpinRewardNum > 0);
    GameTool::SetLocalText(m_TimeText.Get(), "FreeNums", {p.SpinRewardNum});
    TimerMgr* timers = TimerMgr::Instance();
    // The old timer goes first: at most one runs under this key, and none is left over when the
    // stock has become full.
    if (timers && timers->IsRunning(kTimerKey)) timers->Destroy(kTimerKey);
    // A countdown shows only while time is running and the stock is below its maximum. Otherwise
    // the text stands still at the full interval, so a setting of 600 shows ten minutes.
    if (p.SpinFreeTime > 0 && p.SpinRewardNum < spin_MaxTimes) {
        ShowRecoverTime(p.SpinFreeTime);
        if (timers)
            timers->AddTimerRepeat(kTimerKey, 1.0f, [this, life = Life()] {
                // The timer belongs to TimerMgr and may fire after the page is destroyed; the life
                // token is tested before any member is touched.
                if (life.expired()) return;
                // The callback only reads the time left, it does not count it down. The new stock
                // number arrives by the SpinTimeComplete message.
                const float left = PlayerDataHolder::Get().SpinFreeTime;
                ShowRecoverTime(left);
                if (left <= 0)
                    if (TimerMgr* t = TimerMgr::Instance()) t->Destroy(kTimerKey);
            });
    } else if (m_NextFreeGetRewardTimeText) {
        m_NextFreeGetRewardTimeText->SetText(Clock(float(SPIN_MaxIntervalTimes)));
    }
}

void UIWheelsurf::OnDiamondClick() {
    // One spin at a time: clicks are ignored while the disc turns and while a video is under way,
    // as its result would start a spin of its own.
    if (!m_IsComplete || m_waitingVideo) return;
    if (!m_broken.empty()) {
        eng::Log::Warn("[UIWheelsurf] no spin: " + m_broken);
        return;
    }
    PlayerData& p = PlayerDataHolder::Get();
    if (!p.HasDiamond(cost)) {
        TipsMgr::Instance().ShowTips("DiamondUnEnoug");
        return;
    }
    // The diamonds go only after every check has passed, and the turn starts right after, so a
    // refused click costs nothing.
    p.ConsumeDiamond(cost);
    BeginSpin();
    StatEvent::SendStat(StatEventType::diamond_wheel);
    AppLogEvent::SendCostCoins("钻石", "购买大转盘次数", cost, p.iOwnDiamond);
}

void UIWheelsurf::OnVideoClick() {
    if (!m_IsComplete || m_waitingVideo) return;
    if (!m_broken.empty()) {
        eng::Log::Warn("[UIWheelsurf] no spin: " + m_broken);
        return;
    }
    if (PlayerDataHolder::Get().SpinRewardNum <= 0) return;
    // Blocks both spin buttons until one of the two callbacks below clears it; without that the
    // wheel would stay locked.
    m_waitingVideo = true;
    RewardRoad::Video(
        kAd, Life(), [this](bool ok) { OnVideoResult(ok); }, [this] { m_waitingVideo = false; });
}

void UIWheelsurf::OnVideoResult(bool success) {
    m_waitingVideo = false;
    if (!success) {
        eng::Log::Info("[UIWheelsurf] the video did not pay: no spin");
        return;
    }
    PlayerData& p = PlayerDataHolder::Get();
    // Tested again because the stock or the wheel may have changed between the click and the end
    // of the video.
    if (!m_IsComplete || p.SpinRewardNum <= 0 || !m_broken.empty()) return;
    // The free spin is taken here and not at the click, so a video that does not pay leaves the
    // stock as it was.
    p.SpinRewardNum -= 1;
    ServerMgr::GetInstance().SendSync("spin", p.SpinRewardNum);
    MessageMgr::Send(MessageKeys::RefreshSpinRedPoint);
    if (RewardRoad::SendShowInChina(kAd)) StatEvent::SendStat(StatEventType::free_wheel_csj);
    if (eng::Runtime* rt = eng::Runtime::Current()) p.SetLastOffLineTime(rt->Clock().Now());
    // Only an idle countdown is started. One already running goes on: with 200 s left of 600,
    // using another spin keeps the 200 s and does not push the next free spin back.
    if (p.SpinFreeTime <= 0) {
        p.SpinFreeTime = float(std::max(0, SPIN_MaxIntervalTimes));
        if (SPIN_MaxIntervalTimes <= 0)
            eng::Log::Warn("[UIWheelsurf] \"SPIN_MaxIntervalTimes\" is " +
                           std::to_string(SPIN_MaxIntervalTimes) + ": the free spin does not recover");
    }
    BeginSpin();
    // The RefreshSpinRedPoint message above already refreshed the page, but before SpinFreeTime
    // was set; this call picks up a countdown that has just started.
    RefreshSpinState();
}

void UIWheelsurf::BeginSpin() {
    eng::Runtime* rt = eng::Runtime::Current();
    if (rt && !prizeList.empty()) {
        // The prize is settled before the disc moves, so the turn is pure display and ending it
        // early cannot change the result. Draw counts from 1; a result of 0 or less keeps the
        // previous rewardId.
        if (const int drawn = WheelRules::Draw(prizeList, rt->Random()); drawn > 0) rewardId = drawn;
    }
    // From here until OnTurnComplete the spin buttons and the close button are refused.
    m_IsComplete = false;
    const int sectors = int(std::max<size_t>(prizeList.size(), 1));
    tween.Kill();
    // The setter holds its own reference to the disc instead of the page, and tests it at each
    // step in case the object is gone.
    eng::Ref<eng::GameObject> disc = m_SpinBase02Image;
    tween =
        eng::Tween::Float(0.0f, WheelRules::FinalAngle(rewardId, sectors), WheelRules::TurnSeconds(sectors),
                          [disc](float value) {
                              // The tween runs through whole turns as one growing number; the
                              // remainder is the angle to show, so 1170 becomes 90.
                              if (disc)
                                  disc->GetTransform().SetLocalEulerAngles({0, 0, std::fmod(value, 360.0f)});
                          });
    // The target is the disc, while the completion works on the page, hence the separate test of
    // the page's life token.
    tween.SetEase(eng::Ease::InOutSine).SetTarget(m_SpinBase02Image.Get()).OnComplete([this, life = Life()] {
        if (!life.expired()) OnTurnComplete();
    });
}

void UIWheelsurf::OnTurnComplete() {
    // Reached both by a turn that runs out and by FinishSpin. The buttons are released first, then
    // the flag for the toast in Hide is set, and the prize page opens with the id drawn in
    // BeginSpin.
    m_IsComplete = true;
    SoundMgr::Instance().Play(SoundType::GetAward);
    m_IsShowUIScreenHint = true;
    GarageLinks::OpenPage("UiSpinreward", rewardId);
}

void UIWheelsurf::FinishSpin() {
    // Does nothing when no turn is running, so it can be called without a check and a finished
    // prize is not opened twice.
    if (m_IsComplete || !tween.IsActive()) return;
    // Completing, unlike Kill, puts the disc at its final angle and runs the completion callback,
    // which opens the prize page.
    tween.Complete();
}

void UIWheelsurf::FinishRunningSpin() {
    // The lookup gives null when there is no wheel page, and then there is no turn to finish.
    if (UIWheelsurf* wheel = UIPageMgr::Get<UIWheelsurf>()) wheel->FinishSpin();
}

void UIWheelsurf::OnCloseClick() {
    // Closing during a turn would hide the page before its prize page has opened, so the click is
    // only logged.
    if (!m_IsComplete) {
        eng::Log::Info("not complete");
        return;
    }
    UIPageMgr::ClosePage<UIWheelsurf>();
}

void UIWheelsurf::OnInfoClick() {
    GarageLinks::OpenPage("UIWheelInfo");
}

float UIWheelsurf::DiscAngle() const {
    // Before the layout is loaded, or without a disc in it, the angle reads 0.
    if (!m_SpinBase02Image) return 0;
    return m_SpinBase02Image->GetTransform().LocalEulerAngles().z;
}
