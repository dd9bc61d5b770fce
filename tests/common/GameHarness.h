// The one headless harness of the game: a GameContext (its world, managers and HTTP client, with
// the stand-in servers beside it as the app starts them) driven in fixed frames by the input
// harness, with a manual local clock. A test either boots the real game (settings, the stand-in
// servers on loopback ports, the loading chain, the game scene, up to the main page) or sets up
// only what its page needs (the packaged tables or fixtures, a player state, the timer host).
// Destroying the harness destroys the game.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "game/GameContext.h"
#include "tests/common/Harness.h"

class PlayerData;
namespace devserver {
class Embedded;
}

class GameHarness {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit GameHarness(eng::DateTime start = eng::DateTime(2026, 3, 1, 10, 0, 0), int width = 720,
                         int height = 1280);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    GameContext& Game() { return *m_game; }
    eng::Runtime& Rt() { return m_game->Rt(); }
    eng::test::Harness& Drive() { return *m_drive; }
    eng::ManualClock& Clock() { return *m_clock; }
    // What the game played, in order (the silent mixer of the drive harness).
    eng::SilentMixer& Sounds() { return m_drive->Sounds(); }
    const std::shared_ptr<eng::ManualClock>& ClockPtr() const { return m_clock; }

    // Page-level set-ups.
    void LoadTables();  // every packaged table
    void LoadConf();    // the "conf" table only
    PlayerData& UsePlayer(std::shared_ptr<PlayerData> state);
    eng::Component* AddTimerHost();  // the start-up object with the timer manager (returned)

    // Writes the save of a fresh player past the tutorial (and the bin hint), last seen now, into
    // the data folder, for a boot that opens the main page alone; `edit` changes the player
    // before it is written (level, parked cars, money).
    void SavePlayerPastTutorial(const std::function<void(PlayerData&)>& edit = {});
    // The language the device reports ("English", "ChineseSimplified", "French", "Russian"),
    // read by the boot.
    void SetDeviceLanguage(const std::string& language);

    // The real boot: the settings file with `overrides` ("section.key=value"), the embedded
    // servers on loopback, the loading scene. BootToMainPage then steps until the main page shows.
    void Boot(const std::vector<std::string>& overrides = {});
    // The same boot on settings read already.
    void BootOn(const nlohmann::json& settings);
    bool BootToMainPage(const std::vector<std::string>& overrides = {}, double maxSeconds = 40);
    const nlohmann::json& Settings() const { return m_settings; }
    // The stand-in servers the boot started (null before the boot or when none runs).
    devserver::Embedded* Servers() { return m_servers.get(); }

    // Frames through the input harness (input events, then the frame).
    void Step(int frames = 1) { m_drive->Step(frames); }
    void StepSeconds(double seconds) { m_drive->StepSeconds(seconds); }
    template <class F>
    bool StepUntil(F&& done, double maxSeconds) {
        return m_drive->StepUntil(std::forward<F>(done), maxSeconds);
    }

private:
    std::shared_ptr<eng::ManualClock> m_clock;
    std::unique_ptr<devserver::Embedded> m_servers;  // started by the boot; they outlive the game
    std::unique_ptr<GameContext> m_game;
    std::unique_ptr<eng::test::Harness> m_drive;
    nlohmann::json m_settings;
};
