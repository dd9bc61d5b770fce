/*
 * Keeps player records as JSON text in an SQLite table, with a few values copied into columns for
 * lookup and sorting. The constructor opens the file, creates or upgrades its tables, prepares the
 * statements and then takes over an older JSON file if there is one. The public calls on players
 * take the lock, fetch the connection through Checked() and run prepared statements through a
 * short-lived Use, which resets the statement when it goes. A failed statement is logged and
 * thrown as Unavailable, and a Transaction left that way is rolled back. The JSON record is the
 * source of the columns, so code that writes a record must write its columns too.
 */
#include "server/lib/PlayerStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/json/JsonText.h"
#include "engine/log/Log.h"

namespace devserver {

namespace {

// Must agree with the counter's starting value inside kSchema, where the number is written out
// again.
constexpr std::int64_t kFirstContextId = 10000001;
constexpr int kBusyTimeoutMs = 5000;  // another process holding the file (a second server on it)

// Version 2. Records are the JSON objects the server edits; the columns beside them are drawn
// from the records, for the store to look up and sort by. No two players share a contextID.
constexpr const char* kSchema = R"sql(
CREATE TABLE players (
    playerID TEXT PRIMARY KEY NOT NULL,
    contextID TEXT NOT NULL,
    record TEXT NOT NULL,
    playerName TEXT,
    bestDistance REAL NOT NULL DEFAULT 0,
    bestStage REAL NOT NULL DEFAULT 0
) WITHOUT ROWID;
-- The boards read these alone, in this order: a few entries, however many players there are.
CREATE INDEX players_by_distance ON players (bestDistance DESC, contextID, playerID, playerName);
CREATE INDEX players_by_stage ON players (bestStage DESC, contextID, playerID, playerName);
CREATE UNIQUE INDEX players_by_context ON players (contextID);
CREATE TABLE meta (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;
INSERT INTO meta (key, value) VALUES ('nextContextID', 10000001);
PRAGMA user_version = 2;
)sql";

// From version 1, which did not hold the contextIDs unique (the players that shared one have
// been given new ones first).
constexpr const char* kUpgradeFrom1 = R"sql(
CREATE UNIQUE INDEX players_by_context ON players (contextID);
PRAGMA user_version = 2;
)sql";

// The version is a literal inside the SQL texts, so raising the constant stops the build here
// until kSchema and the upgrade steps have been looked at.
static_assert(PlayerStore::kSchemaVersion == 2, "kSchema creates version 2");

// Every record is an object with a text contextID and, when named, a text name: the login
// and the boards read both without further checks.
bool ValidRecords(const nlohmann::json& players) {
    for (const auto& [id, rec] : players.items()) {
        // The order of the tests matters: operator[] on a const JSON object needs the key to
        // exist, so contains() has to come first.
        if (!rec.is_object() || !rec.contains("contextID") || !rec["contextID"].is_string()) return false;
        if (rec.contains("playerName") && !rec["playerName"].is_string()) return false;
    }
    return true;
}

const char* ScoreKey(PlayerStore::Score score) {
    return score == PlayerStore::Score::BestDistance ? "bestDistance" : "bestStage";
}

// A score is the record's number under its key, 0 when it has none.
double ScoreOf(const nlohmann::json& record, PlayerStore::Score score) {
    // A number stored as text, such as "12", is not a number here and scores 0.
    const char* key = ScoreKey(score);
    return record.contains(key) && record[key].is_number() ? record[key].get<double>() : 0.0;
}

// The columns beside a record.
struct Columns {
    std::string contextID;
    std::optional<std::string> playerName;
    double bestDistance = 0;
    double bestStage = 0;
    // With() compares the columns before and after an edit with this, to choose between the short
    // and the full update.
    bool operator==(const Columns&) const = default;
};

// Never refuses a record: a contextID that is missing or not text gives empty text, and a name
// that is missing or not text gives no name, stored as NULL.
Columns ColumnsOf(const nlohmann::json& record) {
    Columns c;
    if (record.contains("contextID") && record["contextID"].is_string())
        c.contextID = record["contextID"].get<std::string>();
    if (record.contains("playerName") && record["playerName"].is_string())
        c.playerName = record["playerName"].get<std::string>();
    c.bestDistance = ScoreOf(record, PlayerStore::Score::BestDistance);
    c.bestStage = ScoreOf(record, PlayerStore::Score::BestStage);
    return c;
}

}  // namespace

// One prepared statement, finalized with its owner.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Finalizing a null statement does nothing, so one that was never prepared, or whose Prepare
    // failed, needs no special case.
    ~Statement() { sqlite3_finalize(m_stmt); }
    // Call it once per object: a second call would overwrite m_stmt without finalizing the first
    // statement. The persistent flag tells SQLite that the statement will be kept and reused for
    // long.
    int Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    }
    sqlite3_stmt* Get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

struct SqliteDb {
    sqlite3* db = nullptr;
    std::filesystem::path file;
    Statement begin, commit, rollback;
    Statement find, contains, insert, update, updateColumns, erase, all, count, nextId, setNextId,
        contextTaken, maxContext, bestDistance, bestStage;

    ~SqliteDb() {
        // The statements are finalized after this body: close_v2 closes once they are.
        sqlite3_close_v2(db);
    }

    // Call it straight after the failing SQLite call, since sqlite3_errmsg describes the latest
    // call on the connection.
    [[noreturn]] void Fail(const std::string& what) const {
        const std::string why = what + ": " + sqlite3_errmsg(db);
        eng::Log::Error("devserver: " + file.string() + ": " + why);
        throw PlayerStore::Unavailable(why);
    }

    // Runs SQL without values (the schema, pragmas); false with `error` on failure.
    bool Exec(const char* sql, std::string& error) const {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
        // SQLite allocates the message, so it is copied and then released with sqlite3_free, which
        // accepts null.
        error = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }
};

namespace {

// A use of a prepared statement: values bound in, rows stepped out, reset when it ends.
class Use {
public:
    // Two live Uses of one Statement would share its bindings and its position, so end the first
    // before starting another; the inner blocks in the methods below do that.
    Use(const SqliteDb& db, const Statement& s) : m_db(db), m_stmt(s.Get()) {}
    ~Use() {
        // The reset ends the statement's run; a SELECT left on a row would keep its read open. Its
        // return code repeats an error that Step() has already reported, so it is ignored.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    Use& Text(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may be gone by the time the
        // statement runs.
        Check(
            sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Use& OptionalText(int index, const std::optional<std::string>& value) {
        if (value) return Text(index, *value);
        Check(sqlite3_bind_null(m_stmt, index));
        return *this;
    }
    Use& Int(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(m_stmt, index, value));
        return *this;
    }
    Use& Real(int index, double value) {
        Check(sqlite3_bind_double(m_stmt, index, value));
        return *this;
    }
    // True while there is a row to read.
    bool Step() {
        // When Fail throws from here, the Use is unwound and the statement is reset, ready for its
        // next use.
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) m_db.Fail(std::string("cannot run \"") + sqlite3_sql(m_stmt) + "\"");
        return false;
    }
    void Run() {
        while (Step()) {
        }
    }
    std::string TextAt(int column) const {
        // The text is asked for before its byte count, because fetching it may convert the value
        // and change the count. The pointer lasts only until the next step or reset, hence the
        // copy; NULL reads as empty text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))) : "";
    }
    std::int64_t IntAt(int column) const { return sqlite3_column_int64(m_stmt, column); }
    double RealAt(int column) const { return sqlite3_column_double(m_stmt, column); }
    std::optional<std::string> OptionalTextAt(int column) const {
        // The type is checked before the text is read, since a conversion by the read would make
        // the reported type meaningless.
        if (sqlite3_column_type(m_stmt, column) == SQLITE_NULL) return std::nullopt;
        return TextAt(column);
    }

private:
    void Check(int rc) const {
        if (rc != SQLITE_OK) m_db.Fail("cannot bind a value");
    }
    const SqliteDb& m_db;
    sqlite3_stmt* m_stmt;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back when left without Commit().
class Transaction {
public:
    // IMMEDIATE takes the write lock at the start, waiting up to kBusyTimeoutMs for another
    // process. A plain BEGIN would take it at the first write, which can be refused if another
    // process wrote after our read. If this throws, no transaction is open and the destructor does
    // not run.
    explicit Transaction(const SqliteDb& db) : m_db(db) { Use(db, db.begin).Run(); }
    ~Transaction() {
        if (m_done) return;
        // Stepped directly rather than through Use, whose failure would throw out of a destructor.
        // An error is ignored: SQLite may have rolled back by itself already, after a full disk
        // for example.
        sqlite3_step(m_db.rollback.Get());
        sqlite3_reset(m_db.rollback.Get());
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Use(m_db, m_db.commit).Run();
        // Set after COMMIT has succeeded, so a COMMIT that throws still leads to the rollback.
        m_done = true;
    }

private:
    const SqliteDb& m_db;
    bool m_done = false;
};

// Adds one row, with the columns drawn from the same record that is stored. Runs inside the
// caller's transaction; a playerID or contextID already held breaks a unique key and ends in
// Unavailable.
void Insert(const SqliteDb& db, const std::string& playerID, const nlohmann::json& record) {
    const Columns c = ColumnsOf(record);
    Use(db, db.insert)
        .Text(1, playerID)
        .Text(2, c.contextID)
        .Text(3, record.dump())
        .OptionalText(4, c.playerName)
        .Real(5, c.bestDistance)
        .Real(6, c.bestStage)
        .Run();
}

// The contextID for a new player, read inside the transaction that adds it: the stored counter,
// unless a player holds that id already (a counter set back or damaged by hand), then one past
// the highest id held.
std::int64_t NextContextId(const SqliteDb& db) {
    // With a counter of 10000005 that nobody holds, the result is 10000005. With a counter set
    // back to 10000001, which is held, and 10000007 as the highest id, it is 10000008. A missing
    // counter row counts as kFirstContextId.
    std::int64_t next = kFirstContextId;
    {
        Use counter(db, db.nextId);
        if (counter.Step()) next = std::max(next, counter.IntAt(0));
    }
    if (!Use(db, db.contextTaken).Text(1, std::to_string(next)).Step()) return next;
    Use highest(db, db.maxContext);
    // An aggregate without GROUP BY returns one row, so the result of Step() need not be tested.
    // The cast reads text that does not start with a number as 0.
    highest.Step();
    // Leaves room for two additions: the one below, and the caller's when it stores the id after
    // this one as the next counter.
    if (highest.IntAt(0) >= INT64_MAX - 1)
        db.Fail("no contextID is left after " + std::to_string(highest.IntAt(0)));
    const std::int64_t after = std::max(next, highest.IntAt(0) + 1);
    eng::Log::Warn("devserver: " + db.file.string() + ": the next contextID " + std::to_string(next) +
                   " is held already; counting on from " + std::to_string(after));
    return after;
}

// DamagedRecord derives from Unavailable, so handlers of Unavailable, such as the one in the
// version 1 upgrade, catch a damaged record as well.
nlohmann::json ParseRecord(const std::filesystem::path& file, const std::string& playerID,
                           const std::string& text) {
    nlohmann::json record;
    std::string error;
    if (!eng::ParseJson(text, record, error) || !record.is_object()) {
        eng::Log::Error("devserver: " + file.string() + ": the record of a player is not a JSON object");
        throw PlayerStore::DamagedRecord("the record of " + playerID + " is damaged");
    }
    return record;
}

}  // namespace

namespace {

// Gives every player but the first (by playerID) of each contextID that several players share a
// contextID of its own, past the highest one held; inside the caller's transaction. Version 1
// stores could hold such players (two servers on one file numbered them alike).
bool RenumberSharedContextIds(const SqliteDb& db, std::string& error) {
    // Prepared locally because Open() prepares the store's own set after the upgrade; these are
    // finalized on return, before the caller commits.
    Statement shared, highest, change, counterRead, counterWrite;
    if (counterRead.Prepare(db.db, "SELECT value FROM meta WHERE key = 'nextContextID'") != SQLITE_OK ||
        counterWrite.Prepare(db.db, "UPDATE meta SET value = ?1 WHERE key = 'nextContextID'") != SQLITE_OK ||
        shared.Prepare(db.db,
                       "SELECT playerID, contextID, record FROM players WHERE contextID IN "
                       "(SELECT contextID FROM players GROUP BY contextID HAVING count(*) > 1) "
                       "ORDER BY contextID, playerID") != SQLITE_OK ||
        highest.Prepare(db.db, "SELECT max(CAST(contextID AS INTEGER)) FROM players") != SQLITE_OK ||
        change.Prepare(db.db, "UPDATE players SET contextID = ?2, record = ?3 WHERE playerID = ?1") !=
            SQLITE_OK) {
        error = sqlite3_errmsg(db.db);
        return false;
    }
    try {
        struct Row {
            std::string playerID, contextID, record;
        };
        // The rows are collected before the first UPDATE, since changing a table while a SELECT
        // walks it can make rows appear twice or not at all.
        std::vector<Row> rows;
        {
            Use read(db, shared);
            while (read.Step()) rows.push_back({read.TextAt(0), read.TextAt(1), read.TextAt(2)});
        }
        if (rows.empty()) return true;
        // Ends up as the largest of the first id, the highest held plus one, and the counter: with
        // 10000004 held and a counter of 10000003, numbering goes on from 10000005.
        std::int64_t next = kFirstContextId;
        {
            Use top(db, highest);
            if (top.Step()) next = std::max(next, top.IntAt(0) + 1);
        }
        {
            Use counter(db, counterRead);
            if (counter.Step()) next = std::max(next, counter.IntAt(0));
        }
        // Row 0 is the first of its group and keeps its id. If A, B and C share 10000002 and next
        // is 10000005, B gets 10000005, C gets 10000006 and the counter becomes 10000007. The old
        // ids stay in `rows`, so C still matches B after B has been renumbered.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (rows[i].contextID != rows[i - 1].contextID) continue;
            nlohmann::json record = ParseRecord(db.file, rows[i].playerID, rows[i].record);
            const std::string id = std::to_string(next++);
            // The id is held both in the record and in its column; both change in the same UPDATE.
            record["contextID"] = id;
            Use(db, change).Text(1, rows[i].playerID).Text(2, id).Text(3, record.dump()).Run();
            eng::Log::Warn("devserver: " + db.file.string() + ": " + rows[i].playerID + " shared contextID " +
                           rows[i].contextID + " with " + rows[i - 1].playerID + "; now " + id);
        }
        Use(db, counterWrite).Int(1, next).Run();
    } catch (const PlayerStore::Unavailable& e) {
        // One damaged record among the sharing players fails the whole upgrade, and Open() then
        // rolls it back.
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace

PlayerStore::PlayerStore(std::filesystem::path dataDir) : m_file(dataDir / kFileName) {
    std::error_code ec;
    // An error is not handled here: without the folder, opening the database fails and Open()
    // reports that.
    std::filesystem::create_directories(dataDir, ec);
    Open();
    const std::filesystem::path legacy = dataDir / kLegacyFileName;
    if (Ready() && std::filesystem::exists(legacy, ec)) TakeOverLegacyFile(legacy);
}

// Defined here, where SqliteDb is complete, because the unique_ptr needs its destructor; the
// header only declares the type.
PlayerStore::~PlayerStore() = default;

bool PlayerStore::Ready() const {
    // m_db is set by the last step of Open() and dropped again if taking over the older file
    // fails.
    return m_db != nullptr;
}

// Works on a local SqliteDb and moves it into m_db at the very end, so each early return closes
// the connection and leaves the store not ready, with the reason in m_error.
void PlayerStore::Open() {
    auto db = std::make_unique<SqliteDb>();
    db->file = m_file;
    auto fail = [&](const std::string& why) {
        m_error = m_file.string() + ": " + why;
        eng::Log::Error("devserver: the player store is not usable: " + m_error);
    };
    // NOMUTEX turns off SQLite's own locking of the connection, so m_mutex must be held for its
    // use by several threads. A failed open may still hand back a handle; it supplies the message
    // and is closed by the destructor.
    if (sqlite3_open_v2(m_file.c_str(), &db->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        return fail(db->db ? sqlite3_errmsg(db->db) : "cannot open");
    }
    sqlite3_extended_result_codes(db->db, 1);
    // Set before the journal mode, since that change may itself have to wait for another process.
    sqlite3_busy_timeout(db->db, kBusyTimeoutMs);
    std::string error;
    if (!db->Exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", error)) return fail(error);

    // Read again inside the transaction: another server may have set the file up meanwhile.
    auto readVersion = [&] {
        // Stays -1 when the version cannot be read, which matches no known version and is refused
        // further down.
        std::int64_t version = -1;
        Statement s;
        if (s.Prepare(db->db, "PRAGMA user_version") == SQLITE_OK && sqlite3_step(s.Get()) == SQLITE_ROW)
            version = sqlite3_column_int64(s.Get(), 0);
        return version;
    };
    std::int64_t version = readVersion();
    // 0 is what SQLite reports for a new database, whose header has had no version set.
    if (version == 0 || version == 1) {
        if (!db->Exec("BEGIN IMMEDIATE", error)) return fail(error);
        // If another server finished the work while this one waited for the lock, this reads 2,
        // neither branch below runs and the COMMIT has nothing to write.
        version = readVersion();
        std::string failed;
        if (version == 0 && !db->Exec(kSchema, error)) failed = "cannot create the tables: " + error;
        if (version == 1) {
            // Renumbering comes first: the unique index cannot be created while two rows share a
            // contextID.
            if (!RenumberSharedContextIds(*db, error) || !db->Exec(kUpgradeFrom1, error))
                failed = "cannot upgrade the tables from version 1: " + error;
        }
        if (!failed.empty()) {
            // A separate string, so that an error from the ROLLBACK does not replace the reason
            // being reported.
            std::string ignored;
            db->Exec("ROLLBACK", ignored);
            return fail(failed);
        }
        if (!db->Exec("COMMIT", error)) return fail(error);
        version = readVersion();
    }
    // Reached with 2 after a creation or an upgrade; a file of version 3, for instance, stops
    // here.
    if (version != kSchemaVersion) {
        return fail("schema version " + std::to_string(version) + ", this server knows version " +
                    std::to_string(kSchemaVersion));
    }

    // Preparing a statement looks up its tables and columns, so this has to follow the schema
    // work. The order of the selected columns is relied on by the TextAt and RealAt indexes in the
    // methods below.
    const std::pair<Statement*, const char*> statements[] = {
        {&db->begin, "BEGIN IMMEDIATE"},
        {&db->commit, "COMMIT"},
        {&db->rollback, "ROLLBACK"},
        {&db->find,
         "SELECT record, contextID, playerName, bestDistance, bestStage FROM players WHERE playerID = ?1"},
        {&db->contains, "SELECT 1 FROM players WHERE playerID = ?1"},
        {&db->insert,
         "INSERT INTO players (playerID, contextID, record, playerName, bestDistance, bestStage) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"},
        {&db->update, "UPDATE players SET record = ?2 WHERE playerID = ?1"},
        {&db->updateColumns,
         "UPDATE players SET record = ?2, contextID = ?3, playerName = ?4, bestDistance = ?5, bestStage = ?6 "
         "WHERE playerID = ?1"},
        {&db->erase, "DELETE FROM players WHERE playerID = ?1"},
        {&db->all, "SELECT playerID, record FROM players ORDER BY playerID"},
        {&db->count, "SELECT count(*) FROM players"},
        {&db->nextId, "SELECT value FROM meta WHERE key = 'nextContextID'"},
        {&db->setNextId,
         "INSERT INTO meta (key, value) VALUES ('nextContextID', ?1) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&db->contextTaken, "SELECT 1 FROM players WHERE contextID = ?1"},
        {&db->maxContext, "SELECT max(CAST(contextID AS INTEGER)) FROM players"},
        {&db->bestDistance,
         "SELECT playerID, playerName, bestDistance FROM players ORDER BY bestDistance DESC, contextID, "
         "playerID "
         "LIMIT ?1"},
        {&db->bestStage,
         "SELECT playerID, playerName, bestStage FROM players ORDER BY bestStage DESC, contextID, playerID "
         "LIMIT ?1"},
    };
    for (const auto& [stmt, sql] : statements)
        if (stmt->Prepare(db->db, sql) != SQLITE_OK)
            return fail(std::string(sql) + ": " + sqlite3_errmsg(db->db));
    m_db = std::move(db);
}

// Ends in one of four ways: the file is set aside as bad, left in place because the store has
// players, taken over whole and renamed, or, on a database error, left in place with the store
// made not ready.
void PlayerStore::TakeOverLegacyFile(const std::filesystem::path& legacy) {
    std::ifstream in(legacy, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    nlohmann::json doc;
    std::string error;
    eng::ParseJson(text.str(), doc, error);  // a refused text stays null and is kept aside below
    std::error_code ec;
    if (!doc.is_object() || !doc.contains("players") || !doc["players"].is_object() ||
        !doc.contains("nextContextID") || !doc["nextContextID"].is_number_integer() ||
        !ValidRecords(doc["players"])) {
        std::filesystem::path bad = legacy;
        bad += ".bad";
        // With an error_code the rename does not throw; a failed move is added to the log line and
        // the store carries on.
        std::filesystem::rename(legacy, bad, ec);
        eng::Log::Error("devserver: " + legacy.string() + " is not a player file; kept as " + bad.string() +
                        (ec ? " (move failed: " + ec.message() + ")" : std::string()));
        return;
    }
    try {
        SqliteDb& db = *m_db;
        // Covers the count and the inserts together: no other process can add players between
        // them, and a failure part way leaves no half of the file behind.
        Transaction t(db);
        {
            Use count(db, db.count);
            count.Step();
            // Returning here leaves the transaction without Commit(), so it is rolled back with
            // nothing written.
            if (count.IntAt(0) > 0) {
                eng::Log::Error("devserver: " + legacy.string() + " was not taken over: " + m_file.string() +
                                " already holds players; move the file away to silence this");
                return;
            }
        }
        // Files of earlier versions could give one contextID to several players: the first (by
        // playerID) keeps it, the others are numbered on from the highest.
        std::int64_t next = std::max(NextContextId(db), doc["nextContextID"].get<std::int64_t>());
        for (const auto& [playerID, record] : doc["players"].items()) {
            // This pass must finish before any id is handed out, or a new id could equal that of a
            // record further on. With ids 10000001, 10000001 and 10000009 and a stored counter of
            // 10000003, next becomes 10000010; the second player gets that and the counter ends at
            // 10000011. Text that is not a number reads as 0 and raises nothing.
            const std::int64_t id = std::atoll(record["contextID"].get<std::string>().c_str());
            if (id < INT64_MAX - 1) next = std::max(next, id + 1);
        }
        for (const auto& [playerID, record] : doc["players"].items()) {
            const std::string contextID = record["contextID"].get<std::string>();
            // Sees the rows inserted earlier in this loop, which is how a repeat within the file
            // is found.
            if (!Use(db, db.contextTaken).Text(1, contextID).Step()) {
                Insert(db, playerID, record);
                continue;
            }
            nlohmann::json renumbered = record;
            renumbered["contextID"] = std::to_string(next++);
            eng::Log::Warn("devserver: " + legacy.string() + ": " + playerID + " shares contextID " +
                           contextID + "; now " + renumbered["contextID"].get<std::string>());
            Insert(db, playerID, renumbered);
        }
        Use(db, db.setNextId).Int(1, next).Run();
        t.Commit();
    } catch (const Unavailable& e) {
        m_error = "cannot take over " + legacy.string() + ": " + e.what();
        // The transaction was rolled back while the exception unwound, so nothing refers to the
        // connection any more. The older file keeps its name, and the next start tries again.
        m_db.reset();
        return;
    }
    // Renamed after the commit, so the file keeps its name until its players are stored. If the
    // rename fails, the next start finds players in the store and leaves the file alone.
    std::filesystem::path done = legacy;
    done += ".migrated";
    std::filesystem::rename(legacy, done, ec);
    eng::Log::Info("devserver: took over " + std::to_string(doc["players"].size()) + " players from " +
                   legacy.string() +
                   (ec ? "; cannot rename it: " + ec.message() : "; kept it as " + done.string()));
}

SqliteDb& PlayerStore::Checked() const {
    // Carries the reason recorded when the store was opened, so a caller learns it without asking
    // Error().
    if (!m_db) throw Unavailable(m_error);
    return *m_db;
}

nlohmann::json PlayerStore::With(const std::string& playerID, bool create, const Edit& fn) {
    std::lock_guard lock(m_mutex);
    SqliteDb& db = Checked();
    // One transaction from the read to the write: another server on the same file waits for it
    // (and this one for the other's), so no change is lost and no contextID given twice. Left
    // without Commit (a failure, or `fn` throwing), it is rolled back.
    Transaction t(db);
    std::optional<nlohmann::json> record;
    Columns stored;
    {
        // The block ends the SELECT before anything is written or committed. Indexes 0 to 4 follow
        // the column order of the `find` statement.
        Use find(db, db.find);
        find.Text(1, playerID);
        if (find.Step()) {
            record = ParseRecord(m_file, playerID, find.TextAt(0));
            stored = {find.TextAt(1), find.OptionalTextAt(2), find.RealAt(3), find.RealAt(4)};
        }
    }
    const bool created = !record && create;
    std::int64_t contextID = 0;
    if (created) {
        contextID = NextContextId(db);
        record = nlohmann::json{{"contextID", std::to_string(contextID)}};
    }
    // True from the start for a new record, so `fn` need not report it; if `fn` sets it to false,
    // the new record is dropped.
    bool changed = created;
    // `fn` must not call the store's locking methods, because m_mutex is held and is not
    // recursive. The pointer refers to a local value, so it must not be kept after the call.
    nlohmann::json result = fn(record ? &*record : nullptr, changed);
    if (!record || !changed) {
        // Nothing has been written, so this just releases the write lock. An id picked for a
        // dropped record is not used up, as the counter has not moved.
        t.Commit();
        return result;
    }
    if (created) {
        Insert(db, playerID, *record);
        // Stored together with the row: after 10000005 is given out, the counter reads 10000006,
        // or neither change is kept.
        Use(db, db.setNextId).Int(1, contextID + 1).Run();
        t.Commit();
        return result;
    }
    const Columns now = ColumnsOf(*record);
    if (now == stored) {
        // The boards' indexes are left alone: most changes touch none of their columns.
        Use(db, db.update).Text(1, playerID).Text(2, record->dump()).Run();
    } else {
        // The record and its columns change in one statement. An edit that sets a contextID held
        // by another player breaks the unique index, throws, and is rolled back.
        Use(db, db.updateColumns)
            .Text(1, playerID)
            .Text(2, record->dump())
            .Text(3, now.contextID)
            .OptionalText(4, now.playerName)
            .Real(5, now.bestDistance)
            .Real(6, now.bestStage)
            .Run();
    }
    t.Commit();
    return result;
}

bool PlayerStore::Contains(const std::string& playerID) const {
    std::lock_guard lock(m_mutex);
    SqliteDb& db = Checked();
    return Use(db, db.contains).Text(1, playerID).Step();
}

nlohmann::json PlayerStore::Players() const {
    std::lock_guard lock(m_mutex);
    SqliteDb& db = Checked();
    nlohmann::json players = nlohmann::json::object();
    Use all(db, db.all);
    while (all.Step()) {
        const std::string playerID = all.TextAt(0);
        // A single damaged record makes the whole call throw, not just skip that player.
        players[playerID] = ParseRecord(m_file, playerID, all.TextAt(1));
    }
    return players;
}

bool PlayerStore::Erase(const std::string& playerID) {
    std::lock_guard lock(m_mutex);
    SqliteDb& db = Checked();
    Use(db, db.erase).Text(1, playerID).Run();
    // Counts the rows of the DELETE just run, which holds because the lock keeps other threads off
    // the connection. The DELETE commits by itself, and the contextID counter is not set back.
    return sqlite3_changes(db.db) > 0;
}

std::vector<PlayerStore::Ranked> PlayerStore::Best(Score score, std::size_t limit) const {
    std::lock_guard lock(m_mutex);
    SqliteDb& db = Checked();
    std::vector<Ranked> out;
    Use best(db, score == Score::BestDistance ? db.bestDistance : db.bestStage);
    // SQLite takes a negative LIMIT as no limit, and a size_t above INT64_MAX would turn negative
    // in the cast: the largest 64-bit value would become -1. Hence the cap; a limit of 0 gives an
    // empty list.
    best.Int(1, static_cast<std::int64_t>(std::min<std::size_t>(limit, INT64_MAX)));
    while (best.Step()) out.push_back({best.TextAt(0), best.OptionalTextAt(1), best.RealAt(2)});
    return out;
}

}  // namespace devserver
