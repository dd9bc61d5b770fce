// The game's boot beside its stand-in servers, for the app and the test harness. With the server
// mode "embedded" (the packaged default) the game server and the configuration server start in
// this process on loopback ports the system picks, keeping their players in the data folder's
// "devserver", and the game boots pointed at them; a start that fails is logged and the game goes
// on without them. Other modes boot the game at the addresses of its settings.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "server/lib/Embedded.h"

class GameContext;

// Boots `game` on `settings`; returns the servers started for it (null when none), which must
// outlive the game.
std::unique_ptr<devserver::Embedded> BootWithServers(GameContext& game, const nlohmann::json& settings);
