// Stored preferences on nlohmann::json. Integers and floats keep their own JSON number kinds
// (a float is always written with a decimal point), so each value reads back as its own type.
#include "engine/store/Prefs.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "engine/store/DataFolder.h"

namespace eng {

namespace {

std::mutex g_instanceMutex;
std::unique_ptr<Prefs> g_instance;

}  // namespace

Prefs::Prefs(std::filesystem::path file) : m_file(std::move(file)) {}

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
    g_instance.reset();
}

int Prefs::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_number_integer()) return def;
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
    if (!std::isfinite(value)) {
        Log::Warn("prefs: refused a non-finite value for key " + std::string(key));
        return;
    }
    std::lock_guard lock(m_mutex);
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
    std::string text;
    {
        std::lock_guard lock(m_mutex);
        // Text that is not valid UTF-8 is written with replacement characters, not refused.
        text = m_values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    text += '\n';
    StoreResult result = AtomicReplace(m_file, text);
    if (!result.ok) Log::Error("prefs: " + result.error);
    return result;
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
        nlohmann::json parsed;
        std::string error;
        if (!ParseJson(buffer.str(), parsed, error)) {
            result = {false, "cannot parse " + m_file.string() + ": " + error};
        } else if (!parsed.is_object()) {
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
