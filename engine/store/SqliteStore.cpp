#include "engine/store/SqliteStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"

namespace kd {

namespace fs = std::filesystem;

namespace {

// Version 1: one table of keys and values. user_version says which layout a file has, so a later
// layout can tell an old file from a foreign one.
constexpr int schemaVersion = 1;

// A value is an integer or a text, nothing else; the CHECK keeps other writers from sneaking in
// the kinds the store cannot hand back.
constexpr const char* createTable =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";

constexpr const char* upsertRow =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// Codes that mean the bytes are not a database we can read, as opposed to a file we cannot reach.
bool meansDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string timestampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// quick_check lists every problem, one a line, under a heading; the log line names the first.
std::string firstProblem(const std::string& report) {
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        std::string line = report.substr(start, end - start);
        if (!line.empty() && !line.starts_with("***")) return line;
        start = end + 1;
    }
    return report;
}

fs::path withSuffix(const fs::path& p, const char* suffix) {
    return fs::path(p.string() + suffix);
}

// A missing or empty file holds no progress, so creating it later overwrites nothing.
bool holdsNothing(const fs::path& p) {
    std::error_code ec;
    if (!fs::exists(p, ec)) return !ec;
    return fs::is_regular_file(p, ec) && fs::file_size(p, ec) == 0 && !ec;
}

}  // namespace

SqliteStore::SqliteStore(fs::path file, Durability durability)
    : file_(std::move(file)), durability_(durability) {
    std::string why;
    bool nothingToLose = holdsNothing(file_);
    Opened opened = open(true, why);
    if (opened == Opened::Damaged) {
        if (!setAside(why)) return;  // logged; memory only, the damaged file stays where it is
        nothingToLose = true;
        opened = open(true, why);
        if (opened == Opened::Damaged) why = "a fresh file is not usable either: " + why;
    }
    if (opened == Opened::Yes) return;
    if (nothingToLose && holdsNothing(file_)) {
        retryOpen_ = true;
        reportFailure("Progress cannot be saved to " + file_.string() + " (" + why +
                      "); it is kept in memory and saving is retried at every frame.");
    } else {
        reportFailure("The progress file " + file_.string() + " cannot be opened (" + why +
                      "); it is left untouched and this run's progress is kept in memory only.");
    }
}

SqliteStore::~SqliteStore() {
    commit();
    close();
}

// ---------------------------------------------------------------- values

int SqliteStore::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string SqliteStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void SqliteStore::setInt(std::string_view key, int value) {
    set(key, value);
}
void SqliteStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void SqliteStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Writing what is already there (on disk, or marked to go there) changes nothing, so it
        // costs no transaction; screens that store a value every frame stay free.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        it = values_.emplace(std::string(key), std::move(value)).first;
    }
    marked_.insert(it->first);
}

// ---------------------------------------------------------------- commit

bool SqliteStore::commit() {
    if (marked_.empty() && !writeAll_) return true;
    if (!db_) {
        if (!retryOpen_) return false;  // a file we must not overwrite; said so at start
        std::string why;
        Opened opened = open(false, why);
        if (opened == Opened::Damaged) {
            // Something unreadable appeared where nothing was; keep it and start a fresh file.
            if (!setAside(why)) {
                retryOpen_ = false;
                return false;
            }
            opened = open(false, why);
        }
        if (opened != Opened::Yes) {
            reportFailure("Progress cannot be saved to " + file_.string() + " (" + why +
                          "); it is kept in memory and saving is retried at every frame.");
            return false;
        }
        retryOpen_ = false;
        writeAll_ = true;  // the new file has none of this run's values yet
    }
    std::string why;
    if (!writeMarked(why)) {
        reportFailure("Progress could not be saved to " + file_.string() + " (" + why +
                      "); it is kept in memory and saving is retried at every frame.");
        return false;
    }
    marked_.clear();
    writeAll_ = false;
    if (failing_) {
        failing_ = false;
        log::info("Progress is saved to " + file_.string() + " again.");
    }
    return true;
}

bool SqliteStore::writeMarked(std::string& why) {
    auto fail = [&] {
        why = sqlite3_errmsg(db_);
        sqlite3_reset(upsert_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    auto writeOne = [&](const std::string& key, const Value& value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert_, 2, *i);
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        bool done = sqlite3_step(upsert_) == SQLITE_DONE;
        if (done) sqlite3_reset(upsert_);
        return done;
    };

    // IMMEDIATE takes the write lock up front, so a busy file fails here and not halfway through.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    if (writeAll_) {
        for (const auto& [key, value] : values_)
            if (!writeOne(key, value)) return fail();
    } else {
        for (const std::string& key : marked_)
            if (!writeOne(key, values_.find(key)->second)) return fail();
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    return true;
}

void SqliteStore::reportFailure(const std::string& text) {
    // One line per spell of trouble: a failing disk must not flood the log at every frame.
    if (!failing_) log::error(text);
    failing_ = true;
}

// ---------------------------------------------------------------- the file

namespace {

// Runs a statement and hands each row to `row` (false: stop there); the SQLite code of the end.
template <class Row>
int query(sqlite3* db, const char* sql, Row&& row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!row(stmt)) {
            rc = SQLITE_ROW;  // the caller has judged the row; stop here
            break;
        }
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string columnText(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, i))) : std::string();
}

// The tables that may be in a progress file: the store's own and those the reminders keep beside it.
// Anything else means the file belongs to another program.
bool ourTable(const std::string& name) {
    return name == "kv" || name == "reminder_channels" || name == "reminders";
}

// Something there that is not a regular file (a FIFO, a device) would make SQLite wait or read
// nonsense; it is reported as unavailable and left alone.
bool notARegularFile(const fs::path& p, std::string& why) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return false;
    why = S_ISDIR(st.st_mode) ? "a directory is in its place" : "it is not a regular file";
    return true;
}

}  // namespace

std::optional<std::string> SqliteStore::strangerTable(sqlite3* db) {
    std::optional<std::string> stranger;
    query(db, "SELECT tbl_name FROM sqlite_master", [&](sqlite3_stmt* s) {
        std::string name = columnText(s, 0);
        if (ourTable(name)) return true;
        stranger = std::move(name);
        return false;
    });
    return stranger;
}

SqliteStore::Opened SqliteStore::judge(sqlite3* db, std::map<std::string, Value, std::less<>>& loaded,
                                       bool& fresh, std::string& why) {
    auto failed = [&](int rc) {
        why = sqlite3_errmsg(db);
        return meansDamage(rc) ? Opened::Damaged : Opened::Unavailable;
    };
    auto damaged = [&](std::string reason) {
        why = std::move(reason);
        return Opened::Damaged;
    };

    std::string check;
    int rc = query(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        check = columnText(s, 0);
        return false;  // the first line says it all
    });
    if (rc != SQLITE_ROW && rc != SQLITE_OK) return failed(rc);
    if (check != "ok") return damaged("broken pages: " + firstProblem(check));

    int version = 0;
    rc = query(db, "PRAGMA user_version", [&](sqlite3_stmt* s) {
        version = sqlite3_column_int(s, 0);
        return true;
    });
    if (rc != SQLITE_OK) return failed(rc);
    if (version < 0 || version > schemaVersion)
        return damaged("layout version " + std::to_string(version) + " is not one this game reads");

    // A database of some other program is never adopted: writing our table into it would change a
    // file that is not ours, and its rows are no progress of ours.
    if (const auto stranger = strangerTable(db))
        return damaged("it is another program's database (it has a table \"" + *stranger + "\")");

    // Ours, or one we can use: the two columns, with the key as the unique primary key.
    std::vector<std::string> columns;
    rc = query(db, "SELECT name || ':' || pk FROM pragma_table_info('kv')", [&](sqlite3_stmt* s) {
        columns.push_back(columnText(s, 0));
        return true;
    });
    if (rc != SQLITE_OK) return failed(rc);
    fresh = columns.empty();
    if (!fresh && columns != std::vector<std::string>{"key:1", "value:0"})
        return damaged("its table has another layout");

    std::string badRow;
    rc = fresh ? SQLITE_OK : query(db, "SELECT key, value FROM kv", [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
            badRow = "a key that is not a text";
            return false;
        }
        std::string key = columnText(s, 0);
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(s, 1);
                if (v < INT_MIN || v > INT_MAX) {
                    badRow = "the value of \"" + key + "\" is too large";
                    return false;
                }
                loaded.emplace(std::move(key), static_cast<int>(v));
                return true;
            }
            case SQLITE_TEXT:
                loaded.emplace(std::move(key), columnText(s, 1));
                return true;
            default:
                badRow = "the value of \"" + key + "\" is neither a number nor a text";
                return false;
        }
    });
    if (!badRow.empty()) return damaged(badRow);
    if (rc != SQLITE_OK) return failed(rc);
    return Opened::Yes;
}

SqliteStore::Opened SqliteStore::open(bool loadValues, std::string& why) {
    auto failed = [&](int rc) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        close();
        return meansDamage(rc) ? Opened::Damaged : Opened::Unavailable;
    };
    auto noRows = [](sqlite3_stmt*) { return true; };

    if (notARegularFile(file_, why)) return Opened::Unavailable;
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    // Another process (a `--progress` listing) may hold the file for a moment.
    sqlite3_busy_timeout(db_, 200);

    std::map<std::string, Value, std::less<>> loaded;
    bool fresh = false;
    const Opened judged = judge(db_, loaded, fresh, why);
    if (judged != Opened::Yes) {
        close();
        return judged;
    }

    // Only a file judged sound is changed: a damaged one is set aside exactly as it was found.
    // The write-ahead log lets a commit append instead of rewriting pages, and a half-written
    // append is discarded on the next open: a crash keeps every finished commit and no part of an
    // unfinished one.
    std::string mode;
    rc = query(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) {
        mode = columnText(s, 0);
        return true;
    });
    if (rc != SQLITE_OK) return failed(rc);
    if (mode != "wal") log::info("The progress file " + file_.string() + " runs without a write-ahead log.");
    rc = query(db_,
               durability_ == Durability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
               noRows);
    if (rc != SQLITE_OK) return failed(rc);

    if (fresh) {
        rc = sqlite3_exec(db_, createTable, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db_, ("PRAGMA user_version=" + std::to_string(schemaVersion)).c_str(), nullptr,
                              nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }

    rc = sqlite3_prepare_v2(db_, upsertRow, -1, &upsert_, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    if (loadValues) values_ = std::move(loaded);
    return Opened::Yes;
}

SqliteStore::Snapshot SqliteStore::readSnapshot(const fs::path& file, std::vector<StoredValue>& out,
                                                std::string& why) {
    out.clear();
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 && errno == ENOENT) return Snapshot::Missing;
    if (notARegularFile(file, why)) return Snapshot::Unreadable;
    // Read-only: nothing is created, set aside or changed, so it may run beside a game that is
    // writing; one read transaction sees one finished commit, never half of one.
    auto attempt = [&](int flags, bool& needsWriter) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
        Snapshot result = Snapshot::Unreadable;
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, 2000);
            rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            std::map<std::string, Value, std::less<>> loaded;
            bool fresh = false;
            if (rc != SQLITE_OK) {
                why = sqlite3_errmsg(db);
            } else if (judge(db, loaded, fresh, why) == Opened::Yes) {
                for (auto& [key, value] : loaded) out.push_back({key, std::move(value)});
                result = Snapshot::Read;
            }
            const int err = sqlite3_extended_errcode(db);
            needsWriter = result != Snapshot::Read &&
                          (err == SQLITE_READONLY_ROLLBACK || err == SQLITE_READONLY_RECOVERY);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        } else {
            why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        }
        sqlite3_close_v2(db);
        return result;
    };
    bool needsWriter = false;
    const Snapshot first = attempt(SQLITE_OPEN_READONLY, needsWriter);
    if (!needsWriter) return first;
    // The last writer died inside a commit: its journal must be rolled back (or its log recovered)
    // before the file can be read, and only a writer may. That is what the next game's open does
    // first, so doing it here changes nothing that game would not; the file is not created.
    out.clear();
    return attempt(SQLITE_OPEN_READWRITE, needsWriter);
}

bool SqliteStore::setAside(const std::string& why) {
    close();
    std::string base = file_.string() + ".damaged-" + timestampNow();
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file_, aside, ec);
    if (!ec) {
        // The log belongs to the damaged file: it goes with it, or SQLite would replay its pages
        // into the fresh file. The index (-shm) is rebuilt from the log, so it can simply go.
        fs::path wal = withSuffix(file_, "-wal");
        if (fs::exists(wal, ec)) {
            fs::rename(wal, withSuffix(aside, "-wal"), ec);
            if (ec) fs::remove(wal, ec);
        }
        if (!ec) fs::remove(withSuffix(file_, "-shm"), ec);
    }
    if (ec) {
        log::error("The progress file " + file_.string() + " is damaged (" + why +
                   ") and cannot be set aside (" + ec.message() +
                   "); this run's progress is kept in memory only.");
        failing_ = true;
        return false;
    }
    log::error("The progress file " + file_.string() + " was damaged (" + why + "); it is kept as " +
               aside.string() + " and the game starts from fresh progress.");
    return true;
}

void SqliteStore::close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    // The last connection to close folds the log back into the file and removes it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// ---------------------------------------------------------------- reset

bool SqliteStore::removeFiles(const fs::path& file) {
    bool allGone = true;
    for (const fs::path& p : filesOf(file)) {
        std::error_code ec;
        fs::remove(p, ec);
        if (ec) {
            log::error("The progress file " + p.string() + " cannot be removed: " + ec.message() + ".");
            allGone = false;
        }
    }
    return allGone;
}

std::vector<StoredValue> SqliteStore::entries() const {
    std::vector<StoredValue> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, value});
    return out;
}

}  // namespace kd
