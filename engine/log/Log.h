// The engine's logging front: an always-on engine log, a levelled game logger behind a debug
// switch, console and file output, and a capture sink that tests use to read what was logged.
// Output lines are "[level] message". Everything here is safe to call from any thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warn, Error };

class Log {
public:
    // The engine log: always printed, whatever the debug switch says.
    static void Engine(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Engine(LogLevel::Info, message); }
    static void Warn(std::string_view message) { Engine(LogLevel::Warn, message); }
    static void Error(std::string_view message) { Engine(LogLevel::Error, message); }

    // The levelled game logger: printed only while SetLeveledEnabled(true) (off at start).
    static void LDebug(std::string_view message);
    static void LInfo(std::string_view message);
    static void LWarn(std::string_view message);
    static void LError(std::string_view message);

    static void SetLeveledEnabled(bool enabled);
    static bool LeveledEnabled();
    // When on, error lines of the levelled logger carry a short stack trace (raw addresses
    // where no symbols are available).
    static void SetStackTraces(bool enabled);
    static bool StackTraces();

    // Also writes every line to the file at `path` (truncated when opened); an empty path
    // closes the current file. Returns false (and logs why) when the file cannot be opened.
    static bool SetLogFile(const std::string& path);
    // Turns standard output on or off (benchmarks turn it off); the file and captures stay.
    static void SetConsole(bool enabled);

    // Bytes from outside (a reply that is not JSON, a configuration text) made fit for a line:
    // well-formed UTF-8 stays, control characters and bytes that are not UTF-8 become \xNN, a
    // backslash becomes \\. Only the first `maxBytes` bytes are shown, then "... (N bytes in all)".
    static constexpr std::size_t kPrintableBytes = 256;
    static std::string Printable(std::string_view bytes, std::size_t maxBytes = kPrintableBytes);
};

// While alive, collects the message text of every line that reached output (no timestamps,
// no level prefix); with `keepLast` above 0 only the newest that many lines are kept. Several
// captures may be alive at once; each sees every line.
class LogCapture {
public:
    explicit LogCapture(std::size_t keepLast = 0);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    // The newest `n` lines (fewer when fewer were kept), oldest first.
    std::vector<std::string> Last(std::size_t n) const;
    bool Contains(std::string_view text) const;
    // Number of captured lines that contain `text`.
    std::size_t Count(std::string_view text) const;
    void Clear();

    struct Sink;

private:
    std::shared_ptr<Sink> m_sink;
};

}  // namespace eng
