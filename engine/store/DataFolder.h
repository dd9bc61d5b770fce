// The player's persistent data folder: $XDG_DATA_HOME/drift, else ~/.local/share/drift, unless
// the command line (--data-dir) chose another one. Created on first use.
#pragma once

#include <filesystem>

namespace eng {

class DataFolder {
public:
    // The folder, created (with its parents) when missing. A folder that cannot be created is
    // logged and still returned, so the writes that follow report their own errors.
    static std::filesystem::path Path();
    // Uses `dir` instead of the per-user default; an empty path goes back to the default.
    static void SetOverride(const std::filesystem::path& dir);
    // The per-user default, ignoring any override (not created).
    static std::filesystem::path DefaultPath();
};

}  // namespace eng
