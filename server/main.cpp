// drift-server: the stand-in game server and configuration server (and, when the settings have
// its section, the stand-in partner pages) as a program of their own, for running the game
// against a server on another process or machine.
//   drift-server [--port P] [--config-port Q] [--partner-port R] [--data DIR] [--settings FILE]
//                [--host ADDR]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "server/lib/ConfigServer.h"
#include "server/lib/GameServer.h"
#include "server/lib/PartnerServer.h"

namespace {

// Runs the game server, the configuration server and, when the settings ask for it, the partner
// pages in one process until SIGINT or SIGTERM arrives. Control goes from the command line to the
// settings file, then to checked options, then to servers built from them. The signal handler and
// the main loop share just this flag. The exit code is 2 for a bad command line, 1 when the
// settings or a server start fails, and 0 after help or an orderly stop.
volatile std::sig_atomic_t g_stop = 0;

// Sets the flag and leaves the stopping to main, because very little may be done inside a signal
// handler; logging or joining threads is not allowed there.
void OnSignal(int) {
    g_stop = 1;
}

void Usage() {
    std::puts(
        "usage: drift-server [--port P] [--config-port Q] [--partner-port R] [--data DIR] [--settings FILE]\n"
        "                    [--host ADDR]\n"
        "  --port P          game server port (default 8080)\n"
        "  --config-port Q   configuration server port (default 3001)\n"
        "  --partner-port R  partner pages port (default 3002; only with server.standIn.partner)\n"
        "  --data DIR        folder of the player store (default ./devserver-data)\n"
        "  --settings FILE   settings file with the \"server\" section (default assets/settings.json)\n"
        "  --host ADDR       address to listen on (default 127.0.0.1, loopback only)");
}

// Leaves `port` untouched on failure. Trailing characters are refused, so "80a" fails at `*end`,
// and a number too big for long comes back as LONG_MAX and fails the range test.
bool ParsePort(const char* text, int& port) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 0 || v > 65535) return false;
    port = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8080;
    int configPort = 3001;
    int partnerPort = 3002;
    std::string data = "devserver-data";
    std::string settingsFile = "assets/settings.json";
    std::string host = "127.0.0.1";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Tested before the check for a value, since help is the one option that takes none.
        if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "drift-server: %s needs a value\n", a.c_str());
            Usage();
            return 2;
        }
        const char* v = argv[++i];
        if (a == "--port" || a == "--config-port" || a == "--partner-port") {
            // The conditional yields the chosen variable itself, not a copy, so ParsePort writes
            // straight into port, configPort or partnerPort.
            if (!ParsePort(v, a == "--port" ? port : a == "--config-port" ? configPort : partnerPort)) {
                std::fprintf(stderr, "drift-server: %s takes a port number, not \"%s\"\n", a.c_str(), v);
                return 2;
            }
        } else if (a == "--data") {
            data = v;
        } else if (a == "--settings") {
            settingsFile = v;
        } else if (a == "--host") {
            host = v;
        } else {
            std::fprintf(stderr, "drift-server: unknown option %s\n", a.c_str());
            Usage();
            return 2;
        }
    }

    std::ifstream in(settingsFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves `in` failed. An empty file marks just `text` as failed,
    // so it passes here and goes on to the JSON parser as an empty text.
    if (!in) {
        std::fprintf(stderr, "drift-server: cannot read the settings file %s\n", settingsFile.c_str());
        return 1;
    }
    nlohmann::json settings;
    std::string error;
    if (!eng::ParseJson(text.str(), settings, error)) {
        std::fprintf(stderr, "drift-server: the settings file %s is %s\n", settingsFile.c_str(),
                     error.c_str());
        return 1;
    }
    devserver::StandInOptions options;
    if (!devserver::StandInOptions::FromSettings(settings, options, error)) {
        std::fprintf(stderr, "drift-server: %s: %s\n", settingsFile.c_str(), error.c_str());
        return 1;
    }
    devserver::PartnerOptions partnerOptions;
    bool partnerWanted = false;
    if (!devserver::PartnerOptions::FromSettings(settings, partnerOptions, partnerWanted, error)) {
        std::fprintf(stderr, "drift-server: %s: %s\n", settingsFile.c_str(), error.c_str());
        return 1;
    }
    // Set after FromSettings has filled the options, so the folder from the command line is the
    // one used.
    options.dataDir = data;
    std::unique_ptr<devserver::PartnerServer> partner;
    if (partnerWanted)
        partner = std::make_unique<devserver::PartnerServer>(std::move(partnerOptions), options.connections);
    // Built, like the partner server, before the game server, because the next line moves
    // `options` away and its texts and connection limits can't be read after that.
    devserver::ConfigServer config(options.configTexts, options.connections);
    devserver::GameServer game(std::move(options));
    // Starts the servers one after another and stops at the first failure, so `error` holds the
    // message of the server that failed and the later ones are not started.
    if (!game.Start(host, port, error) || !config.Start(host, configPort, error) ||
        (partner && !partner->Start(host, partnerPort, error))) {
        std::fprintf(stderr, "drift-server: %s\n", error.c_str());
        return 1;
    }
    // Before the game server's line, which tells a watcher that every server is up.
    if (partner)
        eng::Log::Info("drift-server: partner pages on " + host + ":" + std::to_string(partner->Port()));
    eng::Log::Info("drift-server: game server on " + host + ":" + std::to_string(game.Port()) +
                   ", configuration server on " + host + ":" + std::to_string(config.Port()) + ", data in " +
                   data);
    // Installed once the servers run; a signal during start-up still has its default effect and
    // ends the process at once. From here on the loop below notices the flag within about 100 ms.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    game.Stop();
    config.Stop();
    if (partner) partner->Stop();
    eng::Log::Info("drift-server: stopped");
    return 0;
}
