/*
 * Builds the servers from one settings object, starts them on loopback and hands them to one
 * owner, whose destruction stops them. Both option sets are read before a server is made, so
 * unusable settings open no port. The addresses are built from the bound ports and mean something
 * only after the start.
 */
#include "server/lib/Embedded.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace devserver {

Embedded::Embedded(std::unique_ptr<GameServer> game, std::unique_ptr<ConfigServer> config,
                   std::unique_ptr<PartnerServer> partner)
    : m_game(std::move(game)), m_config(std::move(config)), m_partner(std::move(partner)) {}

Embedded::~Embedded() {
    m_game->Stop();
    m_config->Stop();
    if (m_partner) m_partner->Stop();
}

std::string Embedded::PartnerHost() const {
    return m_partner ? "http://127.0.0.1:" + std::to_string(m_partner->Port()) + "/" : std::string();
}

std::string Embedded::GameBaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_game->Port()) + "/";
}

std::unique_ptr<Embedded> StartEmbedded(const nlohmann::json& settings, const std::filesystem::path& dataDir,
                                        std::string& error) {
    StandInOptions options;
    if (!StandInOptions::FromSettings(settings, options, error)) return nullptr;
    PartnerOptions partnerOptions;
    bool partnerWanted = false;
    if (!PartnerOptions::FromSettings(settings, partnerOptions, partnerWanted, error)) return nullptr;
    options.dataDir = dataDir;
    // The order matters: the game server takes options by move, so the other two must have copied
    // their parts before.
    auto config = std::make_unique<ConfigServer>(options.configTexts, options.connections);
    auto partner = partnerWanted
                       ? std::make_unique<PartnerServer>(std::move(partnerOptions), options.connections)
                       : nullptr;
    auto game = std::make_unique<GameServer>(std::move(options));
    // Port 0 lets the OS pick a free port. The first failure ends the chain, and returning
    // destroys the servers already started.
    if (!game->Start("127.0.0.1", 0, error) || !config->Start("127.0.0.1", 0, error) ||
        (partner && !partner->Start("127.0.0.1", 0, error)))
        return nullptr;
    eng::Log::Info("devserver: game server on port " + std::to_string(game->Port()) +
                   ", configuration server on port " + std::to_string(config->Port()));
    if (partner) eng::Log::Info("devserver: partner pages on port " + std::to_string(partner->Port()));
    return std::make_unique<Embedded>(std::move(game), std::move(config), std::move(partner));
}

}  // namespace devserver
