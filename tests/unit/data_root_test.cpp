// Where the game finds its own files: the order of the places, the ones a developer names (which
// must hold the data, never skipped for another copy), and the line when there is none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/DataRoot.h"
#include "store_tempdir.h"

namespace {

namespace fs = std::filesystem;
using kd::app::chooseDataRoot;
using kd::app::DataRootPlaces;

// GoogleTest builds a new fixture for each test, so a test starts with its own folder object and
// sees only the copies of the data it made itself.
struct DataRootTest : ::testing::Test {
    kdtest::TempDir tmp;
    // A folder with the game's data in it (its level table is the mark).
    fs::path game(const std::string& name) {
        // The name may be a nested path, since create_directories makes all missing parents. The
        // folder returned is the one above data, which callers compare with the chosen root or
        // walk up from.
        const fs::path d = tmp / name;
        fs::create_directories(d / "data");
        kdtest::writeFile(d / "data" / "levels.json", "[]");
        return d;
    }
    std::string s(const fs::path& p) { return p.string(); }
};

TEST_F(DataRootTest, TheFirstPlaceThatHoldsTheDataWinsInOrder) {
    const fs::path installed = game("prefix/share/games/kickduel");
    fs::create_directories(tmp / "prefix/bin");
    // The four parent_path calls strip kickduel, games, share and .local, which leaves tmp/home,
    // the value HOME would have.
    const fs::path home =
        game("home/.local/share/games/kickduel").parent_path().parent_path().parent_path().parent_path();
    const fs::path xdgHome = game("xdg-home/games/kickduel").parent_path().parent_path();
    const fs::path system = game("usr/share/games/kickduel").parent_path().parent_path();
    // The player's own folders, holding a copy an old install left there: never read as the game's.
    game("xdg-home/kickduel");
    game("home/.local/share/kickduel");
    game("usr/share/kickduel");
    const fs::path named = game("checkout");
    // The first entry does not exist, the second is relative and only the third holds the data, so
    // the search has to get past both to reach it.
    const std::string dirs = s(tmp / "nothing") + ":relative/share:" + s(system);
    // The places are given c_str() pointers, so these strings need names and must live until the
    // last case has run.
    const std::string homeStr = s(home), xdgHomeStr = s(xdgHome), namedStr = s(named);

    struct Case {
        const char* what;
        DataRootPlaces places;
        fs::path expected;
    };
    DataRootPlaces all;
    all.commandLine = named;
    all.variable = namedStr.c_str();
    all.executable = tmp / "prefix/bin/kickduel";
    all.xdgDataHome = xdgHomeStr.c_str();
    all.home = homeStr.c_str();
    all.xdgDataDirs = dirs.c_str();

    // Each variant drops or spoils the place that won before it and leaves the later ones set, so
    // a case proves priority and not just that a lone place works. The last two both start from
    // elsewhere, so onlySystem does not carry the relative XDG_DATA_HOME.
    DataRootPlaces noLine = all;
    noLine.commandLine.reset();
    DataRootPlaces noVariable = noLine;
    noVariable.variable = nullptr;
    DataRootPlaces elsewhere = noVariable;
    elsewhere.executable = tmp / "somewhere/else/kickduel";
    DataRootPlaces relativeXdgHome = elsewhere;
    relativeXdgHome.xdgDataHome = "not/absolute";
    DataRootPlaces onlySystem = elsewhere;
    onlySystem.xdgDataHome = nullptr;
    onlySystem.home = nullptr;

    const Case cases[] = {
        {"--data-root first", all, named},
        {"then the variable", noLine, named},
        {"then beside the executable", noVariable, installed},
        {"then XDG_DATA_HOME", elsewhere, xdgHome / "games/kickduel"},
        {"a relative XDG_DATA_HOME is ignored for HOME", relativeXdgHome,
         home / ".local/share/games/kickduel"},
        {"then XDG_DATA_DIRS, relative entries skipped", onlySystem, system / "games/kickduel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto choice = chooseDataRoot(c.places);
        // Paths compare part by part, so a root still holding a ".." would differ from the normal
        // form even if it led to the same folder.
        EXPECT_EQ(choice.root, c.expected.lexically_normal()) << choice.error;
        EXPECT_TRUE(choice.error.empty()) << choice.error;
    }
}

TEST_F(DataRootTest, ANamedPlaceWithoutTheDataIsAnErrorEvenWhenAnotherCopyExists) {
    const fs::path installed = game("prefix/share/games/kickduel");
    fs::create_directories(tmp / "prefix/bin");
    fs::create_directories(tmp / "empty");
    const std::string empty = s(tmp / "empty");
    for (const bool fromLine : {true, false}) {
        SCOPED_TRACE(fromLine ? "--data-root" : "KICKDUEL_DATA_ROOT");
        DataRootPlaces p;
        if (fromLine)
            p.commandLine = tmp / "empty";
        else
            p.variable = empty.c_str();
        // This place would succeed by itself, because prefix/share/games/kickduel holds the data.
        // An empty root therefore shows that the named place ended the search.
        p.executable = tmp / "prefix/bin/kickduel";
        const auto choice = chooseDataRoot(p);
        EXPECT_TRUE(choice.root.empty());
        EXPECT_NE(choice.error.find(fromLine ? "--data-root" : "KICKDUEL_DATA_ROOT"), std::string::npos);
        EXPECT_NE(choice.error.find(empty), std::string::npos) << choice.error;
        EXPECT_EQ(choice.error.find('\n'), std::string::npos);
    }
}

TEST_F(DataRootTest, WithNoDataAnywhereTheLineNamesEveryPlaceTriedAndHowToNameOne) {
    DataRootPlaces p;
    p.executable = tmp / "bin/kickduel";
    const std::string dirs = s(tmp / "a") + ":" + s(tmp / "b");
    p.xdgDataDirs = dirs.c_str();
    const auto choice = chooseDataRoot(p);
    EXPECT_TRUE(choice.root.empty());
    // One place comes from the executable (bin/kickduel leads to share/games/kickduel beside bin)
    // and two from XDG_DATA_DIRS. The places left unset add no entry.
    ASSERT_EQ(choice.tried.size(), 3u);
    for (const fs::path& place :
         {tmp / "share/games/kickduel", tmp / "a/games/kickduel", tmp / "b/games/kickduel"})
        EXPECT_NE(choice.error.find(place.string()), std::string::npos) << choice.error;
    EXPECT_NE(choice.error.find("--data-root"), std::string::npos);
    EXPECT_EQ(choice.error.find('\n'), std::string::npos);
}

TEST_F(DataRootTest, AFolderIsTheGamesDataOnlyWithItsLevelTable) {
    EXPECT_TRUE(kd::app::holdsGameData(game("full")));
    fs::create_directories(tmp / "dir-named-so/data/levels.json");  // a folder, not the file
    // The path data/levels.json does exist here, so a check for mere existence would accept it.
    EXPECT_FALSE(kd::app::holdsGameData(tmp / "dir-named-so"));
    EXPECT_FALSE(kd::app::holdsGameData(tmp / "missing"));
}

}  // namespace
