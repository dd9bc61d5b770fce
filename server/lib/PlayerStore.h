// The stand-in game server's records, one per playerID, kept in "players.json" of its data
// folder and rewritten atomically after every change. Thread safe: the HTTP server answers
// on several threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace devserver {

class PlayerStore {
public:
    static constexpr const char* kFileName = "players.json";

    // Reads the file when present. A file that cannot be parsed, or holds a record that is not
    // an object with a text contextID (and a text playerName, if any), is moved aside as
    // "players.json.bad" (nothing is lost) and the store starts empty.
    explicit PlayerStore(std::filesystem::path dataDir);

    // Runs `fn` on the record of `playerID` under the lock; `create` makes it when missing
    // (with a fresh contextID). `fn` receives null when there is no record. Returns what
    // `fn` returns; the file is rewritten when `fn` reports a change through `changed`.
    using Edit = std::function<nlohmann::json(nlohmann::json* record, bool& changed)>;
    nlohmann::json With(const std::string& playerID, bool create, const Edit& fn);

    // Every record (copy), by playerID.
    nlohmann::json Players() const;
    bool Erase(const std::string& playerID);
    const std::filesystem::path& File() const { return m_file; }

private:
    void SaveLocked();

    std::filesystem::path m_file;
    mutable std::mutex m_mutex;
    nlohmann::json m_doc;  // {"nextContextID": n, "players": {id: record}}
};

}  // namespace devserver
