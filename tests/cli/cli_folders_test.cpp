// The player's folders as a new user's home gets them: progress, state, settings and cache each in
// its base directory; and a home an earlier version played in (everything in the progress folder)
// taken over at the next start, the progress and the files moved, nothing lost.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "cli_support.h"

namespace kdcli {
namespace {

// This test process's HOME and base-directory variables, set for the games it starts and put back.
class HomeEnvironment {
public:
    // Clears the whole set before pointing HOME at the given folder, so no base directory of the
    // real user leaks into the games.
    explicit HomeEnvironment(const fs::path& home) {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // The value is copied at once because getenv's pointer need not outlive the unsetenv
            // below. An empty optional marks a variable that was not set, which the destructor
            // must unset again and not set to an empty text.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("HOME", home.c_str(), 1);
    }
    ~HomeEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    // A copy would put the old environment back a second time, perhaps in the middle of a test.
    HomeEnvironment(const HomeEnvironment&) = delete;
    HomeEnvironment& operator=(const HomeEnvironment&) = delete;

private:
    static constexpr const char* kNames[] = {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME",
                                             "XDG_CACHE_HOME"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; sorting gives the same list on every run.
    std::sort(names.begin(), names.end());
    return names;
}

// The stream is a temporary, closed when the statement ends, so the text is written out before a
// game is started on it.
void put(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The level a match line names ("match 1 level 3 won ...").
int levelOf(const std::string& line) {
    // The searched text is 7 characters long, so at + 7 is the first digit, and atoi stops at the
    // space after the number. In "match 1 level 3 won", at is 7 and the parse starts at 14, giving
    // 3. A line without it gives -1.
    const auto at = line.find(" level ");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 7);
}

TEST_F(Cli, EachKindOfFileGoesToItsFolderAndAnOldLayoutIsTakenOverAtTheNextStart) {
    const fs::path home = scratch / "home";
    fs::create_directories(home);
    // Lives to the end of the test, so the variables are put back even when an ASSERT returns
    // early.
    HomeEnvironment env(home);
    const fs::path data = home / ".local/share/kickduel", state = home / ".local/state/kickduel",
                   config = home / ".config/kickduel", cache = home / ".cache/kickduel";
    // No --data-dir here: the game has to find its folders from HOME.
    const std::vector<std::string> play = {"--headless", "--autoplay", "--matches", "2", "--seed", "5"};

    Outcome r = run(play);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto first = lines(r.out);
    ASSERT_EQ(first.size(), 2u) << r.out;
    EXPECT_TRUE(fs::exists(data / "progress.db"));
    EXPECT_TRUE(fs::exists(state / "kickduel.log"));
    EXPECT_TRUE(fs::exists(state / "kickduel.lock"));
    EXPECT_FALSE(fs::exists(data / "kickduel.log")) << "the log is state, not data";
    EXPECT_FALSE(fs::exists(data / "kickduel.lock"));

    // The home as an earlier version leaves it: everything in the progress folder.
    fs::rename(state / "kickduel.log", data / "kickduel.log");
    fs::remove(state / "kickduel.lock");
    put(data / "kickduel.lock", "1\n");
    put(data / "window.json", R"({"width": 900, "height": 600, "fullscreen": false})");
    put(data / "settings.json", R"({"test_ads": true})");
    fs::create_directories(data / "shader-cache");
    put(data / "shader-cache" / "kept.bin", "program");
    // Read before the second run, which moves the file away; the check at the end needs the text
    // as it was.
    const std::string oldLog = slurp(data / "kickduel.log");

    r = run(play);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto second = lines(r.out);
    ASSERT_EQ(second.size(), 2u) << r.out;
    // Equal levels pass here, so 1 after 1 would too; the next check rules out a run that began
    // afresh at level 1.
    EXPECT_GE(levelOf(second[0]), levelOf(first[1])) << "the progress went on from " << first[1];
    EXPECT_GT(levelOf(second[0]), 1) << second[0];

    // The prefix also lets through the database's side files, such as progress.db-journal; a
    // leftover lock, log or settings file fails.
    for (const std::string& name : namesIn(data))
        EXPECT_TRUE(name.rfind("progress.db", 0) == 0 || name == "analytics.log")
            << name << " stayed with the progress";
    EXPECT_EQ(slurp(state / "window.json"), R"({"width": 900, "height": 600, "fullscreen": false})");
    EXPECT_EQ(slurp(config / "settings.json"), R"({"test_ads": true})");
    EXPECT_EQ(slurp(cache / "shader-cache" / "kept.bin"), "program");
    const std::string log = slurp(state / "kickduel.log");
    // Finding the old text at position 0 shows that it was kept whole and that new lines were
    // added after it.
    EXPECT_EQ(log.rfind(oldLog, 0), 0u) << "the old log goes on in its new place";
    EXPECT_NE(
        log.find("Moved " + (data / "window.json").string() + " to " + (state / "window.json").string()),
        std::string::npos)
        << log;
}

TEST_F(Cli, AResetOfAFolderWithNoProgressSaysThereIsNothingToRemove) {
    const fs::path dir = data();
    fs::create_directories(dir);
    const Outcome r = run({"--reset-progress", "--yes", "--data-dir", dir.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{"There is no stored progress in " + dir.string() +
                                                      ": nothing to remove."}));
    // Without --yes and without a folder, the reset still ends with 0, as there is nothing to
    // confirm.
    const Outcome unsure = run({"--reset-progress", "--data-dir", (scratch / "never-played").string()});
    EXPECT_EQ(unsure.exitCode, 0) << unsure.err;
    EXPECT_NE(unsure.out.find("nothing to remove"), std::string::npos) << unsure.out;
    EXPECT_FALSE(fs::exists(scratch / "never-played")) << "a reset makes no folder";
}

}  // namespace
}  // namespace kdcli
