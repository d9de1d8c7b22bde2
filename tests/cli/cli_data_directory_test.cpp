// One game per data directory: while a game runs, a second game or a reset on the same directory is
// refused with one line and its own exit code, the listing still works, and a game killed outright
// leaves no lock behind.
#include <signal.h>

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

}  // namespace
}  // namespace kdcli
