// Atomic file replacement on POSIX calls: mkstemp beside the target, write, fsync, close,
// rename, fsync of the folder. Failure injection lets tests walk every error path.
#include "engine/store/AtomicReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace eng {

namespace {

std::atomic<StoreStep> g_failAt{StoreStep::None};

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

    std::string tmpl = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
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

namespace store_test {
void FailAt(StoreStep step) {
    g_failAt = step;
}
}  // namespace store_test

}  // namespace eng
