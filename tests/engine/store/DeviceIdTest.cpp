/*
 * Checks that a device id of 32 characters is made once, read back the same from its folder, and
 * made anew when the stored file holds garbage.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/store/DeviceId.h"

TEST(DeviceIdTest, MadeOnceAndKept) {
    auto dir = std::filesystem::temp_directory_path() / ("drift-devid-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same number could already hold an id.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string a = eng::LoadOrCreateDeviceId(dir);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(eng::LoadOrCreateDeviceId(dir), a);
    std::ofstream(dir / "device_id") << "garbage";
    std::string b = eng::LoadOrCreateDeviceId(dir);
    EXPECT_EQ(b.size(), 32u);
    EXPECT_NE(b, "garbage");
    std::filesystem::remove_all(dir);
}
