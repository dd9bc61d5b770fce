// The player car's part once its race is decided: the victory sequence after the finish line,
// the revive offer or the lost race after a death, and the common end of every race.
#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/store/Prefs.h"
#include "foundation/GameTool.h"
#include "foundation/GuideHooks.h"
#include "foundation/SoundMgr.h"
#include "race/car/CarControl.h"
#include "race/car/CarEffects.h"
#include "race/car/CarRaceQuery.h"
#include "race/car/RaceCarMgr.h"
#include "race/world/RacePages.h"
#include "services/AdsManager.h"
#include "services/AppLogEvent.h"
#include "services/StatEvent.h"
#include "ui/UIPageMgr.h"
#include "ui/UIRoot.h"

namespace {
using CarRaceQuery::Endless;
using CarRaceQuery::MapLevel;
using CarRaceQuery::Match;

void StorePref(const char* key) {
    eng::Prefs& prefs = eng::Prefs::Instance();
    prefs.SetInt(key, 1);
    prefs.SaveSoon();
}
}  // namespace

eng::Routine CarControl::VictoryRoutine() {
    co_await eng::WaitSeconds{kVictoryWait};
    UIRoot::EnableEventSystem(true);
    UIRoot::EnableUICamera(true);
    // Outside match races, reaching the finish is itself the win. The place is taken here, before
    // the second wait.
    const bool win = !Match() || RaceCarMgr::Instance().IsPlayerFirst();
    if (win) {
        RacePages::Show(RacePages::UIPlayEffect);
        SoundMgr::Instance().Play(SoundType::Victory01);
    }
    co_await eng::WaitSeconds{kVictoryShowWait};
    // A lost match calls the death handler directly, because SetState would refuse to leave
    // Finish.
    if (win)
        DelayShowEffect();
    else
        OnEnterDie();
}

void CarControl::DelayShowEffect() {
    eng::Log::LDebug(std::string("DelayShowEffect, is ai: ") + (isAI() ? "True" : "False"));
    if (!isAI()) ShowFinishPage();
}

void CarControl::ShowFinishPage() {
    // The car is shut down and the race stopped before any result page opens.
    EndRace(true);
    if (Endless()) {
        RacePages::Show(RacePages::UIEndlessEndFight);
        StorePref("Endless");
    } else if (Match()) {
        RacePages::Show(RacePages::UIMacthEndFight, RaceCarMgr::Instance().IsPlayerFirst());
        StatEvent::SendFinishMultiMap(0, MapLevel());
        StorePref("AIMode");
    } else {
        RacePages::Show(RacePages::UIEndFight, true);
    }
}

void CarControl::OnEnterDie() {
    eng::Log::LDebug(std::string("isAI ") + (isAI() ? "True" : "False"));
    // An AI car just stays in Die; the sounds, pages and results below belong to the player.
    if (isAI()) return;
    eng::Log::LDebug(std::string("RaceMgr.Inst.isAIMode ") + (Match() ? "True" : "False"));
    SoundMgr::Instance().Stop(SoundType::Car01);
    SoundMgr::Instance().Play(SoundType::Lose01);
    if (CarEffects* fx = Effects()) fx->ShowTrails(false);
    bool offer = !Match() && CarRaceQuery::CanRevive();
    if (offer) {
        AdsManager* ads = AdsManager::Instance();
        // The revive is paid for with a rewarded video, so without one ready the race counts as
        // lost straight away.
        if (!ads || !ads->IsReady()) {
            eng::Log::LInfo("Rewarded Video Not Available");
            offer = false;
        }
    }
    // When this runs inside SetState(Die), the change to Invalid below is a nested transition, so
    // the car ends up Invalid rather than Die.
    if (offer) {
        // The revive offer: the car leaves the track until the race goes on or is lost.
        SetState(CarState::Invalid);
        RacePages::Show(RacePages::UIResurgence, m_DieGridIndex);
        RaceCarMgr::Instance().PauseAICars();
    } else {
        ContinueDie();
    }
    if (CarEffects* fx = Effects()) fx->SetWheelsSpin(false);
    GuideOnDie();
    RacePages::Close(RacePages::UIProgress);
}

void CarControl::GuideOnDie() {
    // Off screen, not deactivated: the restarted race shows its turn prompts on it again.
    if (PlayerDataHolder::Get().iGuideId == GuideId::Guide02) GuideHooks::Get().SetVisible(false);
}

void CarControl::ContinueDie() {
    PlayerData& pd = PlayerDataHolder::Get();
    // Match races and normal levels count failures separately; endless races count none.
    if (Match())
        pd.AddMultiMapFail();
    else if (!Endless())
        pd.AddMapFail();
    CarRaceQuery::ReportResult(false);
    // The fail page opens from the callback, which may run after the car is gone, so the reference
    // is tested first.
    eng::Ref<CarControl> self(this);
    pd.AddAdvScore(1, [self] {
        if (CarControl* car = self.Get()) car->ShowFailPage();
    });
}

void CarControl::ShowFailPage() {
    EndRace(false);
    if (Endless()) {
        RacePages::Show(RacePages::UIEndlessEndFight);
    } else if (PlayerDataHolder::Get().iGuideId == GuideId::Guide02) {
        // A lost tutorial race starts again at once instead of showing a fail page.
        CarRaceQuery::StartNormal();
    } else if (Match()) {
        RacePages::Show(RacePages::UIMacthEndFight, false);
    } else {
        eng::Log::LDebug("ShowPage UIEndFight");
        RacePages::Show(RacePages::UIEndFight, false);
    }
}

void CarControl::EndRace(bool isSuccess) {
    // SetState refuses to leave Finish, so the same steps are done by hand here. After a revive
    // offer the car is already Invalid, and the other branch then changes nothing.
    if (m_eState == CarState::Finish) {
        m_eLastState = m_eState;
        m_eState = CarState::Invalid;
        OnEnterInvalid();
    } else {
        SetState(CarState::Invalid);
    }
    // Sent before the race is stopped and the AI cars are cleared, since it reads the race's start
    // time and the player's place.
    ReportRaceResult(isSuccess);
    CarRaceQuery::Stop();
    RaceCarMgr::Instance().ClearAICars();
    if (Match()) RecycleHeadInfo();
}

void CarControl::ReportRaceResult(bool isSuccess) {
    const std::int64_t start = CarRaceQuery::PlayStart();
    const std::int64_t now = GameTool::Now().Ticks();
    // Ticks are 100 nanoseconds, ten million to a second. The division drops the fraction, so 65.4
    // seconds is sent as 65.
    const int seconds = int((now - start) / 10'000'000);
    if (Endless()) {
        AppLogEvent::SendEndPlay("无尽模式", 0, "success", 0, seconds, 0, "no");
    } else if (Match()) {
        // The outcome of a match comes from the player's place, not from isSuccess. Endless races
        // are sent as "success" however they end, so only normal levels use the argument.
        const bool first = RaceCarMgr::Instance().IsPlayerFirst();
        AppLogEvent::SendEndPlay("对战模式", PlayerDataHolder::Get().IMatchMapLevel(),
                                 first ? "success" : "fail", 0, seconds, 0, "no");
    } else {
        AppLogEvent::SendEndPlay("普通模式", PlayerDataHolder::Get().IMapLevel(),
                                 isSuccess ? "success" : "fail", 0, seconds, 0, "no");
    }
}
