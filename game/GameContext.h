// GameContext: the game as one object. It owns the game's state (every manager, page registry,
// bus, timer handle and table store, through the foundation's Context), the frame loop's world,
// the HTTP client the game talks through and the in-process stand-in servers; it registers every
// component type the game's templates use and wires the subsystems to each other (the slots the
// lower layers leave for the features above them). Destroying it tears the game down: the world
// first, while the managers its components reach are still there, then every manager, newest
// first, then the servers. The app's quit and every test's end are this destruction; a second
// context starts from nothing.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "foundation/Context.h"

namespace eng {
class Runtime;
class HttpClient;
}  // namespace eng
namespace devserver {
class Embedded;
}
class SdkWiring;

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

    // Reads the server settings, starts the embedded stand-in servers when they ask for it (a
    // failure is logged and the game goes on without them), makes the phone SDKs of this build
    // (their desktop stand-ins, as the "ads" and "net" settings say; SDKs a test has put in
    // AdSdks first are kept), and loads the loading scene.
    void Boot(const nlohmann::json& settings);
    devserver::Embedded* Embedded() const { return m_embedded.get(); }
    // Why the start-up stopped (a required table did not load); empty while the game goes on.
    std::string StartupError() const;

private:
    void Wire();

    Context m_state;  // first: it goes last
    std::shared_ptr<eng::HttpClient> m_http;
    std::unique_ptr<eng::Runtime> m_runtime;
    std::unique_ptr<SdkWiring> m_sdks;  // the phone SDKs of this build; they need the runtime
    std::unique_ptr<devserver::Embedded> m_embedded;
};

// Registers every component type the game's templates and scenes use (engine and game).
void RegisterGameComponents();
