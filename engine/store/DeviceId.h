// The device's unique id: made once from random bytes and kept in the data folder, so it stays
// the same across runs of the game on this machine.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

// Reads "device_id" in `folder`, creating it (32 hex digits) when missing or unreadable.
std::string LoadOrCreateDeviceId(const std::filesystem::path& folder);

}  // namespace eng
