// The lasting store: values, frame commits, damaged files, failing disks.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <variant>

#include "engine/log/Log.h"
#include "engine/store/SqliteStore.h"
#include "store_tempdir.h"
#include "tools/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using kd::SqliteStore;
using kdtest::TempDir;

// Drives the progress store through its public calls and checks the outcome from outside: by
// reopening the file, through a plain SQLite connection, and by counting commits in the
// write-ahead log. Writes go to memory first and reach the disk at commit() or when the store
// closes, so many tests put a store in its own block and open a second one after it. Damaged and
// foreign files must be set aside and replaced, while files that cannot be opened must stay as
// they are. Log capture proves that each kind of trouble is reported in a single error line. The
// last tests read snapshots, which must leave the files' contents alone.
std::vector<kd::log::Line> errorLines(const kd::log::Capture& capture) {
    std::vector<kd::log::Line> errors;
    for (const auto& line : capture.lines())
        if (line.isError) errors.push_back(line);
    return errors;
}

// Commits recorded in the write-ahead log since it last started over: frames whose header carries
// the database size (only the last frame of a transaction does) and the log's current salt.
int walCommits(const fs::path& db) {
    std::string wal = kdtest::readFile(db.string() + "-wal");
    // A log shorter than its own 32-byte header holds no frame, and the reads at offsets 8, 16 and
    // 20 below need the whole header.
    if (wal.size() < 32) return 0;
    // The log stores its numbers big-endian. Each byte passes through uint8_t first, because a
    // plain char may be signed and a byte of 0x80 or more would then fill the upper bits with
    // ones.
    auto u32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(wal[at])) << 24) |
               (std::uint32_t(std::uint8_t(wal[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(wal[at + 2])) << 8) | std::uint32_t(std::uint8_t(wal[at + 3]));
    };
    std::size_t pageSize = u32(8);
    int commits = 0;
    // A frame is a 24-byte header followed by one page. With 4096-byte pages the frames start at
    // 32, 4152, 8272 and so on, and a frame cut off at the end of the file fails the size test and
    // is not counted.
    for (std::size_t at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize) {
        if (u32(at + 8) != u32(16) || u32(at + 12) != u32(20)) break;  // a stale frame of an earlier round
        if (u32(at + 4) != 0) ++commits;
    }
    return commits;
}

// Another connection's view of the file: what a second process would read.
struct RawDb {
    sqlite3* db = nullptr;
    // The result of the open is not checked here: after a failed open count() gives -1 and exec()
    // gives false, so the caller's own expectation reports it. The default flags leave out CREATE,
    // so looking at a file that does not exist does not make one.
    explicit RawDb(const fs::path& p, int flags = SQLITE_OPEN_READWRITE) {
        sqlite3_open_v2(p.c_str(), &db, flags, nullptr);
    }
    ~RawDb() { sqlite3_close_v2(db); }
    int count(const char* sql) {
        sqlite3_stmt* s = nullptr;
        // Stays -1 when the statement cannot be prepared or yields no row, so a failed query
        // cannot pass for a table with 0 rows.
        int n = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        return n;
    }
    bool exec(const std::string& sql) {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
};

// ---------------------------------------------------------------- values

struct Entry {
    std::string key;
    // The kind is part of what is tested: an int must come back through getInt only, and a string
    // through getString only.
    std::variant<int, std::string> value;
};

// Each pair probes one way a value could be bent on its way to disk. The two Powertutorialshown
// keys differ by one blank and hold different values, so trimming keys would mix them up. The
// length 3 in "with nul" keeps the bytes after the zero, and the last pair must return as plain
// text instead of running as SQL.
const std::vector<Entry> entries = {
    {"Totallevels", 7},
    {"negative", -42},
    {"smallest", INT_MIN},
    {"largest", INT_MAX},
    {"Powertutorialshown ", std::string("true")},  // a key ending in a blank is its own key
    {"Powertutorialshown", std::string("other")},
    {"empty", std::string()},
    {"digits as text", std::string("123")},
    {"unicode", std::string("Ünïcødé ✓")},
    {"with nul", std::string("a\0b", 3)},
    {"x'); DROP TABLE kv; --", std::string("'; DELETE FROM kv; --")},
};

// The defaults 99 and "dflt" occur in no entry, so getting one back proves that the store found
// nothing of that kind. For "digits as text" getInt must give 99, not 123: text is not converted.
void expectEntries(const SqliteStore& store) {
    for (const auto& e : entries) {
        if (const int* i = std::get_if<int>(&e.value)) {
            EXPECT_EQ(store.getInt(e.key, 99), *i) << e.key;
            EXPECT_EQ(store.getString(e.key, "dflt"), "dflt") << "an integer read as a string: " << e.key;
        } else {
            EXPECT_EQ(store.getString(e.key, "dflt"), std::get<std::string>(e.value)) << e.key;
            EXPECT_EQ(store.getInt(e.key, 99), 99) << "a string read as an integer: " << e.key;
        }
    }
}

TEST(StoreSqlite, WritesAreVisibleAtOnceAndSurviveReopening) {
    TempDir dir;
    fs::path file = dir / "progress.db";
    {
        SqliteStore store(file);
        EXPECT_EQ(store.getInt("Totallevels", 1), 1);
        EXPECT_EQ(store.getString("Musicstatus", "On"), "On");
        for (const auto& e : entries) {
            if (const int* i = std::get_if<int>(&e.value))
                store.setInt(e.key, *i);
            else
                store.setString(e.key, std::get<std::string>(e.value));
        }
        expectEntries(store);  // before any commit
        ASSERT_TRUE(store.commit());
        EXPECT_TRUE(store.saving());
    }
    // The first store is closed by now, so these values can only come from the file.
    SqliteStore reopened(file);
    expectEntries(reopened);
    EXPECT_EQ(reopened.getInt("never written", 5), 5);

    // A key can change its kind; the old kind then reads as its default.
    reopened.setString("Totallevels", "seven");
    // The file held the number 7 under this key. The new string must hide it at once, without a
    // commit, so the answer is the default 1 and not 7.
    EXPECT_EQ(reopened.getInt("Totallevels", 1), 1);
    EXPECT_EQ(reopened.getString("Totallevels", ""), "seven");
}

TEST(StoreSqlite, PendingWritesReachTheFileWhenTheStoreCloses) {
    TempDir dir;
    fs::path file = dir / "progress.db";
    {
        SqliteStore store(file);
        store.setInt("Totalcoinskey", 250);
    }  // no commit(): the engine's last frame may end without one
    // The default is 0, so 250 can only come from the file that the closing store wrote.
    EXPECT_EQ(SqliteStore(file).getInt("Totalcoinskey", 0), 250);
}

TEST(StoreSqlite, EachCommitIsOneTransactionAndOnlyWritesCommit) {
    TempDir dir;
    fs::path file = dir / "progress.db";
    SqliteStore store(file);
    RawDb other(file);
    // Opening the store may already have logged commits of its own, such as making the table, so
    // the later counts are compared with this starting point.
    int before = walCommits(file);

    for (int i = 0; i < 10; ++i) store.setInt("key" + std::to_string(i), i);
    // The ten values are readable through the store at this point, but a second connection must
    // still see an empty table.
    EXPECT_EQ(other.count("SELECT count(*) FROM kv"), 0) << "nothing reaches the file before commit()";
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(walCommits(file), before + 1) << "ten writes, one transaction";
    EXPECT_EQ(other.count("SELECT count(*) FROM kv"), 10);

    auto walSize = fs::file_size(file.string() + "-wal");
    EXPECT_TRUE(store.commit());
    // Setting a key to the value it already has must not count as a change; otherwise the next
    // commit would add a transaction for nothing.
    for (int i = 0; i < 10; ++i) store.setInt("key" + std::to_string(i), i);  // the same values again
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(walCommits(file), before + 1) << "a commit without changes touches nothing";
    // The size catches what the commit count cannot: frames appended without a closing commit
    // mark.
    EXPECT_EQ(fs::file_size(file.string() + "-wal"), walSize);

    store.setInt("key3", 33);
    store.setInt("key3", 34);  // a key written twice in a frame is written once
    store.setString("name", "x");
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(walCommits(file), before + 2);
    EXPECT_EQ(other.count("SELECT value FROM kv WHERE key = 'key3'"), 34);
}

TEST(StoreSqlite, RemoveFilesTakesTheDatabaseAndItsCompanions) {
    TempDir dir;
    fs::path file = dir / "progress.db";
    {
        SqliteStore store(file);
        store.setInt("Totallevels", 9);
    }
    // SQLite normally deletes these two when the last connection closes, so they are put back by
    // hand to give removeFiles something to take.
    kdtest::writeFile(file.string() + "-wal", "");
    kdtest::writeFile(file.string() + "-shm", "");
    // This name begins with the database's own name, so a removal that went by prefix would take
    // the kept copy with it.
    kdtest::writeFile(dir / "progress.db.damaged-20260101-000000", "kept");
    EXPECT_TRUE(SqliteStore::removeFiles(file));
    for (const auto& p : SqliteStore::filesOf(file)) EXPECT_FALSE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::exists(dir / "progress.db.damaged-20260101-000000"));
    EXPECT_TRUE(SqliteStore::removeFiles(file)) << "nothing to remove is no failure";
    // The default 1 instead of the stored 9 shows that the store began anew.
    EXPECT_EQ(SqliteStore(file).getInt("Totallevels", 1), 1);
}

// ---------------------------------------------------------------- damaged files

// Builds a database that SQLite reads, but that is not one of ours.
std::string foreignDatabase(const fs::path& scratch, const std::vector<std::string>& statements) {
    {
        // The inner block closes the connection before the file is read back. The scratch path
        // must be unused, since CREATE TABLE fails on a table that is already there.
        RawDb raw(scratch, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // EXPECT is used because ASSERT returns from the function without a value, which does not
        // compile in one that returns a string.
        for (const auto& sql : statements) EXPECT_TRUE(raw.exec(sql)) << sql;
    }
    return kdtest::readFile(scratch);
}

// A real store file with enough rows to span many pages.
std::string goodDatabase(const fs::path& scratch) {
    {
        SqliteStore store(scratch);
        // 300 values of 300 bytes make 90,000 bytes, about 22 pages of 4096. The rows are written
        // as the store closes, and only the main file is read afterwards, so they must be in it
        // and not just in the log beside it.
        for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::string(300, 'v'));
    }
    return kdtest::readFile(scratch);
}

// One way to spoil a file. make returns the bytes to plant and may use the scratch path to build a
// real database first; being a plain function pointer, it takes only lambdas that capture nothing.
struct Damage {
    const char* name;
    std::string (*make)(const fs::path& scratch);
};
// GoogleTest finds this by its name and prints the case's title in messages; without it the struct
// would be shown as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

const Damage damages[] = {
    {"random bytes",
     [](const fs::path&) {
         // The fixed seed gives the same bytes on each run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         return bytes;
     }},
    {"a text file", [](const fs::path&) { return std::string("level=12\ncoins=300\n"); }},
    {"the header of a database and nothing else",
     [](const fs::path& s) { return goodDatabase(s).substr(0, 100); }},
    {"a database cut in half",
     [](const fs::path& s) {
         std::string db = goodDatabase(s);
         // The first half still begins with a proper database header, so looking at the first
         // bytes alone would accept this file.
         return db.substr(0, db.size() / 2);
     }},
    {"garbage over the pages of a database",
     [](const fs::path& s) {
         std::string db = goodDatabase(s);
         // The first 4096 bytes, header included, stay whole, and after them every seventh byte is
         // overwritten: 4096, 4103, 4110 and on. The harm shows only when the content is examined.
         for (std::size_t i = 4096; i < db.size(); i += 7) db[i] = static_cast<char>(0xA5);
         return db;
     }},
    {"another schema",
     [](const fs::path& s) {
         return foreignDatabase(s, {"CREATE TABLE kv (a, b, c)", "INSERT INTO kv VALUES (1, 2, 3)"});
     }},
    {"the right columns without a unique key",
     [](const fs::path& s) {
         return foreignDatabase(s,
                                {"CREATE TABLE kv (key, value)", "INSERT INTO kv VALUES ('Totallevels', 5)"});
     }},
    {"a value of another kind",
     [](const fs::path& s) {
         // 5.5 is neither an integer nor text, the two kinds the store hands out, so one such row
         // condemns the whole file.
         return foreignDatabase(s, {"CREATE TABLE kv (key TEXT PRIMARY KEY, value)",
                                    "INSERT INTO kv VALUES ('Totallevels', 5.5)"});
     }},
    {"a number beyond 32 bits",
     [](const fs::path& s) {
         // 5000000000 is above INT_MAX, 2147483647. Cut to 32 bits it would read as 705032704
         // coins, so the file has to be refused and not shortened.
         return foreignDatabase(s, {"CREATE TABLE kv (key TEXT PRIMARY KEY, value)",
                                    "INSERT INTO kv VALUES ('Totalcoinskey', 5000000000)"});
     }},
    // Another program's database is never adopted: nothing of ours is written into it.
    {"another program's database",
     [](const fs::path& s) {
         return foreignDatabase(s, {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)",
                                    "INSERT INTO notes (text) VALUES ('mine')"});
     }},
    {"another program's database that has a table like ours",
     [](const fs::path& s) {
         // The kv table alone would pass here. The accounts table beside it shows that the file
         // belongs to someone else.
         return foreignDatabase(
             s, {"CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                 "CREATE TABLE accounts (id INTEGER PRIMARY KEY, owner TEXT)", "PRAGMA user_version=1"});
     }},
    {"a layout from a later version",
     [](const fs::path& s) {
         return foreignDatabase(s,
                                {"CREATE TABLE kv (key TEXT PRIMARY KEY, value)", "PRAGMA user_version=9"});
     }},
};

class StoreSqliteDamaged : public testing::TestWithParam<Damage> {};

TEST_P(StoreSqliteDamaged, IsSetAsideAndTheGameStartsFromDefaults) {
    TempDir dir;
    fs::path file = dir / "progress.db";
    // The scratch file sits beside progress.db under another name, so building the bytes leaves no
    // log or index file next to the path under test.
    std::string bytes = GetParam().make(dir / "scratch.db");
    ASSERT_FALSE(bytes.empty());
    kdtest::writeFile(file, bytes);

    // Capturing starts after make(), because some cases open a store of their own and its lines
    // must not be counted.
    kd::log::Capture capture;
    {
        SqliteStore store(file);
        // These keys are ones that various cases do contain: Totallevels with 5, Totalcoinskey
        // with 5000000000, key1 in the files made from a good database. Defaults for all three
        // mean that nothing was salvaged from a file judged damaged.
        EXPECT_EQ(store.getInt("Totallevels", 1), 1);
        EXPECT_EQ(store.getInt("Totalcoinskey", 0), 0);
        EXPECT_EQ(store.getString("key1", "default"), "default");

        auto errors = errorLines(capture);
        // ASSERT stops the test here, since the lines below index errors[0].
        ASSERT_EQ(errors.size(), 1u) << "one clear line";
        EXPECT_EQ(errors[0].text.find('\n'), std::string::npos) << errors[0].text;
        std::smatch m;
        // The group captures the path of the kept copy, whose name ends in eight digits, a dash
        // and six digits. m refers into errors[0].text, so errors must outlive its use.
        std::regex aside(R"(it is kept as (.*progress\.db\.damaged-\d{8}-\d{6}) and)");
        ASSERT_TRUE(std::regex_search(errors[0].text, m, aside)) << errors[0].text;
        EXPECT_NE(errors[0].text.find(file.string() + " was damaged"), std::string::npos) << errors[0].text;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing thousands of binary bytes.
        EXPECT_TRUE(kdtest::readFile(m[1].str()) == bytes) << "the damaged file is kept as it was";

        // The fresh file works like any other.
        store.setInt("Totallevels", 3);
        EXPECT_TRUE(store.commit());
        EXPECT_TRUE(store.saving());
    }
    // Drops the line about the damaged file, so the check after reopening sees only what the fresh
    // file causes.
    capture.clear();
    EXPECT_EQ(SqliteStore(file).getInt("Totallevels", 1), 3);
    EXPECT_TRUE(errorLines(capture).empty());
}

// GoogleTest takes only letters, digits and underscores in these names, so "a text file" becomes
// a_text_file. Two titles that differ only in punctuation would clash. The cast matters because
// isalnum is undefined for negative values.
INSTANTIATE_TEST_SUITE_P(Files, StoreSqliteDamaged, testing::ValuesIn(damages), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(StoreSqlite, TwoDamagedFilesInOneSecondAreBothKept) {
    TempDir dir;
    fs::path file = dir / "progress.db";
    kdtest::writeFile(file, "first garbage");
    { SqliteStore store(file); }
    // Clears the fresh database that the first open left, so the second garbage does not meet its
    // companions. The first kept copy must survive this.
    SqliteStore::removeFiles(file);
    kdtest::writeFile(file, "second garbage");
    { SqliteStore store(file); }
    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().starts_with("progress.db.damaged-"))
            kept.push_back(kdtest::readFile(e.path()));
    // A directory is listed in no particular order, so the contents are sorted before they are
    // compared. The names could not be predicted anyway, as they carry the time.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first garbage", "second garbage"}));
}

// ---------------------------------------------------------------- failing disks

// A blocked folder: the data directory's name is taken by a file, so nothing can be created.
// (Permissions would not do: the tests may run as root, which ignores them.)
TEST(StoreSqlite, AFileThatCannotBeCreatedIsCreatedAtALaterCommit) {
    TempDir dir;
    fs::path folder = dir / "data";
    kdtest::writeFile(folder, "in the way");
    fs::path file = folder / "progress.db";

    kd::log::Capture capture;
    SqliteStore store(file);
    EXPECT_FALSE(store.saving());
    store.setInt("Totallevels", 4);
    EXPECT_EQ(store.getInt("Totallevels", 1), 4) << "the game goes on with the value in memory";
    EXPECT_FALSE(store.commit());
    store.setString("Soundstatus", "Off");
    EXPECT_FALSE(store.commit());
    // Three commits fail, one of them with no new write before it, and together with the failed
    // open they may log only one error.
    EXPECT_FALSE(store.commit());
    auto errors = errorLines(capture);
    ASSERT_EQ(errors.size(), 1u) << "one line, not one per frame";
    EXPECT_NE(errors[0].text.find("Progress cannot be saved to " + file.string()), std::string::npos)
        << errors[0].text;

    fs::remove(folder);
    fs::create_directory(folder);
    // Nothing was set since the last failure, so this commit has to carry both values that were
    // still waiting, 4 and "Off".
    EXPECT_TRUE(store.commit());
    EXPECT_TRUE(store.saving());
    EXPECT_TRUE(capture.contains("Progress is saved to " + file.string() + " again."));

    SqliteStore reopened(file);
    EXPECT_EQ(reopened.getInt("Totallevels", 1), 4);
    EXPECT_EQ(reopened.getString("Soundstatus", "On"), "Off");
}

using kdtest::FileSizeLimit;

TEST(StoreSqlite, AFailingWriteKeepsTheValuesAndIsRetried) {
    TempDir dir;
    fs::path file = dir / "progress.db";
    SqliteStore store(file);
    store.setInt("Totallevels", 2);
    // This commit makes the last good state, Totallevels 2, and gives the log a size to use as the
    // limit below.
    ASSERT_TRUE(store.commit());

    kd::log::Capture capture;
    {
        // The log cannot grow any more: the next frame's pages do not fit.
        FileSizeLimit full(fs::file_size(file.string() + "-wal"));
        store.setInt("Totallevels", 3);
        // 64 KiB fills sixteen pages of 4096 bytes, far more than could be fitted in without the
        // log growing.
        store.setString("big", std::string(64 * 1024, 'b'));
        EXPECT_FALSE(store.commit());
        // Written after the first failure, so the later retry has to save values from two separate
        // failed frames together.
        store.setInt("Totalcoinskey", 70);
        EXPECT_FALSE(store.commit());
        EXPECT_EQ(store.getInt("Totallevels", 1), 3);
        EXPECT_EQ(store.getInt("Totalcoinskey", 0), 70);
        EXPECT_FALSE(store.saving());
        {
            RawDb other(file);
            // 2 is the last committed value, although the store itself already answers 3.
            EXPECT_EQ(other.count("SELECT value FROM kv WHERE key = 'Totallevels'"), 2)
                << "a failed frame leaves nothing of itself in the file";
        }
        auto errors = errorLines(capture);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find("Progress could not be saved to " + file.string()), std::string::npos)
            << errors[0].text;
    }
    // The limit ended with the block above. No value is set again, so success here rests on the
    // store having kept its unsaved changes.
    EXPECT_TRUE(store.commit());
    EXPECT_TRUE(capture.contains("Progress is saved to " + file.string() + " again."));

    SqliteStore reopened(file);
    EXPECT_EQ(reopened.getInt("Totallevels", 1), 3);
    EXPECT_EQ(reopened.getInt("Totalcoinskey", 0), 70);
    EXPECT_EQ(reopened.getString("big", "").size(), 64u * 1024);
}

// A file that exists but cannot be opened holds progress we could not read: this run must not
// overwrite it with values that started from defaults.
TEST(StoreSqlite, AFileThatCannotBeOpenedIsLeftUntouched) {
    TempDir dir;
    fs::path file = dir / "progress.db";
    fs::create_directory(file);  // something is there, and it is no file SQLite can open
    kdtest::writeFile(file / "inside", "keep me");

    kd::log::Capture capture;
    {
        SqliteStore store(file);
        store.setInt("Totallevels", 8);
        EXPECT_EQ(store.getInt("Totallevels", 1), 8);
        EXPECT_FALSE(store.commit());
        EXPECT_FALSE(store.commit());
    }
    // Read after the store has closed, so the final attempt to save is covered too: it may neither
    // add a line nor write anything.
    auto errors = errorLines(capture);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("cannot be opened"), std::string::npos) << errors[0].text;
    EXPECT_EQ(kdtest::readFile(file / "inside"), "keep me");
    // Setting aside is for files that were read and found damaged. This one was never read, so it
    // must not be renamed either.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
}

TEST(StoreSqlite, AFifoInPlaceOfTheFileIsLeftAloneAndNothingWaits) {
    TempDir dir;
    fs::path file = dir / "progress.db";
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);  // reading it the ordinary way would wait for a writer
    kd::log::Capture capture;
    {
        SqliteStore store(file);
        store.setInt("Totallevels", 4);
        EXPECT_EQ(store.getInt("Totallevels", 1), 4);
        EXPECT_FALSE(store.commit());
    }
    auto errors = errorLines(capture);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("not a regular file"), std::string::npos) << errors[0].text;
    // Still a fifo under its old name: it was neither renamed nor replaced by a database.
    EXPECT_TRUE(fs::is_fifo(file));
}

// ---------------------------------------------------------------- snapshots (--progress)

TEST(StoreSqliteSnapshot, ReadsWithoutChangingAnythingAndSaysWhenItCannot) {
    TempDir dir;
    const fs::path ours = dir / "ours.db";
    {
        SqliteStore store(ours);
        store.setInt("Totallevels", 12);
        store.setString("Musicstatus", "Off");
    }
    kdtest::writeFile(dir / "garbage.db", "level=12\n");
    // Called for the file it leaves behind; the returned bytes are not needed.
    foreignDatabase(dir / "foreign.db", {"CREATE TABLE notes (text TEXT)"});
    fs::create_directory(dir / "folder.db");
    ASSERT_EQ(mkfifo((dir / "fifo.db").c_str(), 0600), 0);
    kdtest::writeFile(dir / "empty.db", "");

    struct Case {
        const char* file;
        SqliteStore::Snapshot result;
        // The number of values expected. A file of zero bytes counts as a database without rows,
        // hence Read with 0, while an absent file is Missing.
        std::size_t values;
    };
    const Case cases[] = {
        {"ours.db", SqliteStore::Snapshot::Read, 2},
        {"empty.db", SqliteStore::Snapshot::Read, 0},
        {"none.db", SqliteStore::Snapshot::Missing, 0},
        {"garbage.db", SqliteStore::Snapshot::Unreadable, 0},
        {"foreign.db", SqliteStore::Snapshot::Unreadable, 0},
        {"folder.db", SqliteStore::Snapshot::Unreadable, 0},
        {"fifo.db", SqliteStore::Snapshot::Unreadable, 0},
    };
    // SQLite may leave the index and an empty log beside a database in write-ahead mode after a
    // read; they change no value and the game's next open takes them in.
    auto listing = [&] {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            // The log is passed over only while it is empty; one with content would mean that the
            // read wrote something.
            if (name == "ours.db-shm" || (name == "ours.db-wal" && e.file_size() == 0)) continue;
            // Only regular files are read. Reading the fifo would wait for a writer, so it and the
            // folder are recorded by name alone.
            out[name] = e.is_regular_file() ? kdtest::readFile(e.path()) : std::string();
        }
        return out;
    };
    const auto before = listing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<kd::StoredValue> values;
        std::string why;
        EXPECT_EQ(SqliteStore::readSnapshot(dir / c.file, values, why), c.result);
        EXPECT_EQ(values.size(), c.values);
        if (c.result == SqliteStore::Snapshot::Unreadable) {
            EXPECT_FALSE(why.empty());
        }
    }
    EXPECT_TRUE(listing() == before) << "nothing created, set aside or changed";
    std::vector<kd::StoredValue> values;
    std::string why;
    ASSERT_EQ(SqliteStore::readSnapshot(ours, values, why), SqliteStore::Snapshot::Read);
    // Musicstatus comes first although it was written second: the snapshot lists its values in key
    // order.
    EXPECT_EQ(values,
              (std::vector<kd::StoredValue>{{"Musicstatus", std::string("Off")}, {"Totallevels", 12}}));
}

TEST(StoreSqliteSnapshot, BesideAWriterItSeesTheLastFinishedCommitOnly) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    SqliteStore game(file);
    game.setInt("Totallevels", 5);
    game.setInt("Totalcoinskey", 100);
    ASSERT_TRUE(game.commit());
    // Another writer is halfway through a frame: its rows are written, not committed.
    RawDb writer(file);
    // Takes the write lock at once and keeps it until COMMIT, so the snapshot below has to work
    // while another connection is writing.
    ASSERT_TRUE(writer.exec("BEGIN IMMEDIATE"));
    ASSERT_TRUE(writer.exec("UPDATE kv SET value = 6 WHERE key = 'Totallevels'"));
    ASSERT_TRUE(writer.exec("UPDATE kv SET value = 999 WHERE key = 'Totalcoinskey'"));
    std::vector<kd::StoredValue> values;
    std::string why;
    ASSERT_EQ(SqliteStore::readSnapshot(file, values, why), SqliteStore::Snapshot::Read) << why;
    // Two keys change together so that a half-seen frame would show, for example as 6 levels with
    // 100 coins.
    EXPECT_EQ(values, (std::vector<kd::StoredValue>{{"Totalcoinskey", 100}, {"Totallevels", 5}}));
    ASSERT_TRUE(writer.exec("COMMIT"));
    ASSERT_EQ(SqliteStore::readSnapshot(file, values, why), SqliteStore::Snapshot::Read) << why;
    // The same vector is passed again and must hold exactly these two values, so a read replaces
    // what was in it.
    EXPECT_EQ(values, (std::vector<kd::StoredValue>{{"Totalcoinskey", 999}, {"Totallevels", 6}}));
}

// The last writer died inside a commit of the file's rollback journal (as a fresh file is made,
// before the log is switched on): the journal is hot, and a read-only connection cannot roll it
// back. The listing reads the file all the same, as it stood before the commit, and leaves it as
// the next game's open would.
TEST(StoreSqliteSnapshot, ReadsAFileWhoseWriterDiedInsideACommit) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    {
        SqliteStore game(file);
        game.setInt("Totallevels", 5);
        ASSERT_TRUE(game.commit());
    }
    // The store was closed in the block above, because an SQLite connection must not be carried
    // across a fork. The child opens its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RawDb writer(file);
        // A tiny page cache spills the changed pages into the file before the commit ends.
        const bool ok = writer.exec("PRAGMA journal_mode=DELETE") && writer.exec("PRAGMA cache_size=1") &&
                        writer.exec("BEGIN") &&
                        writer.exec("UPDATE kv SET value = 6 WHERE key = 'Totallevels'") &&
                        writer.exec(
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                            "INSERT INTO kv SELECT 'filler' || i, hex(randomblob(100)) FROM n");
        // _exit runs no destructors, so the connection's closing rollback never happens and the
        // journal stays. The child's copy of the TempDir is not cleaned up either, which would
        // delete the parent's files. The exit code tells the parent whether all the statements
        // ran.
        _exit(ok ? 0 : 1);  // no commit, no rollback: the process is gone
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(dir / "progress.db-journal")) << "no hot journal was left";

    std::vector<kd::StoredValue> values;
    std::string why;
    ASSERT_EQ(SqliteStore::readSnapshot(file, values, why), SqliteStore::Snapshot::Read) << why;
    // The 6 and some of the filler rows may already be in the main file, so reading it without
    // regard to the journal would give a wrong list.
    EXPECT_EQ(values, (std::vector<kd::StoredValue>{{"Totallevels", 5}}));
    SqliteStore next(file);
    EXPECT_EQ(next.getInt("Totallevels", 0), 5) << "the next game reads what the listing showed";
}

}  // namespace
