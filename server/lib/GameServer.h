// The stand-in game server: speaks the game's signed JSON protocol under "miniGameFB/"
// ("option.do" for every opType, "enter.do", "clear.do") over plain HTTP. Every request must
// carry a valid signature made with the shared game id and key and a time stamp within the
// window (403 otherwise), and a request whose signature was accepted before within the window
// (a replay) gets 403 too; a body that is not a JSON object, or nests deeper than
// eng::ParseJson reads, gets 400, and so does a playerID that is empty, too long or holds a
// control character. A stored record that is not as the server writes it (a field of another
// kind) gets the protocol's failure reply, never an HTTP error. Players are known by their playerID and kept
// in a PlayerStore. One client address may create only so many players a minute (429 past that), and the HTTP
// side bounds each connection (see ServerThread).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "server/lib/AddressRateLimit.h"
#include "server/lib/PlayerStore.h"
#include "server/lib/SeenSignatures.h"
#include "server/lib/ServerThread.h"
#include "server/lib/StandInOptions.h"

namespace devserver {

class GameServer {
public:
    static constexpr const char* kBasePath = "/miniGameFB/";

    explicit GameServer(StandInOptions options);
    ~GameServer();

    // Serves on `host`:`port` (0: a port the OS picks). False with `error` when the address
    // cannot be bound or the player store could not be opened.
    bool Start(const std::string& host, int port, std::string& error);
    void Stop();
    int Port() const { return m_thread.Port(); }

    struct Reply {
        int status = 200;
        std::string body;
    };
    // Answers one request for "option.do", "enter.do" or "clear.do" (what the HTTP routes call)
    // from the client address `client`; an empty address (a caller in this process) is not
    // held to the new-player limit. A store that fails gets 503.
    Reply Handle(const std::string& route, const std::string& body, const std::string& client = "");

    PlayerStore& Store() { return m_store; }
    std::int64_t Now() const;

private:
    Reply Dispatch(const std::string& route, const nlohmann::ordered_json& req, const std::string& playerID,
                   const std::string& client);
    Reply Option(const nlohmann::ordered_json& req, const std::string& playerID, const std::string& client);
    Reply Login(const nlohmann::ordered_json& req, const std::string& playerID, const std::string& client);
    Reply Sign(const nlohmann::ordered_json& req, const std::string& playerID);
    Reply Rename(const nlohmann::ordered_json& req, const std::string& playerID);
    Reply Rank(const nlohmann::ordered_json& req, const std::string& playerID);
    Reply UpdateKnownPlayer(const std::string& playerID, const std::function<Reply(nlohmann::json&)>& update);
    Reply Chip(const nlohmann::ordered_json& req, const std::string& playerID);
    Reply OffLineTime(const std::string& playerID);
    Reply Token(const nlohmann::ordered_json& req, const std::string& playerID);
    Reply EndlessStart(const std::string& playerID);
    Reply Clear(const std::string& playerID);
    bool IsBanned(const std::string& name) const;

    StandInOptions m_options;
    PlayerStore m_store;
    AddressRateLimit m_newPlayers;
    SeenSignatures m_seen;
    ServerThread m_thread;
};

}  // namespace devserver
