// The request records of the game-server protocol whose JSON is written from a record: fields
// in declaration order, an absent text written as JSON null.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

using OptText = std::optional<std::string>;

struct LoginRequest {
    OptText opType, sync, playerID, playerName, gameID, os, device, token, timestamp, signature, version;
    nlohmann::ordered_json ToJson() const;
};

struct SignRequest {
    OptText opType, sync, playerID, gameID, sign, timestamp, signature;
    nlohmann::ordered_json ToJson() const;
};

struct RenameRequest {
    OptText opType, sync, playerID, gameID, playerName, timestamp, signature;
    nlohmann::ordered_json ToJson() const;
};

// Belongs to ReportTurnTableLastTime, which sends nothing.
struct TurnTableRequest {
    OptText opType, sync, playerID, score, delayTime, gameID, gains, currentTime, timestamp, signature;
    nlohmann::ordered_json ToJson() const;
};
