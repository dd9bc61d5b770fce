// Signs game-server requests. The signature is the SHA-1 (40 lower-case hex digits) of the
// request's values and the signing key plus a UTC time stamp, sorted as texts by UTF-16 code
// units and joined with no separator. Keys never enter it, only values; nulls are skipped;
// nested objects count as their JSON text, booleans as "True" / "False", numbers in decimal.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class RequestSigner {
public:
    // Seconds since 1970-01-01 00:00:00 UTC. Empty: the system clock.
    using UtcClock = std::function<double()>;
    static void SetClock(UtcClock clock);

    // The current time stamp: whole seconds, rounded to the nearest (ties to even).
    static std::string Timestamp();

    // [timestamp, signature] for a JSON text, with the key of ServerSettings::Current().
    // Throws std::invalid_argument when the text is not a JSON object or nests deeper than
    // eng::ParseJson reads.
    static std::pair<std::string, std::string> Sign(std::string_view json);
    static std::pair<std::string, std::string> Sign(std::string_view json, const std::string& key);

    // The sorted texts that are joined and hashed (key and time stamp included).
    static std::vector<std::string> SignedTexts(std::string_view json, const std::string& key,
                                                const std::string& timestamp);
    static std::string Signature(std::string_view json, const std::string& key, const std::string& timestamp);

    // Lower-case hex SHA-1 of the text's UTF-8 bytes.
    static std::string Sha1Hex(std::string_view text);
};
