// Where the player's files go: each kind in its base directory, all in one with --data-dir, and the
// files an earlier version kept in the progress folder moved to their places, nothing lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/PlayerFolders.h"
#include "engine/store/DataDirectoryLock.h"
#include "store_tempdir.h"

namespace {

namespace fs = std::filesystem;
using kd::app::choosePlayerFolders;
using kd::app::FolderEnvironment;
using kd::app::LayoutMove;
using kd::app::PlayerFolders;

// Checks where the player's files go and how files from the single-folder layout get there. The
// first test passes choosePlayerFolders made-up environments as plain values and compares all four
// paths. The others share the OldLayout fixture, which fills one data folder with old files, then
// call moveOldLayout and look at both the LayoutMove it returns and the files on disk. Two of them
// call it a second time, to show that a finished move is not repeated and that a blocked one can
// be retried.
TEST(PlayerFolders, EachKindGoesToItsBaseDirectoryAndDataDirKeepsThemTogether) {
    FolderEnvironment homeOnly;
    homeOnly.home = "/home/p";
    FolderEnvironment xdg = homeOnly;
    xdg.dataHome = "/x/data";
    xdg.stateHome = "/x/state";
    xdg.configHome = "/x/config";
    xdg.cacheHome = "/x/cache";
    FolderEnvironment relative = homeOnly;
    relative.stateHome = "state";  // relative: ignored, as the convention asks
    relative.configHome = "";
    // With only dataHome set and no HOME, state, config and cache have nothing to be built from,
    // so the last case expects all four at /x/data/kickduel.
    FolderEnvironment noHome;
    noHome.dataHome = "/x/data";

    struct Case {
        const char* what;
        std::optional<fs::path> dataDir;
        FolderEnvironment env;
        PlayerFolders expected;
    };
    // The four expected paths stand in the order data, state, config, cache. The --data-dir case
    // uses the given path as it is, with no kickduel added, and it wins although all four
    // variables are set.
    const Case cases[] = {
        {"defaults under HOME",
         std::nullopt,
         homeOnly,
         {"/home/p/.local/share/kickduel", "/home/p/.local/state/kickduel", "/home/p/.config/kickduel",
          "/home/p/.cache/kickduel"}},
        {"the base-directory variables",
         std::nullopt,
         xdg,
         {"/x/data/kickduel", "/x/state/kickduel", "/x/config/kickduel", "/x/cache/kickduel"}},
        {"empty or relative variables fall back to HOME",
         std::nullopt,
         relative,
         {"/home/p/.local/share/kickduel", "/home/p/.local/state/kickduel", "/home/p/.config/kickduel",
          "/home/p/.cache/kickduel"}},
        {"--data-dir keeps all in one",
         fs::path("/play/here"),
         xdg,
         {"/play/here", "/play/here", "/play/here", "/play/here"}},
        {"no HOME: what has no variable stays with the progress",
         std::nullopt,
         noHome,
         {"/x/data/kickduel", "/x/data/kickduel", "/x/data/kickduel", "/x/data/kickduel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        const auto f = choosePlayerFolders(c.dataDir, c.env, why);
        // ASSERT, not EXPECT: the lines below dereference f, which must not happen on an empty
        // optional.
        ASSERT_TRUE(f.has_value()) << why;
        EXPECT_EQ(f->data, c.expected.data);
        EXPECT_EQ(f->state, c.expected.state);
        EXPECT_EQ(f->config, c.expected.config);
        EXPECT_EQ(f->cache, c.expected.cache);
    }
    std::string why;
    // With no data directory, no variables and no HOME there is nowhere to put the files: the
    // result is empty and the message has to name HOME.
    EXPECT_FALSE(choosePlayerFolders(std::nullopt, FolderEnvironment{}, why).has_value());
    EXPECT_NE(why.find("HOME"), std::string::npos) << why;
}

// SetUp runs before each test, so every test starts from the same complete old layout whatever
// another test moved.
struct OldLayout : ::testing::Test {
    kdtest::TempDir tmp;
    PlayerFolders folders;
    void SetUp() override {
        folders = {tmp / "data", tmp / "state", tmp / "config", tmp / "cache"};
        for (const fs::path& d : {folders.data, folders.state, folders.config, folders.cache})
            fs::create_directories(d);
        // What an earlier version left, all in the progress folder.
        kdtest::writeFile(folders.data / "progress.db", "progress");
        // Unlike the two kickduel logs below, this one belongs with the progress and must still be
        // in the data folder after the move.
        kdtest::writeFile(folders.data / "analytics.log", "events");
        kdtest::writeFile(folders.data / "kickduel.log", "recent lines");
        kdtest::writeFile(folders.data / "kickduel.1.log", "older lines");
        kdtest::writeFile(folders.data / "window.json", R"({"width": 800, "height": 600})");
        kdtest::writeFile(folders.data / "settings.json", R"({"test_ads": false})");
        // A directory with a file inside, so the move has to carry nested content too.
        fs::create_directories(folders.data / "shader-cache");
        kdtest::writeFile(folders.data / "shader-cache" / "program-1.bin", "binary");
        // The file exists but nobody holds its lock, so its mere presence must not make the move
        // report Busy.
        kdtest::writeFile(folders.data / "kickduel.lock", "123\n");  // no process holds it
    }
};

TEST_F(OldLayout, EveryFileMovesToItsFolderAndTheProgressStays) {
    const LayoutMove moved = kd::app::moveOldLayout(folders);
    EXPECT_EQ(moved.outcome, LayoutMove::Outcome::Moved);
    EXPECT_EQ(kdtest::readFile(folders.state / "kickduel.log"), "recent lines");
    EXPECT_EQ(kdtest::readFile(folders.state / "kickduel.1.log"), "older lines");
    EXPECT_EQ(kdtest::readFile(folders.state / "window.json"), R"({"width": 800, "height": 600})");
    EXPECT_EQ(kdtest::readFile(folders.config / "settings.json"), R"({"test_ads": false})");
    EXPECT_EQ(kdtest::readFile(folders.cache / "shader-cache" / "program-1.bin"), "binary");
    // One line for each thing moved: two logs, window.json, settings.json and the shader-cache
    // directory. The lock file, though gone, adds none.
    EXPECT_EQ(moved.lines.size(), 5u);
    // The progress folder keeps only what is its own.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folders.data)) left.push_back(e.path().filename().string());
    // directory_iterator promises no order, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    // An exact list, so it also proves that the lock file and the emptied shader-cache directory
    // are gone.
    EXPECT_EQ(left, (std::vector<std::string>{"analytics.log", "progress.db"}));
    EXPECT_EQ(kdtest::readFile(folders.data / "progress.db"), "progress");

    // Once moved, a later start has nothing to do.
    EXPECT_EQ(kd::app::moveOldLayout(folders).outcome, LayoutMove::Outcome::Nothing);
}

// The two settings files differ (true at the new place, false at the old), so the reads show that
// neither overwrote the other.
TEST_F(OldLayout, AFileAlreadyAtItsNewPlaceWinsAndTheOldOneStays) {
    kdtest::writeFile(folders.config / "settings.json", R"({"test_ads": true})");
    const LayoutMove moved = kd::app::moveOldLayout(folders);
    EXPECT_EQ(kdtest::readFile(folders.config / "settings.json"), R"({"test_ads": true})");
    EXPECT_EQ(kdtest::readFile(folders.data / "settings.json"), R"({"test_ads": false})");
    ASSERT_FALSE(moved.lines.empty());
    bool said = false;
    // find must return 0: the line has to begin with "Left " and the old path, not just mention it
    // somewhere.
    for (const std::string& l : moved.lines)
        said = said || l.find("Left " + (folders.data / "settings.json").string()) == 0;
    EXPECT_TRUE(said);
    EXPECT_TRUE(fs::exists(folders.state / "window.json")) << "the others still move";
}

TEST_F(OldLayout, NothingMovesWhileAnOlderGameHoldsTheOldFolder) {
    kd::LockAttempt older = kd::DataDirectoryLock::take(folders.data);
    // Without the lock really held, the Busy check below would prove nothing, so the test stops
    // here.
    ASSERT_EQ(older.outcome, kd::DataDirectoryLock::Outcome::Held);
    const LayoutMove moved = kd::app::moveOldLayout(folders);
    EXPECT_EQ(moved.outcome, LayoutMove::Outcome::Busy);
    EXPECT_TRUE(fs::exists(folders.data / "window.json"));
    EXPECT_FALSE(fs::exists(folders.state / "window.json"));
    // The lock has to be released before the retry, or the second call would find the folder busy
    // again.
    older.lock.reset();
    EXPECT_EQ(kd::app::moveOldLayout(folders).outcome, LayoutMove::Outcome::Moved);
    EXPECT_FALSE(fs::exists(folders.data / "kickduel.lock")) << "the old lock file goes with the rest";
}

// All four paths are equal, as --data-dir makes them, so the old places are already the right ones
// and window.json must stay put.
TEST_F(OldLayout, WithAllFoldersInOneNothingMoves) {
    const PlayerFolders one{folders.data, folders.data, folders.data, folders.data};
    EXPECT_EQ(kd::app::moveOldLayout(one).outcome, LayoutMove::Outcome::Nothing);
    EXPECT_TRUE(fs::exists(folders.data / "window.json"));
}

}  // namespace
