// A data folder of its own for a test that boots the game: a fresh temporary folder, made the
// game's data folder while the object lives, then removed with its content.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/DataFolder.h"

class TempDataFolder {
public:
    TempDataFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "drift-data-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) m_path = tmpl;
        eng::DataFolder::SetOverride(m_path);
    }
    ~TempDataFolder() {
        eng::DataFolder::SetOverride({});
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
