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
#include <exception>
#include <mutex>

namespace eng {

struct LogCapture::Sink : spdlog::sinks::base_sink<spdlog::details::null_mutex> {
    mutable std::mutex mutex;
    std::vector<std::string> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::lock_guard lock(mutex);
        lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};

namespace {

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

LogCapture::LogCapture() : m_sink(std::make_shared<Sink>()) {
    State().dist->add_sink(m_sink);
}

LogCapture::~LogCapture() {
    State().dist->remove_sink(m_sink);
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(m_sink->mutex);
    return m_sink->lines;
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

}  // namespace eng
