/*
 * Reads and checks the server settings and keeps the current ones in the game context.
 * FromSettings fills a fresh object and hands it over after the last check, so a failed read
 * leaves the caller's settings untouched. It does not install what it read: that is the job of
 * SetCurrent, after which Current returns the new values. UseServers changes the addresses of an
 * existing object directly, without those checks.
 */
#include "services/ServerSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "foundation/Context.h"

namespace {

ServerSettings& Storage() {
    return Context::Of<ServerSettings>();
}

bool StartsWith(const std::string& s, const char* prefix) {
    // Searching backwards from position 0 can match at the very start and nowhere else, so the
    // rest of the text is not scanned.
    return s.rfind(prefix, 0) == 0;
}

// Writes `out` on success alone. The scheme by itself is refused, as something has to follow it,
// and an address ending in "host" is stored ending in "host/", so that a path can be appended
// directly.
bool ReadBase(const nlohmann::json& s, const char* key, const char* scheme, std::string& out,
              std::string& error) {
    if (!s.contains(key) || !s[key].is_string()) {
        error = std::string("\"") + key + "\" must be a text";
        return false;
    }
    std::string url = s[key].get<std::string>();
    if (!StartsWith(url, scheme) || url.size() <= std::char_traits<char>::length(scheme)) {
        error = std::string("\"") + key + "\" must be an address starting with " + scheme;
        return false;
    }
    if (url.back() != '/') url += '/';
    out = url;
    return true;
}

}  // namespace

// Both base addresses get the same text, so whichever one a caller picks leads to the same server.
// An empty address stays empty instead of turning into "/".
void ServerSettings::UseServers(const std::string& gameBaseUrl, const std::string& configHost,
                                int configPort) {
    testBaseUrl = gameBaseUrl;
    if (!testBaseUrl.empty() && testBaseUrl.back() != '/') testBaseUrl += '/';
    releaseBaseUrl = testBaseUrl;
    configServerHost = configHost;
    configServerPort = configPort;
}

bool ServerSettings::FromSettings(const nlohmann::json& settings, ServerSettings& out, std::string& error) {
    // Without an object under "server", the settings themselves are taken as the section, which
    // lets a caller pass either form.
    const nlohmann::json& s =
        settings.is_object() && settings.contains("server") && settings["server"].is_object()
            ? settings["server"]
            : settings;
    if (!s.is_object()) {
        error = "the server settings are not an object";
        return false;
    }
    // Optional values that are absent keep the defaults of the struct, such as port 3001. This
    // includes isDebug, which is not read here, so a successful read sets it to false in `out` and
    // a caller that wants it must set it afterwards.
    ServerSettings r;
    if (s.contains("mode")) {
        if (!s["mode"].is_string()) {
            error = "\"mode\" must be a text";
            return false;
        }
        r.mode = s["mode"].get<std::string>();
    }
    if (!ReadBase(s, "testBaseUrl", "http://", r.testBaseUrl, error) ||
        !ReadBase(s, "releaseBaseUrl", "https://", r.releaseBaseUrl, error)) {
        return false;
    }
    if (!s.contains("configServerHost") || !s["configServerHost"].is_string() ||
        s["configServerHost"].get<std::string>().empty()) {
        error = "\"configServerHost\" must be a host name";
        return false;
    }
    r.configServerHost = s["configServerHost"].get<std::string>();
    if (s.contains("configServerPort")) {
        if (!s["configServerPort"].is_number_integer() || s["configServerPort"].get<int>() <= 0 ||
            s["configServerPort"].get<int>() > 65535) {
            error = "\"configServerPort\" must be a port number";
            return false;
        }
        r.configServerPort = s["configServerPort"].get<int>();
    }
    // True for an empty text as well, so the length checks below are what refuse one.
    const auto digits = [](const std::string& t) {
        return std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    const auto alnum = [](const std::string& t) {
        return std::all_of(t.begin(), t.end(), [](unsigned char c) { return c < 128 && std::isalnum(c); });
    };
    // The order matters: `contains` has to come before the indexing, which needs an existing key
    // in a const object, and the type test before `get`, which throws on a wrong type.
    if (!s.contains("gameID") || !s["gameID"].is_string() || s["gameID"].get<std::string>().size() != 10 ||
        !digits(s["gameID"].get<std::string>())) {
        error = "\"gameID\" must be a text of 10 decimal digits";
        return false;
    }
    r.gameID = s["gameID"].get<std::string>();
    if (!s.contains("signKey") || !s["signKey"].is_string() || s["signKey"].get<std::string>().size() != 32 ||
        !alnum(s["signKey"].get<std::string>())) {
        error = "\"signKey\" must be a text of 32 ASCII letters and digits";
        return false;
    }
    r.signKey = s["signKey"].get<std::string>();
    // Pairs each key with the member it fills, so both time-outs share one check. Zero is refused,
    // while fractions such as 0.5 are accepted.
    for (auto [key, target] : {std::pair{"connectTimeoutSec", &r.connectTimeoutSec},
                               std::pair{"totalTimeoutSec", &r.totalTimeoutSec}}) {
        if (!s.contains(key)) continue;
        if (!s[key].is_number() || !(s[key].get<double>() > 0)) {
            error = std::string("\"") + key + "\" must be a positive number of seconds";
            return false;
        }
        *target = s[key].get<double>();
    }
    if (s.contains("maxReplyBytes")) {
        const nlohmann::json& v = s["maxReplyBytes"];
        // A whole number above 0 (one past the 64-bit range reads as negative here).
        if (!v.is_number_integer() || v.get<std::int64_t>() <= 0) {
            error = "\"maxReplyBytes\" must be a positive whole number of bytes";
            return false;
        }
        r.maxReplyBytes = static_cast<std::size_t>(v.get<std::int64_t>());
    }
    out = std::move(r);
    return true;
}

ServerSettings& ServerSettings::Current() {
    return Storage();
}

// Assigns into the stored object instead of replacing it, so references obtained earlier from
// Current() see the new values.
void ServerSettings::SetCurrent(ServerSettings settings) {
    Storage() = std::move(settings);
}
