// The speed-up page (see UISpeed.h).
#include "garage/rewards/UISpeed.h"

#include "data/GameConst.h"
#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "foundation/TimerMgr.h"
#include "garage/rewards/RewardRoad.h"
#include "services/AdsManager.h"
#include "services/AppLogEvent.h"
#include "services/StatEvent.h"
#include "ui/UIPageMgr.h"

namespace {
// Sells speed-up time for a video or for diamonds and shows the time left. Both ways end in Grant,
// which starts the speed-up and calls ShowTime. ShowTime draws the remaining time and, while it is
// running, starts a one-second timer; OnSecond redraws on each tick until the time is up.
// m_timerOn records whether that timer is wanted, and Hide stops it. Unlike the one-time offers,
// the page stays open after a purchase.
const AdTexts kAd{"激励视频", "免费加速", "加速界面", 0};
}

UISpeed::UISpeed() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UISpeed";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UISpeed::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    // Loaded first, because the diamond button's text below already needs SpeedUpSeconds.
    offer.Load();
    // Copied once, so the price on the button and the price charged in OnDiamondClick are the
    // same.
    m_BuySpeedDiamond = GameConst::BuySpeedDiamond;
    BindButton("Content/ClosBtn", [](const std::string&) { UIPageMgr::ClosePage<UISpeed>(); });
    m_VideoBtn = BindButton("Content/VideoBtn", [this](const std::string&) { OnVideoClick(); });
    m_DiamondBtn = BindButton("Content/DiamondBtn", [this](const std::string&) { OnDiamondClick(); });
    m_Slider = FindWidget<eng::Slider>("Content/Slider");
    // The slider serves as a progress bar only; the player must not be able to drag it.
    if (m_Slider) m_Slider->SetInteractable(false);
    m_SliderText = FindWidget<eng::Text>("Content/Slider/Text");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/VideoBtn/txt1"), "mianfei");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/DiamondBtn/txt1"), "speed1",
                           {TextValue(offer.SpeedUpSeconds())});
    if (auto* cost = FindWidget<eng::Text>("Content/DiamondBtn/DiamondText"))
        cost->SetText(std::to_string(m_BuySpeedDiamond));
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleText"), "speed");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleDescText"), "getSpeedUpTime");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/SpeedText"), "SpeedUp2");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/desc_text"), "speedUpDesc");
    reward.Add(m_VideoBtn.Get());
    reward.Add(m_DiamondBtn.Get());
}

void UISpeed::Active() {
    UIPage::Active();
    reward.Open();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void UISpeed::Refresh() {
    ShowTime();
}

void UISpeed::Hide() {
    // This also clears m_timerOn. If it stayed true, ShowTime would return early at the next
    // opening and the countdown would stand still.
    StopTimer();
    reward.Close();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
    UIPage::Hide();
}

// Can be called at any time: it redraws at once, and adds a timer only when time is running and
// none is on, so buying more during a speed-up does not start a second one.
void UISpeed::ShowTime() {
    const SpeedUpOffer::Display d = offer.Show(PlayerDataHolder::Get().SpeedUpTime());
    if (m_SliderText) m_SliderText->SetText(d.text);
    // Set without notifying, so moving the bar does not set off the slider's change listeners.
    if (m_Slider) m_Slider->SetValueWithoutNotify(d.bar);
    if (!d.ticking || m_timerOn) return;
    if (TimerMgr* timers = TimerMgr::Instance())
        m_timerOn = timers->AddTimerRepeat(kTimerKey, 1.0f, [life = Life(), this] {
            if (!life.expired()) OnSecond();
        });
}

// Draws the same values as ShowTime but never adds a timer, and ends the ticking once the
// remaining time has run out.
void UISpeed::OnSecond() {
    // A Destroy that came before the timer was really added would have had nothing to remove, so
    // the first tick removes it here.
    if (!m_timerOn) {  // stopped while its add was still waiting for the frame
        if (TimerMgr* timers = TimerMgr::Instance()) timers->Destroy(kTimerKey);
        return;
    }
    const SpeedUpOffer::Display d = offer.Show(PlayerDataHolder::Get().SpeedUpTime());
    if (m_SliderText) m_SliderText->SetText(d.text);
    if (m_Slider) m_Slider->SetValueWithoutNotify(d.bar);
    if (!d.ticking) StopTimer();
}

// The flag is cleared before the manager is asked for, so a tick that still arrives sees the stop
// even when there was no manager to destroy the timer.
void UISpeed::StopTimer() {
    if (!m_timerOn) return;
    m_timerOn = false;
    if (TimerMgr* timers = TimerMgr::Instance()) timers->Destroy(kTimerKey);
}

void UISpeed::Grant() {
    PlayerDataHolder::Get().StartSpeedUp(offer.SpeedUpSeconds());
    // Needed after the start, not just for the text: if the previous speed-up had run out, the
    // timer was stopped, and this call sets it going again.
    ShowTime();
}

void UISpeed::OnVideoClick() {
    reward.AskVideo(kAd, Life(), [this](bool ok) { OnVideoResult(ok); });
}

void UISpeed::OnVideoResult(bool success) {
    // Refusals leave the speed-up untouched, and only a failed video is logged.
    if (!reward.Answer(success)) {
        if (!success) eng::Log::Info("观看免费领取加速视频失败");
        return;
    }
    // Opens the guard again after the accepted answer, so another video can be asked for in the
    // same showing.
    reward.Open();  // the page stays open for more
    Grant();
    if (RewardRoad::SendShowInChina(kAd)) StatEvent::SendStat(StatEventType::free_speed_up_csj);
}

void UISpeed::OnDiamondClick() {
    // A refused spend grants nothing. The page is not closed on this path either, so the player
    // can buy again.
    if (!reward.Spend(m_BuySpeedDiamond, false)) return;
    Grant();
    StatEvent::SendStat(StatEventType::diamond_speedup);
    AppLogEvent::SendCostCoins("钻石", "2倍加速", m_BuySpeedDiamond, PlayerDataHolder::Get().iOwnDiamond);
}
