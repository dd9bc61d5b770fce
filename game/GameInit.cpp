// The game scene driver.
#include "game/GameInit.h"

#include "data/ConfKey.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "foundation/GameTool.h"
#include "foundation/MessageMgr.h"
#include "foundation/SoundMgr.h"
#include "foundation/StartupFlags.h"
#include "game/LoadingMgr.h"
#include "game/SceneViewLauncher.h"
#include "game/SceneViewTools.h"
#include "game/StartupHooks.h"
#include "game/UILoading.h"
#include "garage/main/UIGameMain.h"
#include "progression/SpinRecovery.h"
#include "progression/tasks/TaskMgr.h"
#include "progression/wheel/UIWheelsurf.h"
#include "race/modes/RaceMgr.h"
#include "race/track/EndlessRandom.h"
#include "race/world/FogMgr.h"
#include "race/world/SceneObjMgr.h"
#include "services/AppLogEvent.h"
#include "ui/UIPageMgr.h"

void GameInit::OnCreated() {
    UIPageMgr::ClosePage<UILoading>();
    GetGameObject().SetName("GameInit");
    InstanceOf<GameInit>::Set(this);
    isTest = LoadingMgr::Switches().isTest;
    PlayerData::SetTestMode(isTest);
}

void GameInit::OnDestroyed() {
    InstanceOf<GameInit>::Clear(this);
}

void GameInit::OnStart() {
    InitManagers();
    GetGameObject().SetSurvivesSceneLoad(true);
    UIPageMgr::ShowPage<UIGameMain>();
    StartupHooks::GameSceneStarted();
    SceneViewTools::Init();
    // A developer's level preview, opened from the main page by a key.
    if (StartupFlags::Get().isDebug) GetGameObject().AddComponent<SceneViewLauncher>();
    AppLogEvent::SendLogIn(PlayerDataHolder::Get().iPlayerLv());
}

void GameInit::InitManagers() {
    // The loading page has loaded the tables by now (after a load time-out, one still missing
    // leaves its fields unchecked): the loaded state is checked against them before any manager
    // reads it.
    PlayerDataHolder::Get().CheckAgainstTables();
    SoundMgr::Instance().Init(&GetGameObject());
    TaskMgr::Instance().Init();
    SpinRecovery::RecoverOffline();
    eng::GameObject* race = eng::GameObject::Create("RaceMgr");
    race->AddComponent<RaceMgr>();
    // The pickups' pools are made with the game scene, not inside the first race's start.
    SceneObjMgr::Instance().Prewarm();
    FogMgr::Instance();
    // The endless road's off-groups: their date window, card cap and ids.
    EndlessRandom::LoadOffGroupConfig();
    PlayerData& p = PlayerDataHolder::Get();
    if (!p.NewBag()) {
        p.SetNewBag(true);
        if (p.iCurEndlessNum <= 0) p.iCurEndlessNum = ConfKey::GetInt("endlessNums");
    }
}

void GameInit::Update() {
    const float dt = eng::Time::DeltaTime();
    UIGameMain* main = UIGameMain::Instance();
    if (main && main->gameObject && main->gameObject->ActiveInHierarchy()) main->Tick(dt);
    CountDownTimers(dt);
    if (m_countedSincePause >= 0) m_countedSincePause += dt;
    // A session across midnight starts the new day's tasks.
    TaskMgr::Instance().CheckDailyReset(GameTool::Now());
}

void GameInit::CountDownTimers(float dt) {
    PlayerData& p = PlayerDataHolder::Get();
    auto step = [dt](float& timer, const char* key) {
        if (timer <= 0) return;
        timer -= dt;
        if (timer <= 0) {
            timer = 0;
            MessageMgr::Send(key);
        }
    };
    step(p.fFreeGetCarTime, MessageKeys::RefreshShopRedPoint);
    step(p.FreeBonusTime, MessageKeys::FreeBonusTime);
    step(p.Money5Time, MessageKeys::Refresh_5_SpeedUp);
    step(p.ShowFreeBonusTime, MessageKeys::ShowFreeBonusTime);
    if (p.speedUp) step(p.speedUp->durationTime, MessageKeys::StopSpeedUp);
    step(p.SpinFreeTime, MessageKeys::SpinTimeComplete);
}

void GameInit::RecordOffLineAndSave() {
    // A wheel spin still turning is paid before the state is saved: a paid spin is never lost.
    UIWheelsurf::FinishRunningSpin();
    PlayerData& p = PlayerDataHolder::Get();
    if (eng::Runtime* rt = eng::Runtime::Current()) p.SetLastOffLineTime(rt->Clock().Now());
    StartupHooks::ServerSync("UP");
    p.Save();
    eng::Prefs::Instance().Flush();  // the stored counts and flags waiting for their write
}

void GameInit::OnApplicationFocus(bool focused) {
    if (focused) return;
    PlayerData& p = PlayerDataHolder::Get();
    if (eng::Runtime* rt = eng::Runtime::Current()) p.SetLastOffLineTime(rt->Clock().Now());
    p.Save();
    eng::Prefs::Instance().Flush();
    StartupHooks::ServerSync("UP");
}

void GameInit::OnApplicationPause(bool paused) {
    if (paused) {
        RecordOffLineAndSave();
        m_countedSincePause = 0;
        return;
    }
    // The free spins earned in the background, less what the countdown ran meanwhile (a resume
    // without a pause before it has no time away to settle).
    if (m_countedSincePause >= 0) SpinRecovery::RecoverOffline(m_countedSincePause);
    m_countedSincePause = -1;
    MessageMgr::Send(MessageKeys::RefreshLineReward);
    TaskMgr::Instance().CheckDailyReset(GameTool::Now());
    if (UIGameMain* main = UIGameMain::Instance()) main->EndAllDrags();
}

void GameInit::OnApplicationQuit() {
    RecordOffLineAndSave();
}
