// Stored preferences on nlohmann::json. Integers and floats keep their own JSON number kinds
// (a float is always written with a decimal point), so each value reads back as its own type.
#include "engine/store/Prefs.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "engine/store/DataFolder.h"

namespace eng {

namespace {

// Guards only the pointer below; the values inside the instance have their own m_mutex.
std::mutex g_instanceMutex;
std::unique_ptr<Prefs> g_instance;

}  // namespace

Prefs::Prefs(std::filesystem::path file) : m_file(std::move(file)) {}

// Stops the writer before flushing: WriterLoop returns without writing once it sees m_stopping, so
// after the join the Flush here writes what is pending. Setting the flag under m_mutex keeps the
// writer from missing the wake-up between its check and its wait.
Prefs::~Prefs() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_writer.joinable()) m_writer.join();
    Flush();
}

Prefs& Prefs::Instance() {
    std::lock_guard lock(g_instanceMutex);
    if (!g_instance) {
        g_instance = std::make_unique<Prefs>(DataFolder::Path() / kFileName);
        g_instance->Load();
    }
    return *g_instance;
}

void Prefs::Reset() {
    std::lock_guard lock(g_instanceMutex);
    // The destructor runs with the lock held, so a concurrent Instance() waits for the pending
    // write and then loads its result.
    g_instance.reset();
}

int Prefs::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_number_integer()) return def;
    // The JSON parser stores non-negative integers as unsigned. A 3000000000 in the file lands
    // here, exceeds 2147483647 and gives def instead of wrapping to a negative number.
    if (it->is_number_unsigned()) {
        auto v = it->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v) : def;
    }
    auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(v);
}

float Prefs::GetFloat(std::string_view key, float def) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    // Integers are not converted: a stored 3 gives def, while 3.0 gives 3.
    if (it == m_values.end() || !it->is_number_float()) return def;
    return static_cast<float>(it->get<double>());
}

std::string Prefs::GetString(std::string_view key, std::string_view def) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_string()) return std::string(def);
    return it->get<std::string>();
}

void Prefs::SetInt(std::string_view key, int value) {
    std::lock_guard lock(m_mutex);
    m_values[std::string(key)] = value;
}

void Prefs::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; the library would write null, which GetFloat would then answer
    // with def.
    if (!std::isfinite(value)) {
        Log::Warn("prefs: refused a non-finite value for key " + std::string(key));
        return;
    }
    std::lock_guard lock(m_mutex);
    // Widening a float to double is exact, so the cast in GetFloat gives the same float back.
    m_values[std::string(key)] = static_cast<double>(value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(m_mutex);
    m_values[std::string(key)] = std::string(value);
}

bool Prefs::HasKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    return m_values.contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it != m_values.end()) m_values.erase(it);
}

void Prefs::DeleteAll() {
    std::lock_guard lock(m_mutex);
    m_values = nlohmann::json::object();
}

StoreResult Prefs::Save() {
    return Write(false);
}

void Prefs::SaveSoon() {
    std::lock_guard lock(m_mutex);
    if (m_pending || m_stopping) return;
    m_pending = true;
    if (!m_writer.joinable()) {
        try {
            m_writer = std::thread([this] { WriterLoop(); });
        } catch (const std::system_error& e) {
            // Flush, a pause, a quit or the destructor still writes the values.
            Log::Warn(std::string("prefs: no writer thread (") + e.what() + "); saving on flush");
            // m_pending stays set, which is what lets Flush write the values. Later calls return
            // early until a write clears it; the call after that tries to start the thread again.
            return;
        }
    }
    m_wake.notify_all();
}

StoreResult Prefs::Flush() {
    return Write(true);
}

bool Prefs::SavePending() const {
    std::lock_guard lock(m_mutex);
    return m_pending || m_writing;
}

int Prefs::WriteCount() const {
    std::lock_guard lock(m_mutex);
    return m_writes;
}

// Save, Flush and the writer thread all end up here. m_writeMutex is taken first and held
// throughout, m_mutex only briefly around the disk work, so getters and setters do not wait for
// the disk. Code that took the two in the opposite order could deadlock.
StoreResult Prefs::Write(bool onlyPending) {
    std::lock_guard writing(m_writeMutex);
    std::string text;
    {
        std::lock_guard lock(m_mutex);
        // Checked only after the wait for m_writeMutex, so a Flush during another write returns
        // once that one has ended, unless a new request came in since.
        if (onlyPending && !m_pending) return {};
        m_pending = false;  // changes from here on ask for a write of their own
        m_writing = true;
        // Text that is not valid UTF-8 is written with replacement characters, not refused.
        text = m_values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    text += '\n';
    StoreResult result = AtomicReplace(m_file, text);
    {
        std::lock_guard lock(m_mutex);
        m_writing = false;
        // Failed writes count too.
        ++m_writes;
    }
    if (!result.ok) Log::Error("prefs: " + result.error);
    return result;
}

void Prefs::WriterLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Sleeps until there is a request. SaveSoon() at 0 ms and again at 400 ms then gives one
        // write at about 1000 ms, holding the changes of both.
        m_wake.wait(lock, [this] { return m_pending || m_stopping; });
        // The changes of the next moment join this write; a Save or Flush meanwhile takes it.
        m_wake.wait_for(lock, kSaveDelay, [this] { return !m_pending || m_stopping; });
        if (m_stopping) return;  // the destructor writes what is pending
        if (!m_pending) continue;
        // Write locks m_mutex itself and std::mutex is not recursive, so keeping it here would
        // deadlock.
        lock.unlock();
        Write(true);
        lock.lock();
    }
}

StoreResult Prefs::Load() {
    RemoveStaleTemporaries(m_file);  // left by saves that were interrupted in an earlier run
    std::error_code ec;
    if (!std::filesystem::exists(m_file, ec)) {
        std::lock_guard lock(m_mutex);
        m_values = nlohmann::json::object();
        return {};
    }
    std::ifstream in(m_file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    StoreResult result;
    if (!in) {
        result = {false, "cannot read " + m_file.string()};
    } else {
        // Parsed into a local value first, so a broken file leaves m_values alone.
        nlohmann::json parsed;
        std::string error;
        if (!ParseJson(buffer.str(), parsed, error)) {
            result = {false, "cannot parse " + m_file.string() + ": " + error};
        } else if (!parsed.is_object()) {
            // The setters index m_values by key, which the library refuses on an array, number or
            // string, so only an object may take its place.
            result = {false, "cannot parse " + m_file.string() + ": not a JSON object"};
        } else {
            std::lock_guard lock(m_mutex);
            m_values = std::move(parsed);
        }
    }
    if (!result.ok) Log::Error("prefs: " + result.error);
    return result;
}

}  // namespace eng
