// A fixture for tests that boot the game: its data folder (saves, preferences, the stand-in
// server's store) is a fresh folder of the test's own, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/DataFolder.h"

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("drift-game-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        eng::DataFolder::SetOverride(m_dir);
    }
    void TearDown() override {
        eng::DataFolder::SetOverride({});
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_dir;
};
