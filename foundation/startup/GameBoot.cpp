/*
 * Turns the settings file and its overrides into one JSON object, then brings a runtime to the
 * point where the game can start. LoadSettings yields the object that Start takes. Start registers
 * the component types, settles the server addresses, and only then registers the scenes and starts
 * the game.
 */
#include "foundation/startup/GameBoot.h"

#include <fstream>
#include <sstream>

#include "data/ConfigMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/net/RuntimeDelivery.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/res/Resources.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/UiSystem.h"
#include "foundation/startup/GameScenes.h"
#include "server/lib/Embedded.h"
#include "services/ServerSettings.h"

bool LoadSettings(const std::string& file, const std::vector<std::string>& overrides, nlohmann::json& out,
                  std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the settings file " + file;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        out = nlohmann::json::parse(ss.str());
    } catch (const std::exception& e) {
        error = "the settings file " + file + " is not JSON: " + e.what();
        return false;
    }
    if (!out.is_object()) {
        error = "the settings file " + file + " is not a JSON object";
        return false;
    }
    // Overrides apply in order, so a later one for the same key wins. When one is malformed, those
    // before it have already changed out.
    for (const std::string& o : overrides) {
        size_t eq = o.find('=');
        size_t dot = o.find('.');
        // The first dot must have text before it and a key between it and the first equals sign.
        // "a=1.5" fails because its dot, at 3, comes after the equals sign at 1.
        if (eq == std::string::npos || dot == std::string::npos || dot == 0 || dot + 1 >= eq) {
            error = "a setting override is written section.key=value, not \"" + o + "\"";
            return false;
        }
        // For "server.port=3001" dot is 6 and eq is 11, giving section "server", key "port" and
        // value "3001", which is then stored as a number.
        std::string section = o.substr(0, dot), key = o.substr(dot + 1, eq - dot - 1),
                    value = o.substr(eq + 1);
        nlohmann::json v = nlohmann::json::parse(value, nullptr, false);
        if (v.is_discarded()) v = value;
        // A section that is absent or holds something other than an object is replaced by an empty
        // object, since a key can only be set in an object.
        if (!out[section].is_object()) out[section] = nlohmann::json::object();
        out[section][key] = std::move(v);
    }
    return true;
}

std::string DefaultSettingsFile() {
    return eng::Resources::DefaultAssetRoot() + "/settings.json";
}

GameBoot::GameBoot() = default;
// Defined here because destroying m_embedded needs the full Embedded type, which the header only
// declares.
GameBoot::~GameBoot() = default;

void GameBoot::Start(eng::Runtime& rt, const nlohmann::json& settings) {
    eng::RegisterUiComponents();
    eng::RegisterAudioComponents();
    eng::RegisterRenderComponents();
    eng::RegisterPhysicsComponents();
    eng::AttachHttpDelivery(rt, eng::HttpClient::Default());

    ServerSettings server;
    std::string error;
    if (!ServerSettings::FromSettings(settings, server, error)) {
        // With unusable settings the game still starts, but no configuration server or current
        // server settings are set here.
        eng::Log::Error("settings: " + error);
    } else {
        if (server.IsEmbedded()) {
            m_embedded = devserver::StartEmbedded(settings, eng::DataFolder::Path() / "devserver", error);
            if (m_embedded)
                server.UseServers(m_embedded->GameBaseUrl(), m_embedded->ConfigHost(),
                                  m_embedded->ConfigPort());
            else
                eng::Log::Error("embedded server: " + error);
        }
        ConfigMgr::GetInstance().SetConfigServer(server.configServerHost, server.configServerPort);
        ServerSettings::SetCurrent(server);
    }
    RegisterGameScenes(rt);
    StartGame(rt, ReadStartupSwitches(settings));
}
