// The stand-in servers run inside the game process on loopback ports the OS picks, so that a
// single machine runs the whole game with no set-up: the game server, the configuration server
// and, when the settings describe it ("server.standIn.partner"), the partner's web pages. The
// game points its server addresses at them (GameBaseUrl, ConfigHost, ConfigPort, PartnerHost)
// and keeps the returned object alive for the run.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "server/lib/ConfigServer.h"
#include "server/lib/GameServer.h"
#include "server/lib/PartnerServer.h"

namespace devserver {

class Embedded {
public:
    Embedded(std::unique_ptr<GameServer> game, std::unique_ptr<ConfigServer> config,
             std::unique_ptr<PartnerServer> partner = nullptr);
    ~Embedded();  // stops the servers

    // "http://127.0.0.1:<port>/": the base address that "miniGameFB/" follows.
    std::string GameBaseUrl() const;
    std::string ConfigHost() const { return "127.0.0.1"; }
    int GamePort() const { return m_game->Port(); }
    int ConfigPort() const { return m_config->Port(); }
    // "http://127.0.0.1:<port>/": the partner host the web pages' paths follow; empty when no
    // partner runs.
    std::string PartnerHost() const;
    GameServer& Game() { return *m_game; }

private:
    std::unique_ptr<GameServer> m_game;
    std::unique_ptr<ConfigServer> m_config;
    std::unique_ptr<PartnerServer> m_partner;
};

// Starts the servers from the settings (the whole settings object or its "server" section),
// keeping players in `dataDir`. Returns null with `error` when the settings are unusable or a
// port cannot be bound.
std::unique_ptr<Embedded> StartEmbedded(const nlohmann::json& settings, const std::filesystem::path& dataDir,
                                        std::string& error);

}  // namespace devserver
