// The stand-in partner service: the partner platform's pages the game opens in its web view,
// over plain HTTP on loopback. It answers
//
//   GET /game_channel/tolvenry?token=<Base64>      the contest page
//   GET /game_event/lumtarrow/activity?device_id=  the screen-record activity page
//
// with the links the page follows, as the desktop web view reads them: a text/plain body, one
// link a line, in order. The contest page decrypts the token (AES-128-ECB, PKCS#7, Base64) with
// its key, taken from the raw query as the game writes it (Base64 unescaped: "+" stays "+"), and
// replies
//
//   uniwebview://get-gem?token=<Base64 of "join_count=J&chip_count=C&diamond_count=D">
//   uniwebview://close_webview
//
// with J, C and D from its options; a token that is missing or does not decrypt to the game's
// token text gets 400 and no links. The activity page only closes:
//
//   byted://close_webview
//
// (400 without a device id). Tokens, their plain texts and device ids are never logged.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "server/lib/ServerThread.h"

namespace devserver {

struct PartnerOptions {
    // The contest token's key: the same value as the game's "web.tokenKey" (16 letters and
    // digits); never logged.
    std::string tokenKey;
    // What the contest page reports the player did: joins, chips spent, diamonds won.
    int joinCount = 1, chipCount = 1, diamondCount = 10;

    // Reads the "partner" object of the "server" section's "standIn" (the whole settings object
    // or its "server" section). False with `error` naming the key (never the key's value).
    // `present` is false, and true returned, when there is no "partner" object.
    static bool FromSettings(const nlohmann::json& settings, PartnerOptions& out, bool& present,
                             std::string& error);
};

// The partner's token cipher: AES-128 in ECB mode with PKCS#7 padding, written in Base64.
std::string SealPartnerToken(const std::string& text, const std::string& key);
// The plain text of a token; empty when it is not Base64 or does not decrypt with `key`.
std::optional<std::string> OpenPartnerToken(const std::string& base64, const std::string& key);

class PartnerServer {
public:
    static constexpr const char* kContestPath = "/game_channel/tolvenry";
    static constexpr const char* kActivityPath = "/game_event/lumtarrow/activity";

    explicit PartnerServer(PartnerOptions options, const ConnectionLimits& limits = {});
    ~PartnerServer();

    bool Start(const std::string& host, int port, std::string& error);
    void Stop();
    int Port() const { return m_thread.Port(); }

    struct Reply {
        int status = 200;
        std::string body;
    };
    // The answer to the contest page's raw query (what follows "?" in the request line).
    Reply Contest(const std::string& rawQuery) const;
    Reply Activity(const std::string& rawQuery) const;

private:
    PartnerOptions m_options;
    ServerThread m_thread;
};

}  // namespace devserver
