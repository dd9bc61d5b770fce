// The data folder: XDG data home rules (an unset, empty or relative $XDG_DATA_HOME falls back
// to ~/.local/share), with an override for --data-dir.
#include "engine/store/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/log/Log.h"

namespace eng {

namespace {

// Appended to both per-user defaults but not to an override, which is used exactly as given.
constexpr const char* kAppFolder = "drift";

std::mutex g_mutex;
// Empty means no override; g_mutex guards it.
std::filesystem::path g_override;

std::filesystem::path HomeDir() {
    // An empty HOME counts as unset. The password database is asked next, and the working
    // directory is the last resort.
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / kAppFolder;
    return HomeDir() / ".local" / "share" / kAppFolder;
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path dir;
    {
        // Copied under the lock, so the disk work below runs without holding it.
        std::lock_guard lock(g_mutex);
        dir = g_override;
    }
    if (dir.empty()) dir = DefaultPath();
    std::error_code ec;
    // A folder that already exists is no error, so this runs on each call and recreates one
    // deleted meanwhile.
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("cannot create data folder " + dir.string() + ": " + ec.message());
    return dir;
}

void DataFolder::SetOverride(const std::filesystem::path& dir) {
    std::lock_guard lock(g_mutex);
    g_override = dir;
}

}  // namespace eng
