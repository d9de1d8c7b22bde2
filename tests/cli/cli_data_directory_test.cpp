// One game per data directory: while a game runs, a second game or a reset on the same directory is
// refused with one line and its own exit code, the listing still works, and a game killed outright
// leaves no lock behind. Where no lock can be had, a game does not start (unless told to go on at
// the user's risk); a crash inside a commit leaves progress the listing still reads.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "cli_support.h"

namespace kdcli {
namespace {

TEST_F(Cli, ASecondGameOrAResetBesideARunningGameIsRefusedAndAKillLeavesNoStaleLock) {
    const fs::path dir = data();
    RunningGame first(headless(dir, 100000), scratch, kNoDisplay, "first-");
    // It holds the directory once its note names it, and has played once its first line is out.
    const std::string note = std::to_string(first.pid()) + "\n";
    ASSERT_TRUE(eventually([&] { return slurp(dir / "kickduel.lock") == note; }))
        << "the first game never took the directory";

    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const Case refused[] = {
        {"a second game", headless(dir, 1)},
        {"a reset", {"--reset-progress", "--yes", "--data-dir", dir.string()}},
        {"a reset without --yes", {"--reset-progress", "--data-dir", dir.string()}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exitCode, 4);
        const auto err = lines(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err;
        EXPECT_NE(err[0].find(dir.string()), std::string::npos) << err[0];
        EXPECT_NE(err[0].find("in use by another kickduel (process " + std::to_string(first.pid()) + ")"),
                  std::string::npos)
            << err[0];
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_TRUE(fs::exists(dir / "progress.db")) << "the reset removed nothing";

    // The listing changes nothing, so it may look while the game plays.
    ASSERT_TRUE(eventually([&] { return slurp(scratch / "first-stdout.txt").find("match 1 ") == 0; }));
    const Outcome listing = run({"--progress", "--data-dir", dir.string()});
    EXPECT_EQ(listing.exitCode, 0) << listing.err;
    const auto listed = lines(listing.out);
    EXPECT_GT(listed.size(), 10u) << listing.out;
    for (const std::string& l : listed) EXPECT_NE(l.find(" = "), std::string::npos) << l;
    EXPECT_NE(listing.out.find("Totallevels = "), std::string::npos) << listing.out;

    // Killed outright: nothing runs its clean-up, and still the next game starts at once.
    first.kill(SIGKILL);
    const Outcome killed = first.finish();
    EXPECT_EQ(killed.exitCode, -1) << "it was still playing";
    const Outcome after = run(headless(dir, 1));
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(after.out.rfind("match 1 level ", 0), 0u) << after.out;
    EXPECT_EQ(after.out.find("match 1 level 1 "), std::string::npos)
        << "it went on from the killed game's progress: " << after.out;

    // And with the directory free, the reset goes through.
    const Outcome reset = run({"--reset-progress", "--yes", "--data-dir", dir.string()});
    EXPECT_EQ(reset.exitCode, 0) << reset.err;
    EXPECT_FALSE(fs::exists(dir / "progress.db"));
}

// Sets an environment variable for the games this test starts, and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(Cli, WhereTheDirectoryCannotBeLockedAGameDoesNotStartUnlessToldToGoOn) {
    struct Case {
        const char* what;
        void (*plant)(const fs::path& lock);
        const char* why;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& l) { fs::create_directory(l); }, "Is a directory"},
        {"a FIFO", [](const fs::path& l) { ASSERT_EQ(mkfifo(l.c_str(), 0600), 0); }, "is not a regular file"},
        {"a dangling link", [](const fs::path& l) { fs::create_symlink("/nonexistent/kickduel.lock", l); },
         "is a symbolic link"},
        {"a file system that refuses locks", nullptr, "No locks available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = scratch / c.what;
        fs::create_directories(dir);
        std::optional<ScopedEnv> preload, asan;
        if (c.plant) {
            c.plant(dir / "kickduel.lock");
        } else {
            preload.emplace("LD_PRELOAD", KD_NO_FLOCK_PATH);
            // The sanitized game would otherwise refuse a library loaded before its runtime.
            const char* options = std::getenv("ASAN_OPTIONS");
            asan.emplace("ASAN_OPTIONS", std::string(options ? options : "") + ":verify_asan_link_order=0");
        }
        const Outcome r = run(headless(dir, 1));
        EXPECT_EQ(r.exitCode, 4);
        EXPECT_TRUE(r.out.empty()) << "it played: " << r.out;
        const auto err = lines(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err;
        EXPECT_EQ(err[0].rfind("kickduel: the data directory " + dir.string() + " cannot be locked (", 0), 0u)
            << err[0];
        EXPECT_NE(err[0].find(c.why), std::string::npos) << err[0];
        EXPECT_NE(err[0].find("remove " + (dir / "kickduel.lock").string()), std::string::npos) << err[0];
        EXPECT_NE(err[0].find("--no-lock"), std::string::npos) << err[0];
        EXPECT_FALSE(fs::exists(dir / "progress.db")) << "it wrote progress beside whoever else may be there";

        // Asked to, it goes on, saying so; a reset likewise.
        const Outcome risked = run(headless(dir, 1, {"--no-lock"}));
        EXPECT_EQ(risked.exitCode, 0) << risked.err;
        EXPECT_EQ(risked.out.rfind("match 1 level 1 won", 0), 0u) << risked.out;
        EXPECT_NE(risked.err.find("cannot be locked"), std::string::npos) << risked.err;
        EXPECT_EQ(run({"--reset-progress", "--yes", "--data-dir", dir.string()}).exitCode, 4);
        EXPECT_EQ(run({"--reset-progress", "--yes", "--no-lock", "--data-dir", dir.string()}).exitCode, 0);
    }
}

// A kill inside a commit of a fresh directory (at its 4th fdatasync, under strace's fault
// injection) leaves a hot journal; the listing still reads the progress and changes nothing the
// next game would not.
TEST_F(Cli, TheListingReadsProgressWhoseWriterDiedInsideACommit) {
    if (std::system("strace -f -o /dev/null true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed, or may not trace here";
    const fs::path dir = data();
    const std::string killed =
        "strace -f -o /dev/null -e trace=fdatasync -e inject=fdatasync:signal=KILL:when=4 '" +
        std::string(KD_APP_PATH) + "' --headless --autoplay --matches 3 --data-dir '" + dir.string() +
        "' >/dev/null 2>&1";
    const int status = std::system(killed.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_TRUE(fs::exists(dir / "progress.db-journal")) << "the kill left no hot journal";
    const Outcome listing = run({"--progress", "--data-dir", dir.string()});
    EXPECT_EQ(listing.exitCode, 0) << listing.err;
    EXPECT_NE(listing.out.find("Totallevels = 1\n"), std::string::npos) << listing.out;
    const Outcome next = run(headless(dir, 1));
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.out.rfind("match 1 level 1 won", 0), 0u) << next.out;
}

}  // namespace
}  // namespace kdcli
