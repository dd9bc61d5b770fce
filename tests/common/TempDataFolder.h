// A data folder of one test's own: a fresh folder under the temporary directory, the game's data
// folder while the object lives, and removed with it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/DataFolder.h"

namespace testdata {

class TempDataFolder {
public:
    explicit TempDataFolder(const std::string& prefix)
        : m_path(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        eng::DataFolder::SetOverride(m_path);
    }
    ~TempDataFolder() {
        eng::DataFolder::SetOverride({});
        std::filesystem::remove_all(m_path);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace testdata
