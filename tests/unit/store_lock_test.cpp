// One process per data directory: the lock is taken at once or refused at once, never waited for,
// and it goes with the process however the process ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/store/DataDirectoryLock.h"
#include "store_tempdir.h"

namespace {

namespace fs = std::filesystem;
using kd::DataDirectoryLock;

// Both takes happen in one process, so the lock must belong to the opening of the file. A lock
// owned by the process as a whole would let the second take through.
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
    // The number comes from the note in the lock file; here the holder is this very process.
    EXPECT_EQ(second.holder, static_cast<long>(getpid()));

    // Destroying the lock object is what releases the directory.
    first.lock.reset();
    auto third = DataDirectoryLock::take(dir.path());
    EXPECT_EQ(third.outcome, DataDirectoryLock::Outcome::Held);
    EXPECT_TRUE(fs::exists(dir / "kickduel.lock")) << "the file stays; only the lock goes";
}

TEST(StoreLock, AKilledHolderLeavesNoStaleLock) {
    kdtest::TempDir dir;
    int ready[2];
    // The child reports through this pipe once it has tried the lock; without that the parent
    // could get there first.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        auto held = DataDirectoryLock::take(dir.path());
        const char ok = held.outcome == DataDirectoryLock::Outcome::Held ? '1' : '0';
        // Leaves by _exit because the child carries a copy of the parent's TempDir, and its
        // cleanup must not run here.
        if (write(ready[1], &ok, 1) != 1) _exit(2);
        pause();  // until killed
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies early ends the read below
    // instead of blocking it.
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, '1');

    const auto whileAlive = DataDirectoryLock::take(dir.path());
    EXPECT_EQ(whileAlive.outcome, DataDirectoryLock::Outcome::Busy);
    EXPECT_EQ(whileAlive.holder, static_cast<long>(child));

    kill(child, SIGKILL);
    int status = 0;
    // Waits until the process is really gone; taking the lock straight after the signal could
    // still find it held.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto afterKill = DataDirectoryLock::take(dir.path());
    EXPECT_EQ(afterKill.outcome, DataDirectoryLock::Outcome::Held)
        << "the kernel dropped the dead holder's lock";
}

TEST(StoreLock, WhereNoLockCanBeMadeItSaysWhyAndDoesNotWait) {
    kdtest::TempDir dir;
    fs::create_directory(dir / "kickduel.lock");  // something that is no lock file
    // A directory under the lock's name is told apart from Busy: there is no holder to wait for,
    // only a reason to report.
    auto a = DataDirectoryLock::take(dir.path());
    EXPECT_EQ(a.outcome, DataDirectoryLock::Outcome::Unavailable);
    EXPECT_FALSE(a.why.empty());
    const auto missing = DataDirectoryLock::take(dir / "not-there");
    EXPECT_EQ(missing.outcome, DataDirectoryLock::Outcome::Unavailable);
    EXPECT_NE(missing.why.find("not-there"), std::string::npos) << missing.why;
}

}  // namespace
