// GameContext: the game as one object. It owns the game's state (every manager, page registry,
// bus, timer handle and table store, through the foundation's Context), the frame loop's world
// and the HTTP client the game talks through; it registers every component type the game's
// templates use and wires the subsystems to each other (the slots the lower layers leave for the
// features above them). Destroying it tears the game down: the world first, while the managers
// its components reach are still there, then every manager, newest first. The app's quit and
// every test's end are this destruction; a second context starts from nothing. The stand-in
// servers are not the game's: the app (or the test harness) starts them beside it and hands their
// addresses to the boot.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "foundation/Context.h"

namespace eng {
class Runtime;
class HttpClient;
}  // namespace eng
class SdkWiring;

// Where the stand-in servers started beside the game listen: the game server's base address
// (that "miniGameFB/" follows), the configuration server's host and port, and the partner
// pages' host (empty when none runs: the "web.partnerHost" setting stays).
struct EmbeddedServers {
    std::string gameBaseUrl;
    std::string configHost;
    int configPort = 0;
    std::string partnerHost;
};

class GameContext {
public:
    // A fresh game on `runtime` (a new runtime when null). The context is current until destroyed.
    explicit GameContext(std::unique_ptr<eng::Runtime> runtime = nullptr);
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    eng::Runtime& Rt() { return *m_runtime; }
    Context& State() { return m_state; }
    eng::HttpClient& Http() { return *m_http; }

    // Reads the server settings; with the server mode "embedded" the game talks to `servers`
    // (with none handed, that is logged and the game goes on at the addresses of its settings).
    // Then makes the phone SDKs of this build (their desktop stand-ins, as the "ads" and "net"
    // settings say; SDKs a test has put in AdSdks first are kept), and loads the loading scene.
    void Boot(const nlohmann::json& settings, const std::optional<EmbeddedServers>& servers = std::nullopt);
    // Why the start-up stopped (a required table did not load); empty while the game goes on.
    std::string StartupError() const;

private:
    void Wire();

    Context m_state;  // first: it goes last
    std::shared_ptr<eng::HttpClient> m_http;
    std::unique_ptr<eng::Runtime> m_runtime;
    std::unique_ptr<SdkWiring> m_sdks;  // the phone SDKs of this build; they need the runtime
};

// Registers every component type the game's templates and scenes use (engine and game).
void RegisterGameComponents();
