#include "server/lib/Embedded.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace devserver {

Embedded::Embedded(std::unique_ptr<GameServer> game, std::unique_ptr<ConfigServer> config)
    : m_game(std::move(game)), m_config(std::move(config)) {}

Embedded::~Embedded() {
    m_game->Stop();
    m_config->Stop();
}

std::string Embedded::GameBaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_game->Port()) + "/";
}

std::unique_ptr<Embedded> StartEmbedded(const nlohmann::json& settings, const std::filesystem::path& dataDir,
                                        std::string& error) {
    StandInOptions options;
    if (!StandInOptions::FromSettings(settings, options, error)) return nullptr;
    options.dataDir = dataDir;
    auto config = std::make_unique<ConfigServer>(options.configTexts, options.connections);
    auto game = std::make_unique<GameServer>(std::move(options));
    if (!game->Start("127.0.0.1", 0, error) || !config->Start("127.0.0.1", 0, error)) return nullptr;
    eng::Log::Info("devserver: game server on port " + std::to_string(game->Port()) +
                   ", configuration server on port " + std::to_string(config->Port()));
    return std::make_unique<Embedded>(std::move(game), std::move(config));
}

}  // namespace devserver
