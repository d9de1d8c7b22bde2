// Files in the data directory that are not what they claim, stored numbers the game cannot use,
// and command-line values that are not what an option takes: each is one clear line, and a game
// goes on with nothing lost.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>

#include "cli_support.h"

namespace kdcli {
namespace {

// Builds a well-formed SQLite file whose only table is not the game's, so it opens without error
// and only its content gives it away. A failed ASSERT returns from this helper alone, not from the
// test that called it.
void foreignDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The doubled quote is SQL's escape; the stored text reads: not a game's.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);"
                           "INSERT INTO notes (text) VALUES ('not a game''s');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Each case puts something unusual where settings.json belongs, plays one match, and expects a
// normal win plus exactly one settings line in the log.
TEST_F(Cli, ASettingsFileThatIsNoRegularFileOrHugeIsOneLineAndTheGameStarts) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture anything.
        void (*make)(const fs::path& file);
        const char* line;
    };
    // Opening a FIFO for reading normally blocks until a writer appears, so a game that simply
    // opened the file would hang here.
    const Case cases[] = {
        {"a FIFO nobody writes to", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "FIFO"},
        {"300 MB",
         [](const fs::path& f) {
             // The temporary stream is closed at the end of this statement, so the brace is on
             // disk before truncate stretches the file to 300 MB.
             std::ofstream(f) << "{";
             ASSERT_EQ(truncate(f.c_str(), 300LL << 20), 0);  // sparse: costs no disk
         },
         "longer than 65536 bytes"},
        {"a directory", [](const fs::path& f) { fs::create_directory(f); }, "directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The description doubles as the directory name, which keeps the cases apart; it must be
        // unique and contain no slash.
        const fs::path dir = scratch / c.what;
        fs::create_directories(dir);
        c.make(dir / "settings.json");
        const Outcome r = kdgui::measureGame(headless(dir, 1), scratch, kNoDisplay);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with check.
        EXPECT_EQ(r.out.rfind("match 1 level 1 won", 0), 0u) << r.out;
        const auto said = logLines("settings: ", dir);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(c.line), std::string::npos) << said[0];
        // The limit is 307200 KB, the size of the sparse file itself, so a game holding all of it
        // in memory would go over.
        EXPECT_LT(r.peakKb, 300 * 1024) << "the file was not read whole";
    }
}

TEST_F(Cli, AnotherProgramsDatabaseIsSetAsideUntouchedAndTheGamePlaysOn) {
    const fs::path dir = data();
    fs::create_directories(dir);
    foreignDatabase(dir / "progress.db");
    // The bytes are taken before the game runs, to compare with the set-aside file afterwards.
    const std::string original = slurp(dir / "progress.db");

    const Outcome r = run(headless(dir, 1));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("match 1 level 1 won", 0), 0u) << r.out;
    const auto said = logLines("another program's database", dir);
    ASSERT_EQ(said.size(), 1u);
    fs::path aside;
    // The end of the new name is not known here, so the file is found by its prefix; a write-ahead
    // log beside it shares that prefix and is skipped.
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("progress.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos)
            aside = e.path();
    }
    ASSERT_FALSE(aside.empty());
    // Comparing inside EXPECT_TRUE keeps a failure from printing two binary files.
    EXPECT_TRUE(slurp(aside) == original) << "nothing was written into it";
    const Outcome listing = run({"--progress", "--data-dir", dir.string()});
    EXPECT_EQ(listing.exitCode, 0) << listing.err;
    // A fresh start lists level 1, so 2 shows that the win was stored in a new database.
    EXPECT_NE(listing.out.find("Totallevels = 2\n"), std::string::npos) << listing.out;
}

// The listing has to fail openly for each kind of unreadable file: exit code 1, one error line,
// and nothing on standard output.
TEST_F(Cli, ProgressThatCannotBeReadIsOneLineAndExitOneNotTheDefaults) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& file);
    };
    const Case cases[] = {
        {"another program's database", [](const fs::path& f) { foreignDatabase(f); }},
        {"a text file", [](const fs::path& f) { std::ofstream(f) << "level=12\n"; }},
        {"a directory", [](const fs::path& f) { fs::create_directory(f); }},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = scratch / c.what;
        fs::create_directories(dir);
        c.make(dir / "progress.db");
        const Outcome r = run({"--progress", "--data-dir", dir.string()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.empty()) << "no defaults that would pass for the stored progress: " << r.out;
        const auto err = lines(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err;
        EXPECT_NE(err[0].find("cannot read the progress in " + (dir / "progress.db").string()),
                  std::string::npos)
            << err[0];
        // Listing only reads, so unlike a starting game it must leave the file under its own name.
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << "nothing set aside";
    }
    // No file at all is a fresh start, not a fault.
    const Outcome fresh = run({"--progress", "--data-dir", (scratch / "fresh").string()});
    EXPECT_EQ(fresh.exitCode, 0);
    EXPECT_NE(fresh.out.find("Totallevels = 1\n"), std::string::npos);
}

// Stores values below, above and at the very ends of the int range, then checks that one match
// still plays and that the corrected numbers are what the listing shows.
TEST_F(Cli, StoredNumbersTheGameCannotUseAreFixedWithALineEachAndTheMatchPlays) {
    const fs::path dir = data();
    storeNumbers(dir, {{"Totallevels", -7},
                       {"Playerselectedindex", 99},
                       {"Playerhealth", INT_MAX},
                       {"Playerhealthlevel", INT_MAX},
                       {"Playerpower", INT_MIN},
                       {"Totalcoinskey", INT_MAX}});
    const Outcome r = run(headless(dir, 1));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto played = lines(r.out);
    ASSERT_EQ(played.size(), 1u) << r.out;
    // The stored level of -7 is played as level 1.
    EXPECT_EQ(played[0].rfind("match 1 level 1 won", 0), 0u) << played[0];
    EXPECT_NE(played[0].find(" theme Theme1 "), std::string::npos) << played[0];
    EXPECT_EQ(logLines("] The stored ", dir).size(), 6u) << "one line for each";
    const Outcome listing = run({"--progress", "--data-dir", dir.string()});
    // Corrections differ by value: INT_MAX health comes down to a cap of 100000000, while index 99
    // goes back to 1 and INT_MIN power to 35.
    for (const char* fixed : {"Playerselectedindex = 1\n", "Playerhealth = 100000000\n",
                              "Playerhealthlevel = 1000000\n", "Playerpower = 35\n"})
        EXPECT_NE(listing.out.find(fixed), std::string::npos) << fixed << listing.out;
}

TEST_F(Cli, BadCatalogueValuesAreOneLineAndExitTwo) {
    // The entries cover plain http, another scheme, a missing host, a user name in the address, no
    // scheme, a missing file, a directory, and a file address that leads nowhere.
    const std::string values[] = {"http://cdn.example/Apps.xml",
                                  "ftp://cdn.example/Apps.xml",
                                  "https://",
                                  "https://user@cdn.example/Apps.xml",
                                  "cdn.example/Apps.xml",
                                  (scratch / "none.xml").string(),
                                  scratch.string(),
                                  "file:///no/such/Apps.xml"};
    for (const std::string& v : values) {
        SCOPED_TRACE(v);
        const Outcome r = run(headless(data(), 1, {"--catalogue", v}));
        EXPECT_EQ(r.exitCode, 2);
        const auto err = lines(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err;
        EXPECT_NE(err[0].find("--catalogue"), std::string::npos) << err[0];
        EXPECT_TRUE(r.out.empty());
    }
    // Must stay ahead of the successful run below, which uses the same directory; its absence
    // shows that the values were refused before anything was created.
    EXPECT_FALSE(fs::exists(data())) << "nothing started";
    // An existing local path is accepted as it is, and a catalogue with no apps does not stop the
    // match.
    std::ofstream(scratch / "Apps.xml") << "<apps/>";
    const Outcome local = run(headless(data(), 1, {"--catalogue", (scratch / "Apps.xml").string()}));
    EXPECT_EQ(local.exitCode, 0) << local.err;
}

}  // namespace
}  // namespace kdcli
