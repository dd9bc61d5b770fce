// The stand-in game server's records, one row per playerID in the SQLite database "players.db"
// of its data folder: a write-ahead journal, one transaction per change, prepared statements
// only, and a schema version in the database header. A "players.json" left by earlier versions
// is taken over once when found. Thread safe: the HTTP server answers on several threads, and
// they share one connection behind a lock. Several server processes may share one data folder:
// each change, from its read to its write, is one transaction, a new player's contextID is
// taken inside it, and no two players can hold the same contextID (a counter set back or
// damaged by hand only makes the numbering go on past the highest id held).
//
// Durability: commits are synchronous at the journal's checkpoints only (SQLite's NORMAL level
// in WAL mode): a crash of the process loses nothing committed, a power cut may lose the last
// moments of changes but never leaves a damaged file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace devserver {

struct SqliteDb;  // the connection and its prepared statements

class PlayerStore {
public:
    static constexpr const char* kFileName = "players.db";
    static constexpr const char* kLegacyFileName = "players.json";
    static constexpr int kSchemaVersion = 2;

    // What every call throws when the database fails (a full disk, a damaged file, a store
    // that could not be opened); the store has logged why.
    struct Unavailable : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // What a read throws for a stored record that is not a JSON object (the store itself works).
    struct DamagedRecord : Unavailable {
        using Unavailable::Unavailable;
    };

    // Opens (or creates) the database. A "players.json" beside it is taken over when the store
    // holds no players yet, then renamed "players.json.migrated"; one that cannot be parsed,
    // or holds a record that is not an object with a text contextID (and a text playerName, if
    // any), is moved aside as "players.json.bad" (nothing is lost); one found while the store
    // already holds players is left where it is, with an error in the log. A database that
    // cannot be opened, or was written by a newer schema, is left untouched: Ready() is false.
    explicit PlayerStore(std::filesystem::path dataDir);
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    bool Ready() const;
    // Why the store is not ready (empty when it is).
    const std::string& Error() const { return m_error; }

    // Runs `fn` on the record of `playerID` under the lock; `create` makes it when missing
    // (with a fresh contextID). `fn` receives null when there is no record. Returns what
    // `fn` returns; the record is written when `fn` reports a change through `changed`.
    using Edit = std::function<nlohmann::json(nlohmann::json* record, bool& changed)>;
    nlohmann::json With(const std::string& playerID, bool create, const Edit& fn);

    bool Contains(const std::string& playerID) const;
    // Every record (copy), by playerID: reads the whole store.
    nlohmann::json Players() const;
    bool Erase(const std::string& playerID);

    // The boards: the record's number under "bestDistance" or "bestStage" (0 when it has none).
    enum class Score { BestDistance, BestStage };
    struct Ranked {
        std::string playerID;
        std::optional<std::string> playerName;  // none when the record has no name
        double score = 0;
    };
    // The `limit` players of the highest score, highest first; equal scores by contextID (as
    // text), then playerID. Read from an index: its cost does not grow with the store.
    std::vector<Ranked> Best(Score score, std::size_t limit) const;

    const std::filesystem::path& File() const { return m_file; }

private:
    void Open();
    void TakeOverLegacyFile(const std::filesystem::path& legacy);
    SqliteDb& Checked() const;

    std::filesystem::path m_file;
    std::string m_error;
    mutable std::mutex m_mutex;
    std::unique_ptr<SqliteDb> m_db;
};

}  // namespace devserver
