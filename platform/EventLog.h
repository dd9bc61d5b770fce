// EventLog: where the desktop stand-ins of the analytics and attribution SDKs put what the game
// sends them, "events.jsonl" in the data folder, so that a person (or a test) can read it. Each
// event is one line holding one JSON object:
//   {"time": "2026-01-01T12:00:00", "channel": "analytics", "name": "ad", "params": {...}}
// The time is the local time of the runtime's injected clock. Lines are appended to what earlier
// runs wrote, each written whole or not at all and handed to the system at once. A failure to
// write is logged once; nothing here throws. Main thread only.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace eng {
class Runtime;
}

namespace plat {

class EventLog {
public:
    static constexpr const char* kFileName = "events.jsonl";

    // The file in the game's data folder (eng::DataFolder), or in `folder`.
    explicit EventLog(eng::Runtime& runtime);
    EventLog(eng::Runtime& runtime, std::filesystem::path folder);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    const std::filesystem::path& File() const { return m_file; }

    // Appends one event; false when it could not be written. Text that is not UTF-8 is written
    // with replacement characters.
    bool Write(std::string_view channel, std::string_view name, const nlohmann::json& params);

private:
    bool Open();
    void Failed(const std::string& why);

    eng::Runtime& m_runtime;
    std::filesystem::path m_file;
    int m_fd = -1;
    bool m_failureLogged = false;
};

}  // namespace plat
