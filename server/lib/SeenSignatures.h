// The signatures of the requests the stand-in game server has accepted, kept for as long as
// their time stamps stay within the window: a request replayed inside the window carries a
// signature seen already and is refused. (The protocol has no nonce: the same request signed
// twice within one second carries the same signature, and the second is refused too.) Thread
// safe.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace devserver {

class SeenSignatures {
public:
    explicit SeenSignatures(std::int64_t windowSec) : m_windowSec(windowSec) {}

    // True when `signature` (of a request stamped `stamp`, accepted at `now`) was not seen
    // before, and remembers it; false for a repeat. Forgets the signatures whose stamps have
    // left the window (the time-stamp check refuses those requests by itself).
    bool FirstUse(const std::string& signature, std::int64_t stamp, std::int64_t now);
    std::size_t Size() const;

private:
    const std::int64_t m_windowSec;
    mutable std::mutex m_mutex;
    std::unordered_set<std::string> m_seen;
    std::map<std::int64_t, std::vector<std::string>> m_byStamp;  // the same signatures, by stamp
};

}  // namespace devserver
