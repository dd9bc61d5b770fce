// Settings of the stand-in game and configuration servers, read from the "server" section of
// the game's settings file: the game id and signing key shared with the client, the texts of
// the configuration server, the fixture rank boards and the stand-in's own rules.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "server/lib/ServerThread.h"

namespace devserver {

struct RankEntry {
    std::string name;
    double score = 0;
};

struct StandInOptions {
    std::string gameID;                     // 10 decimal digits
    std::string signKey;                    // 32 ASCII letters and digits; never logged
    std::string country = "其他";           // the region the login reply reports
    int eventOpen = 0;                      // the web-activity switch of the login reply
    std::int64_t renameIntervalSec = 300;   // a rename sooner than this after the last is refused (6)
    std::int64_t rankRefreshSec = 600;      // a player may ask for a board once in this time
    std::int64_t timestampWindowSec = 300;  // requests stamped further from now get 403
    std::vector<std::string> bannedWords;   // a name containing one (any case) is refused (7)
    std::map<std::string, std::string> configTexts;   // file name -> body of the config server
    std::map<int, std::vector<RankEntry>> rankBoard;  // board type -> fixture entries
    std::filesystem::path dataDir;                    // where the player store is kept
    ConnectionLimits connections;                     // workers, connections per address, request time-out
    int newPlayersPerMinute = 20;  // players one client address may create in a minute; more get 429
    // Seconds since 1970-01-01 UTC; the system clock when empty (tests move their own).
    std::function<std::int64_t()> now;

    // Reads the "server" section (the section itself, or a whole settings object holding it).
    // Returns false and sets `error` when a value is missing or malformed; the error never
    // quotes the signing key.
    static bool FromSettings(const nlohmann::json& settings, StandInOptions& out, std::string& error);
};

// True for exactly 10 decimal digits.
bool IsValidGameId(const std::string& id);
// True for exactly 32 ASCII letters and digits.
bool IsValidSignKey(const std::string& key);

}  // namespace devserver
