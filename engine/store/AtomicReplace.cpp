// Atomic file replacement on POSIX calls: mkstemp beside the target, write, fsync, close,
// rename, fsync of the folder; and the sweep of the temporary files interrupted replacements
// left. Failure injection lets tests walk every error path.
#include "engine/store/AtomicReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "engine/log/Log.h"

namespace eng {

namespace {

std::atomic<StoreStep> g_failAt{StoreStep::None};

// The targets whose stale temporary files this process has already swept.
std::mutex g_sweptMutex;
std::set<std::filesystem::path> g_swept;

void SweepOnce(const std::filesystem::path& path) {
    {
        std::lock_guard lock(g_sweptMutex);
        if (!g_swept.insert(path.lexically_normal()).second) return;
    }
    RemoveStaleTemporaries(path);
}

// The name prefix of a target's temporary files (the mkostemp pattern below without its Xs).
std::string TemporaryPrefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + ".tmp-";
}

// Returns true when the step must fail now (errno set to EIO for the message).
bool Injected(StoreStep step) {
    if (g_failAt.load() != step) return false;
    errno = EIO;
    return true;
}

StoreResult Fail(const std::filesystem::path& path, StoreStep step, int err, const char* extra = "") {
    return {false, "cannot replace " + path.string() + ": " + StoreStepName(step) +
                       " failed: " + std::strerror(err) + extra};
}

}  // namespace

const char* StoreStepName(StoreStep step) {
    switch (step) {
        case StoreStep::None:
            return "none";
        case StoreStep::Create:
            return "create";
        case StoreStep::Write:
            return "write";
        case StoreStep::Fsync:
            return "fsync";
        case StoreStep::Close:
            return "close";
        case StoreStep::Rename:
            return "rename";
        case StoreStep::FsyncDir:
            return "fsync of folder";
    }
    return "?";
}

StoreResult AtomicReplace(const std::filesystem::path& path, std::string_view bytes) {
    if (path.filename().empty()) return {false, "cannot replace " + path.string() + ": no file name"};
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";

    SweepOnce(path);

    std::string tmpl = (folder / (TemporaryPrefix(path) + "XXXXXX")).string();
    std::vector<char> tmpName(tmpl.begin(), tmpl.end());
    tmpName.push_back('\0');

    int fd = Injected(StoreStep::Create) ? -1 : mkostemp(tmpName.data(), O_CLOEXEC);
    if (fd < 0) return Fail(path, StoreStep::Create, errno);

    // Any failure before the rename: close (if still open), remove the temporary file.
    auto abandon = [&](StoreStep step, bool open) {
        int err = errno;
        if (open) ::close(fd);
        ::unlink(tmpName.data());
        return Fail(path, step, err);
    };

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    if (Injected(StoreStep::Write)) return abandon(StoreStep::Write, true);
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(StoreStep::Write, true);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (Injected(StoreStep::Fsync) || ::fsync(fd) != 0) return abandon(StoreStep::Fsync, true);
    if (Injected(StoreStep::Close)) {
        ::close(fd);
        errno = EIO;
        return abandon(StoreStep::Close, false);
    }
    if (::close(fd) != 0) return abandon(StoreStep::Close, false);
    if (Injected(StoreStep::Rename) || std::rename(tmpName.data(), path.c_str()) != 0) {
        return abandon(StoreStep::Rename, false);
    }

    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool synced = !Injected(StoreStep::FsyncDir) && dirFd >= 0 && ::fsync(dirFd) == 0;
    int err = errno;
    if (dirFd >= 0) ::close(dirFd);
    if (!synced)
        return Fail(path, StoreStep::FsyncDir, err, " (new content written, durability not confirmed)");
    return {};
}

int RemoveStaleTemporaries(const std::filesystem::path& path, std::chrono::seconds minAge) {
    namespace fs = std::filesystem;
    if (path.filename().empty()) return 0;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string prefix = TemporaryPrefix(path);
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || it->is_symlink(fileEc)) continue;
        const auto written = fs::last_write_time(it->path(), fileEc);
        if (fileEc) continue;
        const auto age = now > written ? now - written : written - now;
        if (age <= minAge) continue;  // possibly a replacement under way
        if (fs::remove(it->path(), fileEc)) {
            ++removed;
            Log::Info("store: removed " + it->path().string() + ", left by an interrupted write");
        } else if (fileEc) {
            Log::Warn("store: cannot remove " + it->path().string() + ": " + fileEc.message());
        }
    }
    return removed;
}

namespace store_test {
void FailAt(StoreStep step) {
    g_failAt = step;
}
}  // namespace store_test

}  // namespace eng
