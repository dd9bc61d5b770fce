// The start-up component of the loading scene.
#include "game/LoadingMgr.h"

#include <exception>

#include "data/ConfigMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/CommonTool.h"
#include "foundation/DeviceInfo.h"
#include "foundation/FPS.h"
#include "foundation/MessageMgr.h"
#include "foundation/SaveTool.h"
#include "foundation/StartupFlags.h"
#include "foundation/TextFormat.h"
#include "foundation/TimerMgr.h"
#include "game/UILoading.h"
#include "game/debug/UIDebug.h"
#include "platform/DebugConsole.h"
#include "services/AdSdks.h"
#include "services/AppLog.h"
#include "services/AppLogEvent.h"
#include "services/RankMgr.h"
#include "services/StatEvent.h"
#include "services/ThirdPartDouYinShare.h"
#include "services/ThirdPartLocalNotifacation.h"
#include "services/ThirdPartNotifacation.h"
#include "services/ThirdPartTTAds.h"
#include "ui/UIPageMgr.h"
#include "ui/UIRoot.h"

// Prefers the loading component, which is registered from OnCreated to OnDestroyed, and falls back
// to the UI root outside that span.
eng::Component* LoadingMgr::RoutineHost() {
    if (LoadingMgr* loading = Inst()) return loading;
    return UIRoot::Existing();
}

void LoadingMgr::ResetForTests() {
    if (Context* c = Context::Current()) c->Drop<State>();
}

void LoadingMgr::OnCreated() {
    InstanceOf<LoadingMgr>::Set(this);
    DeviceInfo::Capture();
    isUsedData = S().switches.isUsedData;
    isDebug = S().switches.isDebug;
    // The flags are filled before the "conf" table is loaded, since that load already starts the
    // player state and the SDKs through OnConfLoaded.
    StartupFlags& flags = StartupFlags::Get();
    flags.isUsedData = isUsedData;
    flags.isDebug = isDebug;
    flags.isTest = S().switches.isTest;
    flags.started = true;
    flags.routineHost = &LoadingMgr::RoutineHost;
    eng::Runtime* rt = eng::Runtime::Current();
    if (rt) {
        rt->SetTargetFrameRate(60);
        rt->SetNeverSleep(true);
    }
    _rootObject = &GetGameObject();
    // Starts the countdown that Update runs down while the game scene is not yet complete.
    m_CurTimeOut = m_maxTimeOut;
    // The debug tools exist only in a debug start-up: the frame-rate meter, the log's console and
    // the debug button page.
    if (isDebug) {
        GetGameObject().AddComponent<FPS>();
        GetGameObject().AddComponent<DebugConsole>();
        UIPageMgr::ShowPage<UIDebug>();
    }
    eng::Log::SetLeveledEnabled(isDebug);
    eng::Log::SetStackTraces(isDebug);
    // The "conf" table is read at once, so OnConfLoaded runs inside this call.
    const ConfigMgr::TableLoad conf = ConfigMgr::GetInstance().LoadConfTable([this]() { OnConfLoaded(); });
    // A failed load does not leave this method: the quit is only requested, the remaining set-up
    // still runs, and OnStart and Update check the stored error.
    if (!conf.ok) StopForTable(conf.name, conf.error);
    InitLanguage();
    // Added only when absent, so that the object never carries a second timer manager from here.
    if (!GetGameObject().GetComponent<TimerMgr>()) GetGameObject().AddComponent<TimerMgr>();
    // The object outlives the loading scene, so Update goes on serving RankMgr in the game scene.
    GetGameObject().SetSurvivesSceneLoad(true);
}

// Records why the start-up cannot go on and asks the runtime to quit. The first failure wins: a
// later call returns at once, so the stored reason stays the one that stopped the start-up.
void LoadingMgr::StopForTable(const std::string& table, const std::string& error) {
    if (!S().startupError.empty()) return;
    S().startupError = "the required table \"" + table + "\" did not load: " + error;
    eng::Log::Error("start-up stopped: " + S().startupError);
    if (eng::Runtime* rt = eng::Runtime::Current()) rt->RequestQuit();
}

void LoadingMgr::OnDestroyed() {
    InstanceOf<LoadingMgr>::Clear(this);
}

void LoadingMgr::OnConfLoaded() {
    CurCountryCode = SaveTool::GetCountryCode();
    eng::Log::Info("get country code:" + CurCountryCode +
                   "---isCN=" + (JudgeCountryCodeIsCN() ? "True" : "False"));
    // The player state has to exist before InitSDK, which reads and sets its first-start flag
    // through PlayerDataHolder.
    gPlayerData = StartPlayerState(isUsedData);
    InitSDK();
}

// Builds the player state, from the save when fromSave is set and from defaults otherwise, and
// publishes it in PlayerDataHolder. A failed load or an exception is logged and answered with a
// default state, so the start-up goes on either way.
std::shared_ptr<PlayerData> LoadingMgr::StartPlayerState(bool fromSave) {
    std::shared_ptr<PlayerData> state;
    try {
        state = std::make_shared<PlayerData>();
        if (fromSave) {
            SaveTool::LoadResult r = SaveTool::Load(*state);
            if (r.status == SaveTool::LoadStatus::Failed) {
                eng::Log::Error(TextFormat::Format("readPlayerData Error={0}", {r.error}));
                // A failed load may have filled some fields already, so the object is thrown away
                // instead of being used half read.
                state = std::make_shared<PlayerData>();
            }
        }
        // The holder gets the state before AfterLoad runs, so code reached from AfterLoad that
        // asks the holder finds this state and not an earlier one.
        PlayerDataHolder::Refresh(state);
        state->AfterLoad(PlayerDataHolder::Hooks());
    } catch (const std::exception& e) {
        eng::Log::Error(
            TextFormat::Format("---------------------InitPlayerDataError = {0}", {std::string(e.what())}));
        // The exception may have come after the holder took the first state, so the replacement is
        // published again and gets its own AfterLoad.
        state = std::make_shared<PlayerData>();
        PlayerDataHolder::Refresh(state);
        state->AfterLoad(PlayerDataHolder::Hooks());
    }
    return state;
}

void LoadingMgr::InitSDK() {
    eng::Transform* t = &GetTransform();
    StatEvent::Init(t);
    AppLogEvent::Init();
    if (AppLog* log = AppLog::Instance()) {
        const AdSettings& s = AdSdks::Get().settings;
        log->Configure(s.appLogAid, s.appLogName, s.appLogChannelId, s.appLogClassName);
    }
    ThirdPartDouYinShare::Init();
    ThirdPartNotifacation::RegNotification(t);
    ThirdPartLocalNotifacation::RegNotification(t);
    ThirdPartTTAds::Init(t);
    PlayerData& p = PlayerDataHolder::Get();
    // The very first start reports first_start_loading and sets the flag; a start that finds the
    // flag set reports Start_Loading instead.
    if (p.FirstStartLoadingOpen()) {
        StatEvent::SendStat(StatEventType::Start_Loading);
    } else {
        StatEvent::SendStat(StatEventType::first_start_loading);
        p.SetFirstStartLoadingOpen(true);
    }
}

void LoadingMgr::InitLanguage() {
    eng::Runtime* rt = eng::Runtime::Current();
    const std::string lang = rt ? rt->Device().systemLanguage : std::string("English");
    eng::Log::Info("wtf.........");
    eng::Log::Info("curLanguage = " + lang);
    eng::Log::Info(TextFormat::Format("InitLanguage  Screen.width={0}, Screen.height={1}",
                                      {rt ? rt->ScreenWidth() : 0, rt ? rt->ScreenHeight() : 0}));
    // The device language is applied once; a later LoadingMgr that finds the flag set leaves the
    // current language alone.
    if (S().languageChosen) return;
    S().languageChosen = true;
    if (lang == "Chinese" || lang == "ChineseSimplified" || lang == "ChineseTraditional") {
        CurLanguageType() = LanguageType::Chinese;
    } else if (lang == "French") {
        CurLanguageType() = LanguageType::French;
    } else if (lang == "Russian") {
        CurLanguageType() = LanguageType::Russian;
    } else {
        // Any other language name ends up as English, as does a missing runtime, for which lang is
        // "English" above.
        CurLanguageType() = LanguageType::English;
    }
    CommonTool::SetCurLanguage(CurLanguageType());
}

void LoadingMgr::OnStart() {
    // Cleared before the early return; Update counts the time-out down only while this is false.
    IsLoadCompleteScene() = false;
    if (!StartupError().empty()) return;  // nothing to load: the start-up is over
    UIPageMgr::ShowPage<UILoading>();
}

void LoadingMgr::Update() {
    // Stands outside the time-out check, so the rankings are updated each frame, also after
    // loading has finished or timed out.
    RankMgr::GetInstance().Update(eng::Time::DeltaTime());
    // The message goes out at most once per countdown. With 0.01 s left, a frame of 0.016 s gives
    // -0.006, which is set to 0 and announced; from then on the first condition fails. Completing
    // the scene or a start-up error stops the countdown without a message.
    if (m_CurTimeOut > 0 && !IsLoadCompleteScene() && StartupError().empty()) {
        m_CurTimeOut -= eng::Time::DeltaTime();
        if (m_CurTimeOut <= 0) {
            m_CurTimeOut = 0;
            MessageMgr::Send(MessageKeys::LoadSceneTimeOut);
            eng::Log::Info("m_CurTimeOut");
        }
    }
}
