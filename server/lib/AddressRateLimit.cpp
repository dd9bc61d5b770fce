#include "server/lib/AddressRateLimit.h"

#include <algorithm>

namespace devserver {

AddressRateLimit::AddressRateLimit(int limit, std::int64_t windowSec)
    : m_limit(static_cast<std::size_t>(std::max(limit, 0))), m_windowSec(windowSec) {}

bool AddressRateLimit::Allow(const std::string& address, std::int64_t now) {
    std::lock_guard lock(m_mutex);
    const std::int64_t since = now - m_windowSec;
    // Once a window, forget the addresses with nothing left in it, so the table stays as small
    // as the set of recent clients.
    if (now - m_lastSweep >= m_windowSec) {
        std::erase_if(m_events, [&](const auto& e) { return e.second.empty() || e.second.back() <= since; });
        m_lastSweep = now;
    }
    std::deque<std::int64_t>& times = m_events[address];
    while (!times.empty() && times.front() <= since) times.pop_front();
    if (times.size() >= m_limit) return false;
    times.push_back(now);
    return true;
}

}  // namespace devserver
