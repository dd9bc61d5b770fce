// Everything between the command line and the first frame of the game: the settings file with
// its overrides, the stand-in servers started in-process when the settings ask for them, the
// server and configuration addresses, HTTP delivery in the frame loop, component registration
// and the loading scene. The app and the headless harness boot the game through it.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {
class Runtime;
}
namespace devserver {
class Embedded;
}

// Reads the settings file (a JSON object) and applies "section.key=value" overrides; a value is
// read as JSON when it parses ("true", "3001", "\"x\"") and as text otherwise. False with `error`
// when the file is not a JSON object or an override is not of that form.
bool LoadSettings(const std::string& file, const std::vector<std::string>& overrides, nlohmann::json& out,
                  std::string& error);
// "assets/settings.json" of the asset folder.
std::string DefaultSettingsFile();

class GameBoot {
public:
    GameBoot();
    ~GameBoot();  // stops the in-process servers
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // Boots the game on `rt` with the settings. A failure to start the embedded servers is logged
    // and the game goes on without them (the online features then take their failure paths).
    void Start(eng::Runtime& rt, const nlohmann::json& settings);
    devserver::Embedded* Embedded() const { return m_embedded.get(); }

private:
    std::unique_ptr<devserver::Embedded> m_embedded;
};
