// The race's progress strip (see UIProgress.h).
#include "race/pages/UIProgress.h"

#include "data/PlayerDataHolder.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "foundation/StartupFlags.h"
#include "foundation/TimerMgr.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/RaceMgr.h"
#include "ui/UIPageMgr.h"

// Polls the running race with a repeating timer and shows what RaceProgress makes of each reading.
// Refresh resets that state, starts the timer and sets the speed texts; OnProgressTick gathers the
// inputs, and Hide stops the timer.
UIProgress::UIProgress() : UIPage(UIPageType::Fixed, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/Progress";
}

void UIProgress::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    m_ProgressText = FindWidget<eng::Text>("Top/ProgressText");
    m_CurText = FindWidget<eng::Text>("Top/curValueText");
    m_maxText = FindWidget<eng::Text>("Top/maxValueText");
    m_newRecordText = FindWidget<eng::Text>("Top/NewRecordText");
    GameTool::SetLocalText(m_newRecordText.Get(), "NewRecord");
}

void UIProgress::Refresh() {
    if (m_ProgressText) m_ProgressText->SetText("");
    progress.Reset();
    if (TimerMgr* timers = TimerMgr::Instance())
        timers->AddTimerRepeat(kTimerKey, kTickSeconds, [life = Life(), this] {
            if (!life.expired()) OnProgressTick();
        });
    RaceMgr* race = RaceMgr::Inst();
    // The adaptive speed belongs to the normal mode, so endless races are ruled out before its
    // level range is asked. The null test comes first because the later terms use the race.
    const bool showSpeed =
        race && !race->isEndless && race->NormalMode()->GetMapNormalSpeed().InRange(race->GetMapLevel());
    if (!showSpeed) {
        if (m_CurText) m_CurText->SetText("");
        if (m_maxText) m_maxText->SetText("");
    } else {
        const PlayerData& player = PlayerDataHolder::Get();
        GameTool::SetLocalText(m_CurText.Get(), "CurSpeed",
                               {RaceProgress::AdaptiveSpeedText(player.fLastSpeed)});
        GameTool::SetLocalText(m_maxText.Get(), "MaxSpeed",
                               {RaceProgress::AdaptiveSpeedText(player.fMaxHistorySpeed)});
    }
    // Hidden before the immediate tick below, which may already have to show it again.
    if (m_newRecordText) m_newRecordText->GetGameObject().SetActive(false);
    // The strip shows where the race stands from its first frame, not only from the first tick.
    if (race && race->IsPlaying) OnProgressTick();
}

void UIProgress::Hide() {
    // Ends the repeating timer for every way of closing, including the close that the tick itself
    // asks for.
    if (TimerMgr* timers = TimerMgr::Instance()) timers->Destroy(kTimerKey);
    UIPage::Hide();
}

void UIProgress::OnProgressTick() {
    RaceMgr* race = RaceMgr::Inst();
    // With no race left to read, the page closes itself and the tick must not go on to use the
    // race pointer.
    if (!race || !race->IsPlaying) {
        UIPageMgr::ClosePage<UIProgress>();
        return;
    }
    RaceCarMgr& cars = RaceCarMgr::Instance();
    // In debug runs the car's momentary speed replaces the adaptive speed text on each tick, even
    // on levels where Refresh left it blank.
    if (StartupFlags::Get().isDebug)
        if (CarControl* car = cars.GetCurCar())
            GameTool::SetLocalText(m_CurText.Get(), "CurSpeed",
                                   {RaceProgress::SpeedText(car->CurMoveSpeed())});
    RaceProgress::Tick t;
    t.endless = race->isEndless;
    t.finished = cars.isFinish();
    // Only the values the mode needs are filled in. After the finish of a non-endless race the
    // car's percent is no longer read, and RaceProgress counts on from its own state.
    if (t.endless) {
        t.runDistance = cars.GetRunDistance();
        t.bestDistance = PlayerDataHolder::Get().iMaxEndlessDistance();
    } else if (!t.finished) {
        t.percent = cars.GetProgressPercent();
    }
    const RaceProgress::Shown s = progress.OnTick(t);
    // An empty text means there is nothing new to write, so the label keeps what it shows.
    if (s.text && m_ProgressText) m_ProgressText->SetText(*s.text);
    // The record text is only ever switched on here; Refresh is what hides it for the next race.
    if (s.showRecord && m_newRecordText) m_newRecordText->GetGameObject().SetActive(true);
}
