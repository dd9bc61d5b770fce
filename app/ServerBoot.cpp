/*
 * Starts the embedded servers if the settings ask for them, then boots the game with their
 * addresses and hands the servers to the caller to own.
 */
#include "app/ServerBoot.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/DataFolder.h"
#include "game/GameContext.h"
#include "services/ServerSettings.h"

std::unique_ptr<devserver::Embedded> BootWithServers(GameContext& game, const nlohmann::json& settings) {
    std::unique_ptr<devserver::Embedded> servers;
    std::optional<EmbeddedServers> addresses;
    ServerSettings server;
    std::string error;
    // Settings that do not read are the boot's to report.
    if (ServerSettings::FromSettings(settings, server, error) && server.IsEmbedded()) {
        // A null result leaves the addresses empty as well, so the boot below gets the same
        // arguments as in the other server modes.
        servers = devserver::StartEmbedded(settings, eng::DataFolder::Path() / "devserver", error);
        if (servers)
            addresses = EmbeddedServers{servers->GameBaseUrl(), servers->ConfigHost(), servers->ConfigPort(),
                                        servers->PartnerHost()};
        else
            eng::Log::Error("embedded server: " + error);
    }
    game.Boot(settings, addresses);
    return servers;
}
