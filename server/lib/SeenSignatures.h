// The signatures of the requests the stand-in game server has accepted, kept for as long as
// their time stamps may stay within the window: a request replayed inside the window carries a
// signature seen already and is refused. (The protocol has no nonce: the same request signed
// twice within one second carries the same signature, and the second is refused too.) Each is
// kept as the first 64 bits of its SHA-1, some 50 bytes a request: two signatures alike in
// those bits among millions are less likely than one in a million. Thread safe.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>

namespace devserver {

class SeenSignatures {
public:
    explicit SeenSignatures(std::int64_t windowSec) : m_windowSec(windowSec) {}

    // True when `signature` (40 hex digits, of a request stamped `stamp`, accepted at `now`)
    // was not seen before, and remembers it; false for a repeat. Forgets, oldest accepted
    // first, the signatures whose stamps have left the window (the time-stamp check refuses
    // those requests by itself).
    bool FirstUse(const std::string& signature, std::int64_t stamp, std::int64_t now);
    std::size_t Size() const;

private:
    const std::int64_t m_windowSec;
    mutable std::mutex m_mutex;
    std::unordered_set<std::uint64_t> m_seen;
    std::deque<std::pair<std::int64_t, std::uint64_t>> m_order;  // stamp and key, as accepted
};

}  // namespace devserver
