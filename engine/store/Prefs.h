// Stored preferences: int, float and text values under string keys, kept in memory and written
// as one JSON file ("prefs.json" in the data folder) by Save(), or a moment later by a writer
// thread after SaveSoon(). Thread safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>

#include "engine/store/AtomicReplace.h"

namespace eng {

class Prefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Preferences kept in `file`; nothing is read until Load().
    explicit Prefs(std::filesystem::path file);
    ~Prefs();  // writes a pending SaveSoon()
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The game's preferences in the data folder, loaded on first access.
    static Prefs& Instance();
    // Drops the instance (a pending SaveSoon() is written first, other unsaved changes are
    // lost); the next Instance() reads the file again. References to the old instance must not
    // be used afterwards.
    static void Reset();

    // A getter returns `def` when the key is missing or holds another type of value.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetInt(std::string_view key, int value);
    // Non-finite values cannot be stored; they are refused with a warning.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to the file (atomic replace); a failure is logged and returned.
    StoreResult Save();
    // Asks for a Save() without waiting for the disk: the instance's writer thread writes the
    // values as they are kSaveDelay after the first call that found nothing pending, so a burst
    // of changes costs one write. A failure is logged.
    void SaveSoon();
    // Writes a pending SaveSoon() now (what a pause or quit does); ok when nothing is pending.
    StoreResult Flush();
    // True from a SaveSoon() until its values are on disk (or their write failed).
    bool SavePending() const;
    // Writes finished so far by Save, SaveSoon and Flush.
    int WriteCount() const;

    static constexpr std::chrono::milliseconds kSaveDelay{1000};
    // Replaces the values with the file's; a missing file gives no values. A file that cannot
    // be read or parsed is logged and returned as a failure, and the values stay as they were.
    // Stale temporary files of interrupted saves beside the file are removed first.
    StoreResult Load();

    const std::filesystem::path& File() const { return m_file; }

private:
    StoreResult Write(bool onlyPending);
    void WriterLoop();

    std::filesystem::path m_file;
    mutable std::mutex m_mutex;  // the values and the writer's state
    nlohmann::json m_values = nlohmann::json::object();
    std::mutex m_writeMutex;  // one write at a time, so the last values taken land last
    std::condition_variable m_wake;
    std::thread m_writer;  // started by the first SaveSoon
    bool m_pending = false;
    bool m_writing = false;
    bool m_stopping = false;
    int m_writes = 0;
};

}  // namespace eng
