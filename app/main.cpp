// The drift executable: reads the command line, prepares the data folder and the log, boots
// the runtime and runs it headless or in a window. Exit codes: 0 a run that went as asked, 1 a
// run with failed scripted input or a missing screenshot, 2 a bad command line or settings file,
// 3 a start-up that stopped (a required table did not load; the log says which and why).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CarPictures.h"
#include "app/ServerBoot.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/store/DataFolder.h"
#include "engine/store/DeviceId.h"
#include "foundation/SaveTool.h"
#include "frontend/AppRun.h"
#include "frontend/InputScript.h"
#include "frontend/Render3D.h"
#include "frontend/SdlClipboard.h"
#include "frontend/SdlUrlOpener.h"
#include "game/GameBoot.h"
#include "game/GameContext.h"
#include "services/AdSdks.h"

namespace {

// What the command line asked for. The times use -1 for "not given", because 0 is a valid value
// for both; Parse turns negative input away, so the mark cannot come from the user.
struct Options {
    bool headless = false;
    bool window = false;
    double seconds = -1;
    std::string dataDir;
    std::string screenshot;
    double screenshotAt = -1;
    std::string input;
    std::string settingsFile;
    std::vector<std::string> overrides;
    std::string carPicturesDir;
};

void Usage() {
    std::puts(
        "usage: drift [--headless | --window] [--seconds N] [--data-dir DIR] [--screenshot FILE --at "
        "SECONDS]\n"
        "             [--input FILE]\n"
        "  --headless        run without a window (also when no display is available)\n"
        "  --window          open the window even when no display variable is set\n"
        "  --seconds N       run N seconds of game time, then quit as a player closing the game would\n"
        "  --data-dir DIR    keep the save, preferences and log in DIR\n"
        "  --screenshot FILE write a PNG of what the window shows at the time given by --at\n"
        "  --input FILE      scripted input, one event per line\n"
        "  --settings FILE   read the settings from FILE instead of assets/settings.json\n"
        "  --set S.K=V       override one setting, e.g. --set startup.isDebug=true\n"
        "  --render-car-pictures DIR\n"
        "                    draw the garage's car pictures from the car templates into DIR/Cars and\n"
        "                    DIR/Shadow, then stop (no game is started)\n"
        "  -h, --help        print this and stop");
}

// Reads the arguments from left to right into `o` and prints the reason itself when it returns
// false, which main turns into exit code 2. An option given twice keeps its last value, except
// --set, which collects them. Checks that involve two options wait until the loop is over, so the
// order of the options does not matter.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the option and moves `i` onto it, so the loop does not read the
        // value as an option: for "--seconds 5" the next pass starts after the 5. The value is not
        // looked at, so one that begins with dashes is taken too.
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "drift: %s needs a value\n", what);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--window")
            o.window = true;
        else if (a == "--seconds") {
            const char* v = next("--seconds");
            if (!v) return false;
            char* end = nullptr;
            o.seconds = std::strtod(v, &end);
            // strtod leaves `end` at the first character it could not use, so "5s" stops at the
            // "s" and is refused instead of being read as 5.
            if (!end || *end || o.seconds < 0) {
                std::fprintf(stderr, "drift: --seconds takes a number of seconds, not \"%s\"\n", v);
                return false;
            }
        } else if (a == "--data-dir") {
            const char* v = next("--data-dir");
            if (!v) return false;
            o.dataDir = v;
        } else if (a == "--screenshot") {
            const char* v = next("--screenshot");
            if (!v) return false;
            o.screenshot = v;
        } else if (a == "--at") {
            const char* v = next("--at");
            if (!v) return false;
            char* end = nullptr;
            o.screenshotAt = std::strtod(v, &end);
            if (!end || *end || o.screenshotAt < 0) {
                std::fprintf(stderr, "drift: --at takes a number of seconds, not \"%s\"\n", v);
                return false;
            }
        } else if (a == "--input") {
            const char* v = next("--input");
            if (!v) return false;
            o.input = v;
        } else if (a == "--settings") {
            const char* v = next("--settings");
            if (!v) return false;
            o.settingsFile = v;
        } else if (a == "--set") {
            const char* v = next("--set");
            if (!v) return false;
            // Overrides are kept in the order given and handed to LoadSettings together.
            o.overrides.push_back(v);
        } else if (a == "--render-car-pictures") {
            const char* v = next("--render-car-pictures");
            if (!v) return false;
            o.carPicturesDir = v;
        } else if (a == "--help" || a == "-h") {
            Usage();
            // Stops at once, so arguments after --help are not checked.
            std::exit(0);
        } else {
            std::fprintf(stderr, "drift: unknown option %s\n", a.c_str());
            Usage();
            return false;
        }
    }
    if (o.headless && o.window) {
        std::fprintf(stderr, "drift: --headless and --window exclude each other\n");
        return false;
    }
    // Each side is true when its option is absent, so they differ exactly when one was given
    // without the other. Neither or both pass.
    if (o.screenshot.empty() != (o.screenshotAt < 0)) {
        std::fprintf(stderr, "drift: --screenshot FILE and --at SECONDS go together\n");
        return false;
    }
    // With --seconds 10, --at 12 is refused and --at 10 is allowed. Without --seconds the length
    // is still -1 and there is no end to compare with.
    if (!o.screenshot.empty() && o.seconds >= 0 && o.screenshotAt > o.seconds) {
        std::fprintf(stderr, "drift: --at %g is after the end of the run (--seconds %g)\n", o.screenshotAt,
                     o.seconds);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) return 2;
    // Picture mode returns before the settings, the data folder and the log file are touched, so
    // its errors go to stderr alone and the other options have no effect on it.
    if (!opt.carPicturesDir.empty()) {
        // Has to come before RenderAll, which loads the car table and the templates through
        // Resources.
        eng::Resources::UseFileStore(eng::Resources::DefaultAssetRoot());
        std::string error;
        if (!CarPictures::RenderAll(opt.carPicturesDir, error)) {
            std::fprintf(stderr, "drift: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    eng::frontend::AppRunSettings run;
    if (!opt.input.empty()) {
        // A script that does not parse stops the run before it starts.
        std::string error;
        run.script = eng::frontend::InputScript::Load(opt.input, error);
        if (!run.script) {
            std::fprintf(stderr, "drift: %s\n", error.c_str());
            return 2;
        }
        run.scriptName = opt.input;
    }
    nlohmann::json settings;
    {
        std::string error;
        // The first source that is set wins: --settings, then the DRIFT_SETTINGS variable, then
        // the default file.
        std::string file = opt.settingsFile;
        if (file.empty())
            file = std::getenv("DRIFT_SETTINGS") ? std::getenv("DRIFT_SETTINGS") : DefaultSettingsFile();
        if (!LoadSettings(file, opt.overrides, settings, error)) {
            std::fprintf(stderr, "drift: %s\n", error.c_str());
            return 2;
        }
    }
    // Must come before the Path call below, since the log file and the device id are placed by the
    // folder it returns.
    if (!opt.dataDir.empty()) eng::DataFolder::SetOverride(opt.dataDir);
    std::filesystem::path data = eng::DataFolder::Path();
    eng::Log::SetLogFile((data / "drift.log").string());

    // The runtime is made here so that its device facts are in place before the game takes it
    // over. After the move below `rt` is null, and the runtime is reached through game.Rt().
    auto rt = std::make_unique<eng::Runtime>();
    eng::DeviceFacts device = eng::DeviceFacts::FromHost();
    device.uniqueId = eng::LoadOrCreateDeviceId(data);
    rt->SetDevice(device);
    eng::frontend::InstallRender3D();  // the world is drawn under the UI
    eng::Log::Info("drift starting, data folder " + data.string());

    // Falls back to headless only when neither mode was asked for and neither display variable
    // exists. This has to be settled before the lines below, which use opt.headless for the run,
    // the link opener and the clipboard.
    if (!opt.headless && !opt.window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        opt.headless = true;
    run.headless = opt.headless;
    run.seconds = opt.seconds;
    run.screenshot = opt.screenshot;
    // Turns the "not given" mark into 0. Parse has made sure that the file name is empty in that
    // case, so a 0 with a file name is a real --at 0.
    run.screenshotAt = opt.screenshotAt < 0 ? 0 : opt.screenshotAt;
    eng::frontend::AppRunResult result;
    std::string startupError;
    std::unique_ptr<devserver::Embedded> servers;  // outlive the game
    {
        // The block sets the game's lifetime: it ends at the closing brace while `servers`,
        // declared outside, is still alive. Anything needed afterwards has to be copied out before
        // then.
        GameContext game(std::move(rt));
        // A window run opens links in the desktop's browser; a headless run only logs them.
        if (!opt.headless) AdSdks::Get().urlOpener = std::make_shared<eng::frontend::SdlUrlOpener>();
        // The windowed program copies to the system clipboard; a headless run has none.
        if (!opt.headless)
            AdSdks::Get().makeClipboard = [] { return std::make_shared<eng::frontend::SdlClipboard>(); };
        // Runs after the link opener and the clipboard are set, so they are in place while the
        // game boots.
        servers = BootWithServers(game, settings);
        result = eng::frontend::RunApp(game.Rt(), run);
        // Copied because the game is gone by the time the exit code is chosen.
        startupError = game.StartupError();
        // The quit calls asked for a save: let the writer finish it before the game goes.
        if (!SaveTool::WaitForPendingSaves()) eng::Log::Error("quit: the last save did not finish in time");
    }  // the game is torn down: the world, then every manager
    // Stops the servers now that no game can call them, and before the closing log line.
    servers.reset();
    eng::Log::Info("drift stopped after " + std::to_string(result.frames) + " frames");
    // Checked first, so a start-up that stopped gives 3 even if scripted input failed as well.
    if (!startupError.empty()) return 3;
    // A result can be bad with no script failures, in which case nothing is logged here and only
    // the exit code tells.
    if (!result.Ok()) {
        if (result.scriptFailures > 0)
            eng::Log::Error(std::to_string(result.scriptFailures) + " scripted input events failed");
        return 1;
    }
    return 0;
}
