// The game-server settings of the client: the test and release base addresses, the
// configuration server, the game id and signing key shared with the server, the request
// time-outs and the size limit of replies. Read from the "server" section of
// assets/settings.json; the key is never logged.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

struct ServerSettings {
    static constexpr const char* kEmbedded = "embedded";

    std::string mode = kEmbedded;  // "embedded": the game runs the stand-in servers itself
    std::string testBaseUrl;       // plain HTTP, port 8080, ends with "/"
    std::string releaseBaseUrl;    // HTTPS, ends with "/"
    std::string configServerHost;
    int configServerPort = 3001;
    std::string gameID;   // 10 decimal digits
    std::string signKey;  // 32 ASCII letters and digits, used only inside signatures
    double connectTimeoutSec = 10.0;
    double totalTimeoutSec = 30.0;
    std::size_t maxReplyBytes = 1024 * 1024;  // a longer reply fails as a request
    // The debug switch (picks the test server, allows the data reset) for runs without the
    // start-up component (tools, tests); when the start-up runs, its own `isDebug` decides.
    // Not part of the "server" section.
    bool isDebug = false;

    bool IsEmbedded() const { return mode == kEmbedded; }
    // Points the test and release addresses at one game server and the configuration server
    // at `configHost`:`configPort` (the embedded servers).
    void UseServers(const std::string& gameBaseUrl, const std::string& configHost, int configPort);

    // Reads the section (or a whole settings object holding "server"). False with `error` when
    // a value is missing or malformed; the error never quotes the key.
    static bool FromSettings(const nlohmann::json& settings, ServerSettings& out, std::string& error);

    // The settings the game-server client uses (empty until set).
    static ServerSettings& Current();
    static void SetCurrent(ServerSettings settings);
};
