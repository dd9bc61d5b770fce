// The file of events of the desktop analytics and attribution stand-ins.
#include "platform/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/store/DataFolder.h"

namespace plat {

namespace {

// "yyyy-MM-ddTHH:mm:ss", local time without a zone.
std::string IsoTime(const eng::DateTime& t) {
    std::string s = t.ToString();
    if (s.size() > 10 && s[10] == ' ') s[10] = 'T';
    return s;
}

}  // namespace

EventLog::EventLog(eng::Runtime& runtime) : EventLog(runtime, eng::DataFolder::Path()) {}

EventLog::EventLog(eng::Runtime& runtime, std::filesystem::path folder)
    : m_runtime(runtime), m_file(std::move(folder) / kFileName) {}

EventLog::~EventLog() {
    if (m_fd >= 0) ::close(m_fd);
}

void EventLog::Failed(const std::string& why) {
    if (m_failureLogged) return;
    m_failureLogged = true;
    eng::Log::Error("event log: cannot write " + m_file.string() + ": " + why +
                    " (further failures are not logged)");
}

bool EventLog::Open() {
    if (m_fd >= 0) return true;
    m_fd = ::open(m_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        Failed(std::strerror(errno));
        return false;
    }
    return true;
}

bool EventLog::Write(std::string_view channel, std::string_view name, const nlohmann::json& params) {
    nlohmann::ordered_json event;
    event["time"] = IsoTime(m_runtime.Clock().Now());
    event["channel"] = std::string(channel);
    event["name"] = std::string(name);
    event["params"] = params.is_null() ? nlohmann::json::object() : params;
    std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line += '\n';

    if (!Open()) return false;
    // The end of the file before the line: a line cut short is taken back, so that what stays
    // is whole lines only.
    struct stat st {};
    const off_t before = ::fstat(m_fd, &st) == 0 ? st.st_size : off_t(-1);
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(m_fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string why = n < 0 ? std::strerror(errno) : "nothing was written";
            if (done > 0 && before >= 0 && ::ftruncate(m_fd, before) != 0) {
                // The cut line stays; the next line starts on a line of its own.
                (void)!::write(m_fd, "\n", 1);
            }
            Failed(why);
            return false;
        }
        done += size_t(n);
    }
    return true;
}

}  // namespace plat
