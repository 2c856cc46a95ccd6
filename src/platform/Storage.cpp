#include "platform/Storage.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AppendNumber.h"

namespace engine {
namespace {

constexpr const char* kLockFileName = "beltbistro.lock";

std::string& DataPath() {
    static std::string path = Storage::DefaultDataFolder();
    return path;
}

std::uint64_t completedChanges = 0;
int crashCountdown = 0;

// One step that changes the folder is done; the crash test hook may end the process here.
void StepDone() {
    if (crashCountdown > 0 && --crashCountdown == 0) {
        // As a kill would: no flush, no destructors, no exit handlers.
        ::raise(SIGKILL);
    }
}

void CloseQuietly(int fd) {
    while (::close(fd) != 0 && errno == EINTR) {
    }
}

bool WriteWhole(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

Storage::FileStamp StampOf(const struct stat& info) {
    Storage::FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

// A new file under a name nobody holds: O_EXCL refuses any existing entry, a planted link
// included, and O_NOFOLLOW makes sure of the latter. Returns -1 when no name could be had. The
// name is built in `temporary` in place, so a caller that keeps it allocates only once.
int CreateTemporary(const std::string& path, std::string& temporary) {
    constexpr int kTries = 100;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        temporary.assign(path);
        temporary += ".tmp";
        AppendNumber(temporary, ::getpid());
        if (attempt > 0) {
            temporary += '.';
            AppendNumber(temporary, attempt);
        }
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// "<name>.tmp<digits>" or "<name>.tmp<digits>.<digits>", as CreateTemporary names them.
bool IsTemporaryName(std::string_view name) {
    const std::size_t mark = name.rfind(".tmp");
    if (mark == std::string_view::npos || mark == 0) {
        return false;
    }
    std::string_view rest = name.substr(mark + 4);
    const auto digits = [&rest] {
        std::size_t n = 0;
        while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') {
            ++n;
        }
        rest.remove_prefix(n);
        return n > 0;
    };
    if (!digits()) {
        return false;
    }
    if (rest.empty()) {
        return true;
    }
    if (rest.front() != '.') {
        return false;
    }
    rest.remove_prefix(1);
    return digits() && rest.empty();
}

}  // namespace

std::string Storage::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/beltbistro";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/beltbistro";
    }
    return "beltbistro-data";
}

const std::string& Storage::PersistentDataPath() {
    return DataPath();
}

void Storage::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    if (path != DataPath()) {
        DataPath() = std::move(path);
        ++dataPathVersion_;
    }
}

bool Storage::CreateFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

bool Storage::Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

Storage::ReadResult Storage::ReadFile(const std::string& path, std::string& text,
                                      std::size_t limit) {
    text.clear();
    // Asked before opening: opening a pipe waits for a writer, opening a device may do anything.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        return ReadResult::NotRegular;
    }
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        return ReadResult::TooLarge;
    }
    // Non-blocking, in case something else was put in its place since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        CloseQuietly(fd);
        return ReadResult::NotRegular;
    }
    // Read up to one byte past the limit: a file that grew since the check is still caught.
    std::string content(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    ReadResult result = ReadResult::Ok;
    for (;;) {
        if (filled == content.size()) {
            if (content.size() > limit) {
                result = ReadResult::TooLarge;
                break;
            }
            content.resize(std::min(limit + 1, content.size() * 2));
        }
        const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result = ReadResult::Failed;
            break;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    CloseQuietly(fd);
    if (result == ReadResult::Ok && filled > limit) {
        result = ReadResult::TooLarge;
    }
    if (result == ReadResult::Ok) {
        content.resize(filled);
        text = std::move(content);
    }
    return result;
}

bool Storage::ReadAllText(const std::string& path, std::string& text) {
    return ReadFile(path, text, kDefaultReadLimit) == ReadResult::Ok;
}

Storage::ReadResult Storage::Stamp(const std::string& path, FileStamp& stamp) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        return ReadResult::NotRegular;
    }
    stamp = StampOf(info);
    return ReadResult::Ok;
}

bool Storage::WriteAllText(const std::string& path, std::string_view text, FileStamp* written) {
    // Kept from write to write: the periodic save then builds the name without allocating.
    static std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        return false;
    }
    bool ok = WriteWhole(fd, text);
    if (ok && written != nullptr) {
        // The rename keeps the inode and the modification time: this is the stamp of the target.
        struct stat info {};
        ok = ::fstat(fd, &info) == 0;
        *written = StampOf(info);
    }
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        StepDone();
        if (::rename(temporary.c_str(), path.c_str()) == 0) {
            ++completedChanges;
            StepDone();
            return true;
        }
    }
    ::unlink(temporary.c_str());
    return false;
}

bool Storage::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    ++completedChanges;
    StepDone();
    return true;
}

Storage::LockResult Storage::LockDataFolder() {
    // Held open for the rest of the process: the lock is released when the process ends.
    static int held = -1;
    if (held >= 0) {
        return LockResult::Acquired;
    }
    const std::string path = DataPath() + DirectorySeparator() + kLockFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return LockResult::Unavailable;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        CloseQuietly(fd);
        return error == EWOULDBLOCK ? LockResult::HeldElsewhere : LockResult::Unavailable;
    }
    held = fd;
    return LockResult::Acquired;
}

int Storage::RemoveStaleTemporaries() {
    DIR* folder = ::opendir(DataPath().c_str());
    if (folder == nullptr) {
        return 0;
    }
    int removed = 0;
    const std::string prefix = DataPath() + DirectorySeparator();
    while (const dirent* entry = ::readdir(folder)) {
        // A link planted under such a name goes too; unlink never follows it.
        if (IsTemporaryName(entry->d_name) && ::unlink((prefix + entry->d_name).c_str()) == 0) {
            ++removed;
            ++completedChanges;
            StepDone();
        }
    }
    ::closedir(folder);
    return removed;
}

std::uint64_t Storage::CompletedChanges() {
    return completedChanges;
}

void Storage::CrashAfterWriteSteps(int steps) {
    crashCountdown = steps > 0 ? steps : 0;
}

}  // namespace engine
