#include "server/lib/SeenSignatures.h"

#include <charconv>

namespace devserver {

namespace {

// The first 16 hex digits as a number; the whole text hashed when it is not hex (no signature
// of the protocol).
std::uint64_t KeyOf(const std::string& signature) {
    std::uint64_t key = 0;
    const char* end = signature.data() + std::min<std::size_t>(16, signature.size());
    if (signature.size() >= 16 && std::from_chars(signature.data(), end, key, 16).ptr == end) return key;
    return std::hash<std::string>{}(signature);
}

}  // namespace

bool SeenSignatures::FirstUse(const std::string& signature, std::int64_t stamp, std::int64_t now) {
    std::lock_guard lock(m_mutex);
    while (!m_order.empty() && m_order.front().first < now - m_windowSec) {
        m_seen.erase(m_order.front().second);
        m_order.pop_front();
    }
    const std::uint64_t key = KeyOf(signature);
    if (!m_seen.insert(key).second) return false;
    m_order.emplace_back(stamp, key);
    return true;
}

std::size_t SeenSignatures::Size() const {
    std::lock_guard lock(m_mutex);
    return m_seen.size();
}

}  // namespace devserver
