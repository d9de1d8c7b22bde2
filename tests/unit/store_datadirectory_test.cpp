// Where progress lives: the command line, then XDG_DATA_HOME, then HOME.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"
#include "store_tempdir.h"

namespace {

namespace fs = std::filesystem;

// One row of the table: the three sources as the program would receive them and the directory that
// must come out. A null pointer stands for an unset variable and an empty string for one set to
// nothing; both must be passed over.
struct Choice {
    const char* name;
    // No value means the option was not given; an empty path means it was given without a name,
    // which counts the same.
    std::optional<fs::path> commandLine;
    const char* xdgDataHome;
    const char* home;
    fs::path expected;  // empty: no place at all
};

// The environment values go in as arguments, so the test needs no change to the real environment.
TEST(StoreDataDirectory, ChoosesTheFirstPlaceThatIsGiven) {
    const Choice choices[] = {
        {"the command line wins", fs::path("/games/kd"), "/xdg", "/home/p", "/games/kd"},
        {"then XDG_DATA_HOME", std::nullopt, "/xdg", "/home/p", "/xdg/kickduel"},
        {"then HOME", std::nullopt, nullptr, "/home/p", "/home/p/.local/share/kickduel"},
        {"an empty XDG_DATA_HOME counts as unset", std::nullopt, "", "/home/p",
         "/home/p/.local/share/kickduel"},
        {"a relative XDG_DATA_HOME is ignored", std::nullopt, "rel/dir", "/home/p",
         "/home/p/.local/share/kickduel"},
        {"an empty --data-dir counts as not given", fs::path(), "/xdg", "/home/p", "/xdg/kickduel"},
        {"nothing names a place", std::nullopt, nullptr, nullptr, ""},
        {"an empty HOME names none either", std::nullopt, nullptr, "", ""},
    };
    for (const auto& c : choices) {
        std::string why;
        EXPECT_EQ(kd::chooseDataDirectory(c.commandLine, c.xdgDataHome, c.home, why), c.expected) << c.name;
        // The reason must be filled exactly when no directory is found: a good choice leaves it
        // empty.
        EXPECT_EQ(why.empty(), !c.expected.empty()) << c.name << ": " << why;
    }
}

TEST(StoreDataDirectory, ARelativeDataDirIsMadeAbsolute) {
    std::string why;
    fs::path chosen = kd::chooseDataDirectory(fs::path("saves"), nullptr, "/home/p", why);
    EXPECT_TRUE(chosen.is_absolute()) << chosen;
    // A relative path is resolved against the directory the program runs in, so later changes of
    // that directory cannot move the saves.
    EXPECT_EQ(chosen, fs::current_path() / "saves");
}

TEST(StoreDataDirectory, IsCreatedWithItsParents) {
    kdtest::TempDir dir;
    fs::path wanted = dir / "a/b/kickduel";
    auto prepared = kd::prepareDataDirectory(wanted);
    ASSERT_TRUE(prepared.has_value());
    EXPECT_EQ(*prepared, wanted);
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_EQ(kd::prepareDataDirectory(wanted), wanted) << "an existing directory is fine";
}

TEST(StoreDataDirectory, AFileInTheWayIsAClearError) {
    kdtest::TempDir dir;
    kdtest::writeFile(dir / "taken", "");
    // The obstacle is once the wanted name itself and once its parent.
    for (const fs::path& wanted : {dir / "taken", dir / "taken/kickduel"}) {
        // A new capture for each path, so the count of one applies to each failure.
        kd::log::Capture capture;
        EXPECT_FALSE(kd::prepareDataDirectory(wanted).has_value()) << wanted;
        auto lines = capture.lines();
        ASSERT_EQ(lines.size(), 1u) << wanted;
        EXPECT_TRUE(lines[0].isError);
        EXPECT_TRUE(
            lines[0].text.starts_with("The data directory " + wanted.string() + " cannot be created: "))
            << lines[0].text;
    }
}

}  // namespace
