#include "engine/store/DataDirectoryLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

namespace kd {

namespace {

// The holder's note: its process id and a line break. Read without trusting it.
long holderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    long pid = 0;
    const auto [end, ec] = std::from_chars(text, text + n, pid);
    if (ec != std::errc() || end == text || pid <= 0 || (end < text + n && *end != '\n')) return 0;
    // A holder that took the lock read-only could not write its note: an older one names a process
    // that is gone, and is not named.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return 0;
    return pid;
}

}  // namespace

LockAttempt DataDirectoryLock::take(const std::filesystem::path& directory) {
    LockAttempt a;
    const std::filesystem::path file = directory / lockFileName;
    // O_NOFOLLOW: a link planted in its place is not followed elsewhere. O_NONBLOCK: a FIFO there
    // cannot hold the start.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    bool writable = true;
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // A lock file this user may not write (left by another user's run, or on a read-only
        // medium) locks as well read-only: flock does not need write access. Only the note stays.
        const int err = errno;
        fd = ::open(file.c_str(), O_RDONLY | kFlags);
        writable = false;
        if (fd < 0 && errno == ENOENT) errno = err;
    }
    if (fd < 0) {
        a.why = errno == ELOOP ? file.string() + " is a symbolic link"
                               : "cannot open " + file.string() + ": " + std::strerror(errno);
        return a;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        a.why = file.string() + " is not a regular file";
        return a;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            a.outcome = Outcome::Busy;
            a.holder = holderOf(fd);
        } else {
            a.why = "cannot lock " + file.string() + ": " + std::strerror(err);
        }
        ::close(fd);
        return a;
    }
    // Only the holder writes the note, so a refused process never spoils it.
    const std::string note = std::to_string(static_cast<long>(::getpid())) + "\n";
    if (writable && ::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, note.data(), note.size(), 0);
    }
    a.outcome = Outcome::Held;
    a.lock = DataDirectoryLock(fd, file);
    return a;
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ >= 0) ::close(fd_);  // the kernel drops the lock with the last descriptor
}

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), file_(std::move(other.file_)) {}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        file_ = std::move(other.file_);
    }
    return *this;
}

}  // namespace kd
