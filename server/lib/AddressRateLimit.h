// Counts events per client address over a sliding window and refuses past a limit: how the
// stand-in game server bounds the players one address may create. Thread safe.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace devserver {

class AddressRateLimit {
public:
    // At most `limit` events per address in any `windowSec` seconds.
    AddressRateLimit(int limit, std::int64_t windowSec);

    // True, and the event counted, when `address` had fewer than the limit in the window that
    // ends at `now` (seconds); false otherwise (a refused event is not counted).
    bool Allow(const std::string& address, std::int64_t now);

private:
    const std::size_t m_limit;
    const std::int64_t m_windowSec;
    std::mutex m_mutex;
    std::unordered_map<std::string, std::deque<std::int64_t>> m_events;  // times, oldest first
    std::int64_t m_lastSweep = 0;
};

}  // namespace devserver
