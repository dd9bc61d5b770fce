#include "server/lib/PlayerStore.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/store/AtomicReplace.h"

namespace devserver {

namespace {
constexpr std::int64_t kFirstContextId = 10000001;

// Every record is an object with a text contextID and, when named, a text name: the login
// and the boards read both without further checks.
bool ValidRecords(const nlohmann::json& players) {
    for (const auto& [id, rec] : players.items()) {
        if (!rec.is_object() || !rec.contains("contextID") || !rec["contextID"].is_string()) return false;
        if (rec.contains("playerName") && !rec["playerName"].is_string()) return false;
    }
    return true;
}
}  // namespace

PlayerStore::PlayerStore(std::filesystem::path dataDir) : m_file(dataDir / kFileName) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    m_doc = {{"nextContextID", kFirstContextId}, {"players", nlohmann::json::object()}};
    std::ifstream in(m_file, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_object() && doc.contains("players") && doc["players"].is_object() &&
        doc.contains("nextContextID") && doc["nextContextID"].is_number_integer() &&
        ValidRecords(doc["players"])) {
        m_doc = std::move(doc);
        return;
    }
    std::filesystem::path bad = m_file;
    bad += ".bad";
    std::filesystem::rename(m_file, bad, ec);
    eng::Log::Error("devserver: " + m_file.string() + " is not a player file; kept as " + bad.string() +
                    (ec ? " (move failed: " + ec.message() + ")" : std::string()));
}

nlohmann::json PlayerStore::With(const std::string& playerID, bool create, const Edit& fn) {
    std::lock_guard lock(m_mutex);
    nlohmann::json& players = m_doc["players"];
    bool changed = false;
    if (!players.contains(playerID) && create) {
        std::int64_t id = m_doc["nextContextID"].get<std::int64_t>();
        m_doc["nextContextID"] = id + 1;
        players[playerID] = {{"contextID", std::to_string(id)}};
        changed = true;
    }
    nlohmann::json* record = players.contains(playerID) ? &players[playerID] : nullptr;
    nlohmann::json result = fn(record, changed);
    if (changed) SaveLocked();
    return result;
}

nlohmann::json PlayerStore::Players() const {
    std::lock_guard lock(m_mutex);
    return m_doc["players"];
}

bool PlayerStore::Erase(const std::string& playerID) {
    std::lock_guard lock(m_mutex);
    if (m_doc["players"].erase(playerID) == 0) return false;
    SaveLocked();
    return true;
}

void PlayerStore::SaveLocked() {
    eng::StoreResult r = eng::AtomicReplace(m_file, m_doc.dump(1));
    if (!r.ok) eng::Log::Error("devserver: cannot write " + m_file.string() + ": " + r.error);
}

}  // namespace devserver
