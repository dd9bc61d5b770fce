// The logger on spdlog: one logger whose only sink is a distributing sink, so console, file
// and capture sinks can be added and removed while other threads are logging.
#include "engine/log/Log.h"

#include <execinfo.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>

namespace eng {

struct LogCapture::Sink : spdlog::sinks::base_sink<spdlog::details::null_mutex> {
    explicit Sink(std::size_t keep) : keepLast(keep) {}
    mutable std::mutex mutex;
    std::size_t keepLast = 0;  // 0: every line
    std::deque<std::string> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::lock_guard lock(mutex);
        lines.emplace_back(msg.payload.data(), msg.payload.size());
        if (keepLast > 0 && lines.size() > keepLast) lines.pop_front();
    }
    void flush_() override {}
};

namespace {

// The length of the well-formed UTF-8 sequence that starts at s[i] (no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0 when none starts there.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size() || at(i + 1) < low || at(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

constexpr int kTraceSkip = 2;    // the trace helper and the LError frame
constexpr int kTraceFrames = 8;  // frames shown after the skipped ones
constexpr const char* kPattern = "[%l] %v";

struct LogState {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> dist = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::sinks::stdout_sink_mt> console =
        std::make_shared<spdlog::sinks::stdout_sink_mt>();
    std::shared_ptr<spdlog::logger> logger;
    std::mutex configMutex;  // guards console/file switching
    bool consoleOn = true;
    std::shared_ptr<spdlog::sinks::sink> file;
    std::atomic<bool> leveled{false};
    std::atomic<bool> stackTraces{false};

    LogState() {
        dist->add_sink(console);
        logger = std::make_shared<spdlog::logger>("drift", dist);
        logger->set_pattern(kPattern);
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::trace);
    }
};

// Never destroyed: objects torn down at exit (worker pools, singletons) may still log.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warn:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

void Write(LogLevel level, std::string_view message) {
    try {
        State().logger->log(ToSpd(level), spdlog::string_view_t(message.data(), message.size()));
    } catch (const std::exception&) {
        // A failing sink (full disk, closed stdout) must not take the caller down.
    }
}

std::string WithStackTrace(std::string_view message) {
    void* frames[kTraceSkip + kTraceFrames];
    int n = backtrace(frames, kTraceSkip + kTraceFrames);
    std::string out(message);
    if (n <= kTraceSkip) return out;
    char** symbols = backtrace_symbols(frames + kTraceSkip, n - kTraceSkip);
    for (int i = 0; i < n - kTraceSkip; ++i) {
        out += "\n    at ";
        if (symbols) {
            out += symbols[i];
        } else {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%p", frames[kTraceSkip + i]);
            out += buf;
        }
    }
    std::free(symbols);
    return out;
}

}  // namespace

void Log::Engine(LogLevel level, std::string_view message) {
    Write(level, message);
}

void Log::LDebug(std::string_view message) {
    if (LeveledEnabled()) Write(LogLevel::Debug, message);
}
void Log::LInfo(std::string_view message) {
    if (LeveledEnabled()) Write(LogLevel::Info, message);
}
void Log::LWarn(std::string_view message) {
    if (LeveledEnabled()) Write(LogLevel::Warn, message);
}
void Log::LError(std::string_view message) {
    if (!LeveledEnabled()) return;
    if (StackTraces()) {
        Write(LogLevel::Error, WithStackTrace(message));
    } else {
        Write(LogLevel::Error, message);
    }
}

void Log::SetLeveledEnabled(bool enabled) {
    State().leveled = enabled;
}
bool Log::LeveledEnabled() {
    return State().leveled;
}
void Log::SetStackTraces(bool enabled) {
    State().stackTraces = enabled;
}
bool Log::StackTraces() {
    return State().stackTraces;
}

bool Log::SetLogFile(const std::string& path) {
    LogState& s = State();
    std::shared_ptr<spdlog::sinks::sink> next;
    if (!path.empty()) {
        try {
            next = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
            next->set_pattern(kPattern);
        } catch (const std::exception& e) {
            Error("cannot open log file " + path + ": " + e.what());
            return false;
        }
    }
    std::lock_guard lock(s.configMutex);
    if (s.file) s.dist->remove_sink(s.file);
    s.file = next;
    if (s.file) s.dist->add_sink(s.file);
    return true;
}

void Log::SetConsole(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.configMutex);
    if (enabled == s.consoleOn) return;
    s.consoleOn = enabled;
    if (enabled) {
        s.dist->add_sink(s.console);
    } else {
        s.console->flush();
        s.dist->remove_sink(s.console);
    }
}

LogCapture::LogCapture(std::size_t keepLast) : m_sink(std::make_shared<Sink>(keepLast)) {
    State().dist->add_sink(m_sink);
}

LogCapture::~LogCapture() {
    State().dist->remove_sink(m_sink);
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(m_sink->mutex);
    return {m_sink->lines.begin(), m_sink->lines.end()};
}

std::vector<std::string> LogCapture::Last(std::size_t n) const {
    std::lock_guard lock(m_sink->mutex);
    const std::size_t from = m_sink->lines.size() > n ? m_sink->lines.size() - n : 0;
    return {m_sink->lines.begin() + std::ptrdiff_t(from), m_sink->lines.end()};
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

std::size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(m_sink->mutex);
    return static_cast<std::size_t>(
        std::count_if(m_sink->lines.begin(), m_sink->lines.end(),
                      [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(m_sink->mutex);
    m_sink->lines.clear();
}

std::string Log::Printable(std::string_view bytes, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const std::size_t n = Utf8Length(bytes, i);
        const std::size_t taken = std::max<std::size_t>(n, 1);
        if (i + taken > maxBytes) break;
        const bool c1Control = n == 2 && c == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0;
        if (n == 0 || c < 0x20 || c == 0x7F || c1Control) {
            for (std::size_t k = 0; k < taken; ++k) {
                const unsigned char b = static_cast<unsigned char>(bytes[i + k]);
                out += "\\x";
                out += kHex[b >> 4];
                out += kHex[b & 0xF];
            }
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out.append(bytes.substr(i, n));
        }
        i += taken;
    }
    if (i < bytes.size()) out += "... (" + std::to_string(bytes.size()) + " bytes in all)";
    return out;
}

}  // namespace eng
