#pragma once
// The lasting store: one SQLite database (write-ahead log) holding every key with its value.
//
// Everything is read into memory when the store opens, so reads never wait for the disk. Writes
// change the memory at once and mark their keys; commit() takes the marked keys to the file in one
// transaction, so a frame's writes land together or not at all.
//
// Trouble never stops the game:
// - a file that is not a database of ours (garbage, another schema, broken pages, another program's
//   database) is renamed aside with a timestamp, one error line says where it went, and the store
//   starts empty (defaults); nothing is ever written into it;
// - a file that exists but cannot be opened (permissions, a directory or a FIFO in its place, locked) is left
//   untouched: this run keeps its progress in memory only, so it never overwrites what it could
//   not read;
// - a commit that fails (disk full, read-only folder) writes one error line, keeps the values in
//   memory, and is tried again at the next commit; a line says when saving works again. A file that
//   could not be created at start is likewise created at a later commit.
//
// Main thread only, like the rest of the engine.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kd {

class SqliteStore final : public KeyValueStore {
public:
    // How far a finished commit survives. Both keep a frame whole; they differ in power loss.
    enum class Durability {
        // synchronous=NORMAL: a commit is in the log once commit() returns, so it survives the
        // process being killed; a power cut may lose the last commits, never half of one.
        ProcessCrash,
        // synchronous=FULL: the log is synced to the device at every commit, so a finished commit
        // survives a power cut too, at the price of one device flush per frame that wrote.
        PowerLoss,
    };

    // PowerLoss by default: the game writes only on events (a level won, a purchase), and a synced
    // commit measured about 0.2 ms at the median (a few ms at worst) on an ordinary disk.
    explicit SqliteStore(std::filesystem::path file, Durability durability = Durability::PowerLoss);
    ~SqliteStore() override;  // commits what is still pending
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(std::string_view key, int defaultValue) const override;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key, std::string_view defaultValue) const override;
    void setString(std::string_view key, std::string_view value) override;
    bool commit() override;
    std::vector<StoredValue> entries() const override;

    const std::filesystem::path& file() const { return file_; }
    // True while the file is open and nothing is waiting for a failed write to succeed.
    bool saving() const { return db_ != nullptr && !failing_; }

    // Reads the file's values without changing anything, beside a game that may be writing it: the
    // values of one finished commit. Missing: there is no file (a fresh start: the defaults).
    // Unreadable (with `why`): a file that cannot be opened, is damaged, is not a regular file or
    // is another program's database; unlike a game's open, nothing is set aside.
    enum class Snapshot { Read, Missing, Unreadable };
    static Snapshot readSnapshot(const std::filesystem::path& file, std::vector<StoredValue>& out,
                                 std::string& why);

    // The name of a table in the open database that is neither the store's nor the reminders' (so
    // the file is another program's), or nullopt.
    static std::optional<std::string> strangerTable(sqlite3* db);

    // The database with its -wal and -shm companions: what `--reset-progress` removes. Inline, so
    // listing them needs no SQLite (the browser build has none).
    static std::vector<std::filesystem::path> filesOf(const std::filesystem::path& file) {
        return {file, std::filesystem::path(file.string() + "-wal"),
                std::filesystem::path(file.string() + "-shm")};
    }
    // Removes filesOf(file); call it while no store has the file open. False (and a line) when one
    // of them is still there.
    static bool removeFiles(const std::filesystem::path& file);

private:
    using Value = std::variant<int, std::string>;
    enum class Opened { Yes, Damaged, Unavailable };

    void set(std::string_view key, Value value);
    Opened open(bool loadValues, std::string& why);
    // Whether an open database is a sound one of ours; its values go into `loaded`, `fresh` says it
    // has no table of ours yet.
    static Opened judge(sqlite3* db, std::map<std::string, Value, std::less<>>& loaded, bool& fresh,
                        std::string& why);
    bool setAside(const std::string& why);
    void close();
    bool writeMarked(std::string& why);
    void reportFailure(const std::string& text);

    std::filesystem::path file_;
    Durability durability_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> marked_;  // written since the last successful commit
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool retryOpen_ = false;  // no file could be created yet: try again at each commit
    bool writeAll_ = false;   // a file was opened late: every value goes into it, not just the marked
    bool failing_ = false;    // a failure is logged and not yet followed by a success
};

}  // namespace kd
