#pragma once
// One process at a time per data directory. Two games on the same progress would each keep their
// own copy in memory and write it back over the other's, and a reset under a running game would
// remove files the game goes on writing; so a game, a replay and a reset each take this lock
// first, and a second one is refused.
//
// The lock is an advisory lock (flock) on a small file in the directory. The kernel drops it when
// the holder's last descriptor closes, however the process ends: a crash or a kill never leaves a
// stale lock, and there is nothing to clean up. The file stays (removing it would let two processes
// lock two different files of the same name); it notes the holder's process id for the refusal.
// Programs the game starts (the link opener) do not inherit it. A lock file the process may not
// write is locked read-only (its note then stays as it was).
//
// Where flock cannot be had (a file system without locks), there is no lock: a process id in a file
// made with O_EXCL would need a check that its holder is alive, which cannot be made across the
// machines that share such a file system, and a reused id keeps a dead holder "alive". So that case
// is Unavailable, and the app refuses to start on it.
#include <filesystem>
#include <optional>
#include <string>

namespace kd {

inline constexpr const char* lockFileName = "kickduel.lock";

struct LockAttempt;

class DataDirectoryLock {
public:
    enum class Outcome {
        Held,         // this process has the directory
        Busy,         // another process has it
        Unavailable,  // no lock can be had there (a read-only directory without a lock file, a lock
                      // file that is a folder, FIFO or link, a file system that refuses flock)
    };

    // Never waits: a held lock is answered Busy at once.
    static LockAttempt take(const std::filesystem::path& directory);

    ~DataDirectoryLock();
    DataDirectoryLock(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    const std::filesystem::path& file() const { return file_; }

private:
    DataDirectoryLock(int fd, std::filesystem::path file) : fd_(fd), file_(std::move(file)) {}
    int fd_ = -1;
    std::filesystem::path file_;
};

struct LockAttempt {
    DataDirectoryLock::Outcome outcome = DataDirectoryLock::Outcome::Unavailable;
    std::optional<DataDirectoryLock> lock;  // when Held
    long holder = 0;                        // when Busy: the holder's process id, 0 if unknown
    std::string why;                        // when Unavailable: one phrase
};

}  // namespace kd
