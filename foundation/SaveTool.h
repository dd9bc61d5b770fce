// SaveTool: the player's state file in the data folder ("<type name>.data", for the player state
// "PlayerData.data"). Load reads it once at start-up; SaveAsync captures the record's content on
// the calling (main) thread and hands it to one worker thread, which writes the captures one at a
// time, in request order, under one lock, each replacing the file atomically (engine/store), so
// the old file is only gone once the new content is complete. A failed write keeps the old file
// and logs the failure's text. A file that cannot be read, or that is larger than a save may be,
// is kept aside as "<file>.bad-<local date-time>" so that the next save does not destroy it; the
// last kKeptBadFiles of those are kept. Temporary files that interrupted saves left beside the
// file are removed when it is read.
//
// A record type offers `kSaveTypeName`, `std::string SaveText() const` and
// `static bool LoadText(std::string_view, T&, std::string& error)`.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/store/KeepAside.h"

class SaveTool {
public:
    static constexpr const char* kFileExtension = ".data";
    static constexpr const char* kBadSuffix = ".bad";
    // How many unreadable files are kept aside; a newer one removes the oldest.
    static constexpr std::size_t kKeptBadFiles = 5;
    // The largest file read as a save (a real one is a few kilobytes): a larger one is refused
    // unread, so that a bloated file can neither exhaust the memory nor stall the start.
    static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024 * 1024;

    enum class LoadStatus { Loaded, NoFile, Failed };
    struct LoadResult {
        LoadStatus status = LoadStatus::NoFile;
        std::string error;  // the failure's text when Failed
        bool Ok() const { return status != LoadStatus::Failed; }
    };

    // The application's persistent data folder.
    static std::filesystem::path GetDataDir();
    // The file of a record type: the data folder, the type name, ".data".
    static std::filesystem::path PathFor(std::string_view typeName);

    // Replaces `record` with the stored one when its file exists and reads; leaves it unchanged
    // when there is no file. A file that cannot be read, holds another type or is larger than
    // `maxBytes` is a failure: the file is moved aside (see above) and the failure's text, with
    // the name it is kept under, is returned.
    template <class T>
    static LoadResult Load(T& record, std::uintmax_t maxBytes = kMaxFileBytes) {
        return LoadFile(PathFor(T::kSaveTypeName), maxBytes,
                        [&record](std::string_view text, std::string& error) {
                            T loaded;
                            if (!T::LoadText(text, loaded, error)) return false;
                            record = std::move(loaded);
                            return true;
                        });
    }

    // Captures the record now and writes it on the save worker; returns at once.
    template <class T>
    static void SaveAsync(const T& record) {
        SaveBytesAsync(PathFor(T::kSaveTypeName), record.SaveText());
    }
    static void SaveBytesAsync(std::filesystem::path path, std::string bytes);

    // Moves the file of a record type aside the way an unreadable one is kept, as
    // "<file><suffix>-<local date-time>" with the last kKeptBadFiles of that suffix kept, once
    // every save asked for so far is written (so none of them lands after it). Ok with an empty
    // `kept` when there is no file.
    static eng::AsideResult SetAside(std::string_view typeName, std::string_view suffix);

    // Waits until every save asked for so far is written, at most `timeout`; false on time-out.
    static bool WaitForPendingSaves(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // The language region of texts and artwork: with a country text from the game server, 1 when
    // it contains "中国", else 2; without one, 1 for the Chinese language, else 2.
    static int GetLanguageRegion();
    // The device country code: always empty (the system has no country source of its own).
    static std::string GetCountryCode() { return {}; }
    // The player's country as the game server reports it; empty until the login reply. Not saved.
    static std::string Country();
    static void SetCountry(std::string country);

    // Test hooks: holds the worker before its next write until released; observes every write
    // (on the worker thread, after the write, with its result).
    static void HoldWorkerForTests(bool hold);
    using WriteObserver =
        std::function<void(const std::filesystem::path&, const std::string& bytes, bool ok)>;
    static void SetWriteObserverForTests(WriteObserver observer);
    // Forgets the country text and the test hooks (the worker keeps running).
    static void ResetForTests();

private:
    static LoadResult LoadFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                               const std::function<bool(std::string_view, std::string&)>& read);
};
