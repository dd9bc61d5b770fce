/*
 * Builds a GameContext on a manual clock and drives it through the input harness. The constructor
 * prepares resources and a device, then hands the runtime to the context; the drive harness
 * borrows that runtime and shares the clock. Page set-ups feed static managers directly, while the
 * boot calls funnel into BootOn, which keeps the settings and the servers.
 */
#include "tests/common/GameHarness.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/ServerBoot.h"
#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "data/TableReader.h"
#include "engine/res/Resources.h"
#include "engine/ui/UiSystem.h"
#include "foundation/SaveTool.h"
#include "foundation/TimerMgr.h"
#include "game/GameBoot.h"
#include "garage/main/UIGameMain.h"

GameHarness::GameHarness(eng::DateTime start, int width, int height)
    : m_clock(std::make_shared<eng::ManualClock>(start)) {
    eng::Resources::ResetCounters();
    eng::Resources::ClearCache();
    eng::Resources::UseFileStore(std::string(DRIFT_SOURCE_DIR) + "/assets");
    auto rt = std::make_unique<eng::Runtime>();
    rt->SetScreenSize(width, height);
    eng::DeviceFacts device;
    device.uniqueId = "harness-device-0001";  // the player's identity on the stand-in server
    rt->SetDevice(device);
    // The context takes over the runtime, so the screen size and device are set first; from here
    // it is reached through Rt().
    m_game = std::make_unique<GameContext>(std::move(rt));
    m_drive = std::make_unique<eng::test::Harness>(m_game->Rt(), width, height, m_clock);
}

GameHarness::~GameHarness() {
    SaveTool::WaitForPendingSaves();
    // The drive harness holds a reference into the game's runtime, so it goes first. Resetting by
    // hand also lets the counters and cache be cleared after the game is gone.
    m_drive.reset();
    m_game.reset();
    m_servers.reset();
    eng::Resources::ResetCounters();
    eng::Resources::ClearCache();
}

void GameHarness::LoadTables() {
    for (const char* name : ConfigMgr::TableNameList)
        TableReader::Load(std::string(ConfigMgr::cfg_ExcelBasePath) + name, name);
}

void GameHarness::LoadConf() {
    ConfigMgr::GetInstance().LoadConfTable([] {});
}

PlayerData& GameHarness::UsePlayer(std::shared_ptr<PlayerData> state) {
    PlayerDataHolder::Refresh(std::move(state));
    return PlayerDataHolder::Get();
}

eng::Component* GameHarness::AddTimerHost() {
    eng::GameObject* host = eng::GameObject::Create("Startup");
    TimerMgr* timers = host->AddComponent<TimerMgr>();
    host->SetSurvivesSceneLoad(true);
    return timers;
}

void GameHarness::SavePlayerPastTutorial(const std::function<void(PlayerData&)>& edit) {
    PlayerData saved;
    saved.iGuideId = GuideId::Complete;
    saved.IsCompleteTrashGuide = true;
    saved.SetLastOffLineTime(m_clock->Now());
    // Runs last, so `edit` can override the guide and offline-time values set above.
    if (edit) edit(saved);
    // The stream is a temporary: it closes, and so flushes, at the end of this statement, before a
    // following boot reads the file.
    std::ofstream(SaveTool::PathFor(PlayerData::kSaveTypeName)) << saved.SaveText();
}

void GameHarness::SetDeviceLanguage(const std::string& language) {
    eng::DeviceFacts device = Rt().Device();
    device.systemLanguage = language;
    Rt().SetDevice(device);
}

void GameHarness::Boot(const std::vector<std::string>& overrides) {
    std::string error;
    if (!LoadSettings(DefaultSettingsFile(), overrides, m_settings, error)) {
        ADD_FAILURE() << error;
        return;
    }
    BootOn(m_settings);
}

void GameHarness::BootOn(const nlohmann::json& settings) {
    // Boot passes m_settings itself; the json assignment takes its argument by value, so assigning
    // it to itself keeps the content.
    m_settings = settings;
    m_servers = BootWithServers(*m_game, m_settings);
}

bool GameHarness::BootToMainPage(const std::vector<std::string>& overrides, double maxSeconds) {
    Boot(overrides);
    // The limit counts game time, not wall time: 40 s is at most 2400 frames. Instance() is tested
    // before isActive because it may still be null.
    const bool shown =
        StepUntil([] { return UIGameMain::Instance() && UIGameMain::Instance()->isActive; }, maxSeconds);
    if (!shown) ADD_FAILURE() << "the main page did not open within " << maxSeconds << " s";
    return shown;
}
