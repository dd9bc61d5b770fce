// LoadingMgr: the start-up component of the loading scene. On creation it prepares the process
// (frame rate, screen, logger, "conf" table, player state, service wrappers, language, timer
// manager) and keeps its object alive across scene loads; when it starts it opens the loading
// page, and every frame it counts down the 30 s load time-out that guarantees the game scene
// loads even when a preload never reports back. Its object hosts the long-lived routines.
// A required table that does not load stops the start-up instead: the reason is logged, the
// time-out and the loading chain stop, and the frame loop is asked to quit. With the debug switch
// on, its object also carries the frame-rate meter and the log's console, and the debug button
// page opens.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "data/PlayerRecords.h"
#include "engine/core/Component.h"
#include "foundation/Context.h"

class PlayerData;

// The scene switches of the start-up (from the settings and the command line).
struct StartupSwitches {
    bool isUsedData = true;
    bool isDebug = false;
    bool isTest = false;
};

class LoadingMgr : public eng::Component {
public:
    static constexpr float kMaxTimeOut = 30.0f;

    static LoadingMgr* Inst() { return InstanceOf<LoadingMgr>::Get(); }
    eng::GameObject* RootObject() const { return _rootObject.Get(); }
    // Where routines that must outlive pages run: this component, else the UI root.
    static eng::Component* RoutineHost();

    // The switches the next LoadingMgr is created with.
    static StartupSwitches& Switches() { return S().switches; }

    bool isUsedData = true;
    bool isDebug = false;
    std::shared_ptr<PlayerData> gPlayerData;
    // The language chosen at start-up and whether the game scene's load has begun.
    static LanguageType& CurLanguageType() { return S().curLanguageType; }
    static bool& IsLoadCompleteScene() { return S().isLoadCompleteScene; }
    float m_CurTimeOut = kMaxTimeOut;
    float m_maxTimeOut = kMaxTimeOut;
    std::string CurCountryCode;
    std::function<void()> m_OnInitCallBack;

    // Ends a start-up that cannot go on because the required table `table` did not load
    // (`error`, as the table loader logged it): logs why, stops the load time-out and asks the
    // frame loop to quit. The first reason is kept.
    static void StopForTable(const std::string& table, const std::string& error);
    // Why the start-up stopped; empty while it goes on.
    static const std::string& StartupError() { return S().startupError; }

    // The player state a start-up begins with, made live and fixed up (PlayerData::AfterLoad): the
    // saved one when `fromSave` and its file reads, else a new game (also when reading it threw).
    static std::shared_ptr<PlayerData> StartPlayerState(bool fromSave);

    void InitSDK();
    void InitCallBack(std::function<void()> callback) { m_OnInitCallBack = std::move(callback); }
    static void InitAds() {}
    bool JudgeCountryCodeIsCN() const { return CurCountryCode.find("CN") != std::string::npos; }

    void OnCreated() override;
    void OnStart() override;
    void Update() override;
    void OnDestroyed() override;

    static void ResetForTests();

private:
    void OnConfLoaded();
    void InitLanguage();

    // The start-up's state in the game context (it outlives the loading object).
    struct State {
        StartupSwitches switches;
        bool languageChosen = false;
        bool isLoadCompleteScene = false;
        LanguageType curLanguageType = LanguageType::English;
        std::string startupError;
    };
    static State& S() { return Context::Of<State>(); }
    eng::Ref<eng::GameObject> _rootObject;
};
