/*
 * Returns the stored id when the file's first line is exactly 32 lowercase hex digits, and
 * otherwise makes a new one, writes it through AtomicReplace and returns it even when that write
 * fails.
 */
#include "engine/store/DeviceId.h"

#include <fstream>
#include <random>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/store/AtomicReplace.h"

namespace eng {

std::string LoadOrCreateDeviceId(const std::filesystem::path& folder) {
    const auto file = folder / "device_id";
    {
        std::ifstream in(file);
        std::string id;
        if (in && std::getline(in, id) && id.size() == 32 &&
            id.find_first_not_of("0123456789abcdef") == std::string::npos)
            return id;
    }
    std::random_device rd;
    std::ostringstream ss;
    ss << std::hex;
    for (int i = 0; i < 4; ++i) {
        unsigned v = rd();
        // Goes from the top digit down, so leading zeros stay: 0x2f gives 0000002f.
        for (int k = 0; k < 8; ++k) ss << ((v >> (28 - 4 * k)) & 0xf);
    }
    std::string id = ss.str();
    auto r = AtomicReplace(file, id + "\n");
    if (!r.ok) Log::Error("device id could not be kept: " + r.error);
    return id;
}

}  // namespace eng
