// The revive offer page (see UIResurgence.h).
#include "race/pages/UIResurgence.h"

#include <string>

#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/TimerMgr.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/NormalRaceMode.h"
#include "race/modes/RaceMgr.h"
#include "services/AdsHelper.h"
#include "services/AdsManager.h"
#include "services/AppLogEvent.h"
#include "services/StatEvent.h"
#include "ui/UIPageMgr.h"
#include "ui/UIRoot.h"

namespace {
// Runs the revive offer as a small dialogue between a timer, a rewarded video and ReviveOffer,
// which judges each event. Active starts the count; a tap stops it and asks for the video. Every
// path ends either in Revive, which rebuilds and restarts the race, or in OnCountDownEnd, which
// lets the car's death go on. Both close the page.
constexpr const char* kAdType = "激励视频";
constexpr const char* kReason = "复活界面";

bool Endless() {
    RaceMgr* race = RaceMgr::Inst();
    return race && race->isEndless;
}
}  // namespace

UIResurgence::UIResurgence() : UIPage(UIPageType::Fixed, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIResurgence";
}

void UIResurgence::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    m_ResurgenceBtn = BindButton("ResurgenceBtn", [this](const std::string&) { OnResurgenceClick(); });
    m_TimeText = FindWidget<eng::Text>("Time");
    m_ScheduleImage = FindWidget<eng::Image>("ImageY");
    GameTool::SetLocalText(FindWidget<eng::Text>("ResurgenceBtn/Text"), "Resurgence");
    GameTool::SetLocalText(FindWidget<eng::Text>("Title"), "ResurgenceTitle");
    GameTool::SetLocalText(FindWidget<eng::Text>("Desc"), "ResurgenceDesc");
}

void UIResurgence::Active() {
    UIPage::Active();
    // Data that is not an int gives null here, and the index then keeps its former value.
    if (const int* index = std::any_cast<int>(&m_data)) dieGridIndex = *index;
    // The button needs input and the UI camera, so both are switched on before the count starts.
    UIRoot::EnableEventSystem(true);
    UIRoot::EnableUICamera(true);
    StartCountDown();
    // Written after Start so that the label shows the fresh count at once and does not wait for
    // the first tick.
    ShowSecond(offer.SecondShown());
    if (m_ScheduleImage) m_ScheduleImage->SetFillAmount(1);
}

// Takes the grid index again when the page is refreshed with new data, without restarting the
// count.
void UIResurgence::Refresh() {
    if (const int* index = std::any_cast<int>(&m_data)) dieGridIndex = *index;
}

void UIResurgence::StartCountDown() {
    offer.Start();
    if (TimerMgr* timers = TimerMgr::Instance())
        timers->AddTimerRepeat(kTimerKey, ReviveOffer::kTickSeconds, [life = Life(), this] {
            // The timer can outlive the page object, so the life token is tested before this is
            // used.
            if (!life.expired()) OnCountDownTick();
        });
}

void UIResurgence::StopCountDown() {
    if (TimerMgr* timers = TimerMgr::Instance()) timers->Destroy(kTimerKey);
}

void UIResurgence::OnCountDownTick() {
    const ReviveOffer::Tick t = offer.OnTick();
    if (m_ScheduleImage) m_ScheduleImage->SetFillAmount(t.fill);
    // The second is present only when the label has to change, while the bar moves on every tick.
    if (t.second) ShowSecond(*t.second);
    if (t.outcome == ReviveOffer::Outcome::Lose) OnCountDownEnd();
}

// The common way out for a lost offer, reached from the count as well as from the video. The timer
// is stopped first so that no further tick can report the loss again.
void UIResurgence::OnCountDownEnd() {
    StopCountDown();
    UIPageMgr::ClosePage<UIResurgence>();
    if (CarControl* car = RaceCarMgr::Instance().GetCurCar()) car->ContinueDie();
}

void UIResurgence::OnResurgenceClick() {
    AdsManager* ads = AdsManager::Instance();
    // Without a ready video the tap is dropped before the offer hears of it, and the count simply
    // runs on.
    if (!ads || !ads->IsReady()) return;
    // The offer can refuse the request, for instance when one is already open. Only an accepted
    // request stops the count, so from then on the video callbacks must decide the outcome.
    if (!offer.RequestVideo()) return;
    StopCountDown();
    AppLogEvent::SendAdRequest(kAdType, Position(), kReason, 0);
    AdsHelper::Instance().ShowRewarded(
        Life(), [this](bool ok) { OnVideoResult(ok); }, [this] { OnVideoStart(); },
        [this] { OnVideoEnded(); });
}

void UIResurgence::OnVideoStart() {
    AppLogEvent::SendAdSend(kAdType, Position(), kReason, 0);
}

void UIResurgence::OnVideoResult(bool success) {
    switch (offer.OnVideoResult(success)) {
        case ReviveOffer::Outcome::Revive:
            Revive();
            return;
        case ReviveOffer::Outcome::Lose:
            eng::Log::Info("观看领取双倍奖励视频失败");
            OnCountDownEnd();
            return;
        // The event settled nothing, so the page stays as it is.
        case ReviveOffer::Outcome::None:
            return;
    }
}

// Covers a video that ended without a reward. If the result was already handled, the offer is
// expected to report something other than Lose, and nothing more happens.
void UIResurgence::OnVideoEnded() {
    if (offer.OnVideoEnded() == ReviveOffer::Outcome::Lose) OnCountDownEnd();
}

void UIResurgence::Revive() {
    RaceMgr* race = RaceMgr::Inst();
    if (!race) return;
    // Mode and level are read before Restart, so the speed update and the statistics describe the
    // race in which the car died.
    const bool endless = race->isEndless;
    const int mapLevel = PlayerDataHolder::Get().IMapLevel();
    race->Restart(dieGridIndex);
    // A revived death still counts as a lost race for the adaptive speed, which endless races do
    // not use.
    if (!endless) race->NormalMode()->GetMapNormalSpeed().OnRaceResult(false, mapLevel);
    race->StartContinue();
    UIPageMgr::ClosePage<UIResurgence>();
    if (CommonTool::CurLanguage() == LanguageType::Chinese) {
        if (endless) {
            StatEvent::SendStat(StatEventType::endless_resurgence_num_csj);
            AppLogEvent::SendAdShow(kAdType, "无尽模式复活", kReason, 0);
            AppLogEvent::SendRevive("无尽模式", 0, "观看激励视频");
        } else {
            StatEvent::SendStat(StatEventType::resurgence_num_csj);
            AppLogEvent::SendAdShow(kAdType, "普通模式复活", kReason, 0);
            AppLogEvent::SendRevive("普通模式", mapLevel, "观看激励视频");
        }
    }
    // Comes last, once the track has been rebuilt and the race set going again.
    RaceCarMgr::Instance().ResumeAICars();
}

void UIResurgence::ShowSecond(int second) {
    if (m_TimeText) m_TimeText->SetText(std::to_string(second));
}

// Names the mode for the request and send events; Revive uses the same two names when it reports
// the shown ad.
const char* UIResurgence::Position() const {
    return Endless() ? "无尽模式复活" : "普通模式复活";
}
