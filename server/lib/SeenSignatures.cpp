#include "server/lib/SeenSignatures.h"

namespace devserver {

bool SeenSignatures::FirstUse(const std::string& signature, std::int64_t stamp, std::int64_t now) {
    std::lock_guard lock(m_mutex);
    while (!m_byStamp.empty() && m_byStamp.begin()->first < now - m_windowSec) {
        for (const std::string& s : m_byStamp.begin()->second) m_seen.erase(s);
        m_byStamp.erase(m_byStamp.begin());
    }
    if (!m_seen.insert(signature).second) return false;
    m_byStamp[stamp].push_back(signature);
    return true;
}

std::size_t SeenSignatures::Size() const {
    std::lock_guard lock(m_mutex);
    return m_seen.size();
}

}  // namespace devserver
