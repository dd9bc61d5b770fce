// The save worker and the state file's reading (see SaveTool.h).
#include "foundation/SaveTool.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <thread>

#include "engine/log/Log.h"
#include "engine/store/AtomicReplace.h"
#include "engine/store/DataFolder.h"
#include "engine/store/KeepAside.h"
#include "foundation/CommonTool.h"
#include "foundation/Context.h"
#include "foundation/GameTool.h"

namespace {

// One lock shared by every write of the state files (and the reading's move aside).
std::mutex lockObj;

// The save worker's state. The thread holds it too, so a write that outlives its game context
// (a hung disk at quit) never touches freed memory.
class SaveWorker : public std::enable_shared_from_this<SaveWorker> {
public:
    struct Request {
        std::filesystem::path path;
        std::string bytes;
    };

    // At the end of the game the saves already asked for are written first, within a bound.
    void Shutdown() {
        {
            std::lock_guard lock(m_mutex);
            m_hold = false;
        }
        m_wake.notify_all();
        const bool idle = WaitIdle(std::chrono::seconds(5));
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (!m_thread.joinable()) return;
        if (idle)
            m_thread.join();
        else
            m_thread.detach();  // a write that hangs must not keep the process alive
    }

    void Push(Request r) {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(r));
            if (!m_thread.joinable()) m_thread = std::thread([self = shared_from_this()] { self->Run(); });
        }
        m_wake.notify_all();
    }

    bool WaitIdle(std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_mutex);
        return m_idle.wait_for(lock, timeout, [this] { return m_queue.empty() && !m_busy; });
    }

    void Hold(bool hold) {
        {
            std::lock_guard lock(m_mutex);
            m_hold = hold;
        }
        m_wake.notify_all();
    }

    void SetObserver(SaveTool::WriteObserver o) {
        std::lock_guard lock(m_mutex);
        m_observer = std::move(o);
    }

private:
    void Run() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return m_stop || (!m_queue.empty() && !m_hold); });
            if (m_queue.empty() || m_hold) {
                if (m_stop) return;
                continue;
            }
            Request r = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
            SaveTool::WriteObserver observer = m_observer;
            lock.unlock();

            eng::StoreResult result;
            {
                std::lock_guard write(lockObj);
                result = eng::AtomicReplace(r.path, r.bytes);
            }
            if (!result.ok) eng::Log::Error("save failed: " + result.error);
            if (observer) observer(r.path, r.bytes, result.ok);

            lock.lock();
            m_busy = false;
            if (m_queue.empty()) m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Request> m_queue;
    bool m_busy = false;
    bool m_hold = false;
    bool m_stop = false;
    SaveTool::WriteObserver m_observer;
    std::thread m_thread;
};

// The context's worker and the country text of the login reply.
struct SaveToolState {
    ~SaveToolState() { worker->Shutdown(); }
    std::shared_ptr<SaveWorker> worker = std::make_shared<SaveWorker>();
    std::mutex countryMutex;
    std::string country;
};

SaveWorker& Worker() {
    return *Context::Of<SaveToolState>().worker;
}

// Keeps `path` aside with `suffix` and the local date-time; the caller holds lockObj.
eng::AsideResult KeepAsideNow(const std::filesystem::path& path, std::string_view suffix) {
    const eng::DateTime now = GameTool::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return eng::KeepAside(path, suffix, stamp, SaveTool::kKeptBadFiles);
}

}  // namespace

std::filesystem::path SaveTool::GetDataDir() {
    return eng::DataFolder::Path();
}

std::filesystem::path SaveTool::PathFor(std::string_view typeName) {
    return GetDataDir() / (std::string(typeName) + kFileExtension);
}

void SaveTool::SaveBytesAsync(std::filesystem::path path, std::string bytes) {
    Worker().Push({std::move(path), std::move(bytes)});
}

eng::AsideResult SaveTool::SetAside(std::string_view typeName, std::string_view suffix) {
    const std::filesystem::path path = PathFor(typeName);
    if (!WaitForPendingSaves())
        eng::Log::Warn("keeping " + path.filename().string() + " aside with saves still due");
    std::lock_guard lock(lockObj);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !ec) return {};
    return KeepAsideNow(path, suffix);
}

bool SaveTool::WaitForPendingSaves(std::chrono::milliseconds timeout) {
    // Without a game context there is no worker, and nothing to wait for.
    SaveToolState* s = Context::FindOf<SaveToolState>();
    return !s || s->worker->WaitIdle(timeout);
}

SaveTool::LoadResult SaveTool::LoadFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                        const std::function<bool(std::string_view, std::string&)>& read) {
    std::lock_guard lock(lockObj);
    // Temporary files of saves interrupted in an earlier run go first (only ones not written for a
    // minute: a save under way keeps its own).
    eng::RemoveStaleTemporaries(path);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (!ec) return {LoadStatus::NoFile, {}};
    }
    std::string error;
    bool ok = false;
    const std::string tooLarge = path.filename().string() + " holds more than the " +
                                 std::to_string(maxBytes) + " bytes a save may have; not read";
    // Only a regular file is opened: opening a named pipe waits for a writer (for ever), a device
    // may never end. Such a path is unreadable and goes aside like a damaged save.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    const bool regular = !ec && std::filesystem::is_regular_file(status);
    const std::uintmax_t size = regular ? std::filesystem::file_size(path, ec) : 0;
    if (!regular) {
        error = path.filename().string() + " is not a regular file; not read";
    } else if (!ec && size > maxBytes) {
        error = tooLarge + " (" + std::to_string(size) + " bytes)";
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "cannot open " + path.string();
        } else {
            // Reading stops one chunk past the limit, should the file have grown since its size.
            std::string text;
            if (!ec) text.reserve(size);
            char chunk[64 * 1024];
            while (text.size() <= maxBytes && (in.read(chunk, sizeof chunk) || in.gcount() > 0))
                text.append(chunk, size_t(in.gcount()));
            if (in.bad())
                error = "cannot read " + path.string();
            else if (text.size() > maxBytes)
                error = tooLarge;
            else
                ok = read(text, error);
        }
    }  // the file is closed before it is moved aside
    if (ok) return {LoadStatus::Loaded, {}};

    const eng::AsideResult aside = KeepAsideNow(path, kBadSuffix);
    error += aside.ok ? " (the file is kept as " + aside.kept.filename().string() + ")"
                      : " (the file could not be kept aside: " + aside.error + ")";
    return {LoadStatus::Failed, error};
}

int SaveTool::GetLanguageRegion() {
    const std::string country = Country();
    if (!country.empty()) return country.find("中国") != std::string::npos ? 1 : 2;
    return CommonTool::CurLanguage() == LanguageType::Chinese ? 1 : 2;
}

std::string SaveTool::Country() {
    SaveToolState& s = Context::Of<SaveToolState>();
    std::lock_guard lock(s.countryMutex);
    return s.country;
}

void SaveTool::SetCountry(std::string country) {
    SaveToolState& s = Context::Of<SaveToolState>();
    std::lock_guard lock(s.countryMutex);
    s.country = std::move(country);
}

void SaveTool::HoldWorkerForTests(bool hold) {
    Worker().Hold(hold);
}

void SaveTool::SetWriteObserverForTests(WriteObserver observer) {
    Worker().SetObserver(std::move(observer));
}

void SaveTool::ResetForTests() {
    SetCountry({});
    Worker().Hold(false);
    Worker().SetObserver(nullptr);
}
