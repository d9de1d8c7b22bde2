// One process per data directory: the lock is taken at once or refused at once, never waited for,
// and it goes with the process however the process ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/store/DataDirectoryLock.h"
#include "store_tempdir.h"

namespace {

namespace fs = std::filesystem;
using kd::DataDirectoryLock;

// Both takes happen in one process, so the lock has to belong to the opening of the file. A lock
// owned by the process as a whole, as fcntl record locks are, would let the second take succeed.
TEST(StoreLock, ASecondTakerIsRefusedUntilTheFirstLetsGoAndTheNoteNamesTheHolder) {
    kdtest::TempDir dir;
    auto first = DataDirectoryLock::take(dir.path());
    ASSERT_EQ(first.outcome, DataDirectoryLock::Outcome::Held) << first.why;
    ASSERT_TRUE(first.lock);
    EXPECT_EQ(first.lock->file(), dir / "kickduel.lock");

    // Another opening of the file, as another process would make, is refused.
    const auto second = DataDirectoryLock::take(dir.path());
    EXPECT_EQ(second.outcome, DataDirectoryLock::Outcome::Busy);
    EXPECT_FALSE(second.lock);
    // The number comes from the note in the lock file, which the refused taker reads to name the
    // holder.
    EXPECT_EQ(second.holder, static_cast<long>(getpid()));

    // Destroying the lock object is what releases the directory.
    first.lock.reset();
    auto third = DataDirectoryLock::take(dir.path());
    EXPECT_EQ(third.outcome, DataDirectoryLock::Outcome::Held);
    EXPECT_TRUE(fs::exists(dir / "kickduel.lock")) << "the file stays; only the lock goes";
}

TEST(StoreLock, AKilledHolderLeavesNoStaleLock) {
    kdtest::TempDir dir;
    // The pipe tells the parent when the child has tried the lock. Without it the parent could
    // take the directory first.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        auto held = DataDirectoryLock::take(dir.path());
        const char ok = held.outcome == DataDirectoryLock::Outcome::Held ? '1' : '0';
        // The child leaves by _exit, not by returning: a return would run the destructors of
        // objects copied from the parent, TempDir among them, and carry on with the test program a
        // second time.
        if (write(ready[1], &ok, 1) != 1) _exit(2);
        pause();  // until killed
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0 and not block.
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, '1');

    const auto whileAlive = DataDirectoryLock::take(dir.path());
    EXPECT_EQ(whileAlive.outcome, DataDirectoryLock::Outcome::Busy);
    EXPECT_EQ(whileAlive.holder, static_cast<long>(child));

    // SIGKILL gives the child no chance to clean up, so only the kernel can release the lock.
    kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child makes sure it has ended and its files are closed before the lock is
    // tried again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto afterKill = DataDirectoryLock::take(dir.path());
    EXPECT_EQ(afterKill.outcome, DataDirectoryLock::Outcome::Held)
        << "the kernel dropped the dead holder's lock";
}

TEST(StoreLock, WhereNoLockCanBeMadeItSaysWhyAndDoesNotWait) {
    struct Case {
        const char* what;
        void (*plant)(const fs::path& lock);
        const char* says;
    };
    // Each plant function puts something other than a regular file at the lock's path. A symbolic
    // link is refused even when it leads to an ordinary file.
    const Case cases[] = {
        {"a folder", [](const fs::path& l) { fs::create_directory(l); }, "Is a directory"},
        {"a FIFO", [](const fs::path& l) { ASSERT_EQ(mkfifo(l.c_str(), 0600), 0); }, "is not a regular file"},
        {"a dangling link", [](const fs::path& l) { fs::create_symlink("/nonexistent/kickduel.lock", l); },
         "is a symbolic link"},
        {"a link to a file", [](const fs::path& l) { fs::create_symlink("/etc/hostname", l); },
         "is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kdtest::TempDir dir;
        c.plant(dir / "kickduel.lock");
        auto a = DataDirectoryLock::take(dir.path());
        EXPECT_EQ(a.outcome, DataDirectoryLock::Outcome::Unavailable);
        EXPECT_NE(a.why.find(c.says), std::string::npos) << a.why;
        // The reason names the full path, so a player can find what is in the way.
        EXPECT_NE(a.why.find((dir / "kickduel.lock").string()), std::string::npos) << a.why;
    }
    kdtest::TempDir dir;
    const auto missing = DataDirectoryLock::take(dir / "not-there");
    EXPECT_EQ(missing.outcome, DataDirectoryLock::Outcome::Unavailable);
    EXPECT_NE(missing.why.find("not-there"), std::string::npos) << missing.why;
}

// A lock file another user's run left (root's, say) cannot be opened for writing by this user, and
// is locked read-only instead: a game there still keeps every other one out.
TEST(StoreLock, ALockFileThisUserMayNotWriteStillLocks) {
    kdtest::TempDir dir;
    // Open to everyone, because the child may run as another user and still has to reach the lock
    // file.
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::replace);
    // The note of a run that is gone.
    const pid_t gone = fork();
    // The child ends at once and is reaped below, which yields a process number that was real but
    // no longer names a running process.
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string note = std::to_string(gone) + "\n";
    const fs::path lock = dir / "kickduel.lock";
    { std::ofstream(lock) << note; }
    // Read-only for everyone, the owner included, so an opening for writing fails unless the
    // process is root.
    fs::permissions(lock, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group.
        close(ready[0]);
        // Root may write any file: the child takes a user's place first.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        auto held = DataDirectoryLock::take(dir.path());
        const char ok = held.outcome == DataDirectoryLock::Outcome::Held ? '1' : '0';
        if (write(ready[1], &ok, 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    EXPECT_EQ(ok, '1') << "the user's game could not take the directory";
    const auto beside = DataDirectoryLock::take(dir.path());
    EXPECT_EQ(beside.outcome, DataDirectoryLock::Outcome::Busy) << beside.why;
    // Zero stands for an unknown holder. The lock is busy, but its read-only holder could not
    // write its own number into the note.
    EXPECT_EQ(beside.holder, 0) << "the note names a process that is gone, which never held it";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(kdtest::readFile(lock), note) << "a read-only holder leaves the note as it was";
}

}  // namespace
