/*
 * Stores reminder channels and reminders as rows in an SQLite file. The constructor decides
 * whether the database is usable; when it is not, db_ stays or becomes null and later calls do
 * nothing. Reads and writes alike go through exec, which prepares one statement, lets a callback
 * bind its values, steps it to the end and hands rows to a second callback. Failures are logged
 * rather than returned to the callers of the public methods.
 */
#include "engine/services/SqliteReminders.h"

#include <sqlite3.h>

#include "engine/log/Log.h"
#include "engine/store/SqliteStore.h"

namespace kd {

namespace {

// Run at each successful open, hence IF NOT EXISTS. The primary keys are what make INSERT OR
// REPLACE overwrite an earlier row. The channel column is no foreign key, so deleting a channel
// leaves its reminders in place.
const char* kCreate =
    "CREATE TABLE IF NOT EXISTS reminder_channels ("
    " id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, description TEXT NOT NULL,"
    " importance INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS reminders ("
    " id INTEGER PRIMARY KEY NOT NULL, channel TEXT NOT NULL, title TEXT NOT NULL, text TEXT NOT NULL,"
    " fire_local TEXT NOT NULL, fire_epoch INTEGER NOT NULL);";

// Parameter numbers start at 1. SQLITE_TRANSIENT makes SQLite copy the bytes at once, which
// schedule() needs: its local time text is a temporary, gone before the statement is stepped.
void bindText(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

// Column numbers start at 0, unlike parameters. The text is fetched before its byte count, so the
// count belongs to the converted text; a null column reads as empty.
std::string columnText(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, i))) : std::string();
}

}  // namespace

SqliteReminders::SqliteReminders(std::filesystem::path file) : file_(std::move(file)) {
    // A FIFO or a device in the file's place is never opened (it could hold the start).
    std::error_code ec;
    const auto kind = std::filesystem::status(file_, ec).type();
    if (!ec && kind != std::filesystem::file_type::regular && kind != std::filesystem::file_type::not_found) {
        log::error("Reminders: " + file_.string() +
                   " is not a regular file; this run's reminders are not kept.");
        return;
    }
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still leaves a handle. fail() reads the error message from it, so
        // the close has to come after.
        fail("cannot open");
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // The store holds the same file; wait a moment for its commits.
    sqlite3_busy_timeout(db_, 500);
    // The store sets another program's database aside; one it could not set aside is not written.
    if (const auto stranger = SqliteStore::strangerTable(db_)) {
        log::error("Reminders: " + file_.string() + " is another program's database (it has a table \"" +
                   *stranger + "\"); this run's reminders are not kept.");
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    if (sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("cannot make the reminder tables in");
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

// exec finalizes each statement it prepares, so none is left open to make this close fail.
SqliteReminders::~SqliteReminders() {
    if (db_) sqlite3_close(db_);
}

void SqliteReminders::fail(const std::string& what) const {
    log::error("Reminders: " + what + " " + file_.string() +
               (db_ ? std::string(": ") + sqlite3_errmsg(db_) : "") + "; this run's reminders are not kept.");
}

// Runs the first statement in `sql`; text after it would be ignored. Either callback may be null.
// Column pointers last only until the next step, so `row` must copy what it keeps. Rows passed on
// before an error stay with the caller. A lock that outlasts the busy timeout ends the loop with a
// code other than SQLITE_DONE and gives false.
bool SqliteReminders::exec(const char* sql, const std::function<void(sqlite3_stmt*)>& bind,
                           const std::function<void(sqlite3_stmt*)>& row) const {
    if (!db_) return false;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
        fail("cannot use");
        return false;
    }
    if (bind) bind(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        if (row) row(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        fail("cannot write to");
        return false;
    }
    return true;
}

void SqliteReminders::deleteChannel(const std::string& id) {
    exec("DELETE FROM reminder_channels WHERE id = ?1", [&](sqlite3_stmt* s) { bindText(s, 1, id); });
}

void SqliteReminders::registerChannel(const ReminderChannel& c) {
    exec(
        "INSERT OR REPLACE INTO reminder_channels (id, name, description, importance) VALUES (?1, ?2, ?3, "
        "?4)",
        [&](sqlite3_stmt* s) {
            bindText(s, 1, c.id);
            bindText(s, 2, c.name);
            bindText(s, 3, c.description);
            sqlite3_bind_int(s, 4, c.importance);
        });
}

void SqliteReminders::schedule(const Reminder& r) {
    // Fractions of a second are cut off: 1.5 s after the epoch is stored as 1. The value is bound
    // as 64 bits because seconds since 1970 outgrow a signed 32-bit integer in 2038.
    const long long epoch =
        std::chrono::duration_cast<std::chrono::seconds>(r.fireTime.time_since_epoch()).count();
    exec(
        "INSERT OR REPLACE INTO reminders (id, channel, title, text, fire_local, fire_epoch)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        [&](sqlite3_stmt* s) {
            sqlite3_bind_int(s, 1, r.id);
            bindText(s, 2, r.channel);
            bindText(s, 3, r.title);
            bindText(s, 4, r.text);
            bindText(s, 5, localTimeText(r.fireTime));
            sqlite3_bind_int64(s, 6, epoch);
        });
}

std::vector<SqliteReminders::Row> SqliteReminders::reminders() const {
    std::vector<Row> out;
    exec("SELECT id, channel, title, text, fire_local, fire_epoch FROM reminders ORDER BY id", nullptr,
         [&](sqlite3_stmt* s) {
             // Filled by position, so the SELECT list must keep the order of Row's fields. With no
             // database the list is simply empty.
             out.push_back({sqlite3_column_int(s, 0), columnText(s, 1), columnText(s, 2), columnText(s, 3),
                            columnText(s, 4), sqlite3_column_int64(s, 5)});
         });
    return out;
}

std::vector<ReminderChannel> SqliteReminders::channels() const {
    std::vector<ReminderChannel> out;
    exec("SELECT id, name, description, importance FROM reminder_channels ORDER BY id", nullptr,
         [&](sqlite3_stmt* s) {
             out.push_back({columnText(s, 0), columnText(s, 1), columnText(s, 2), sqlite3_column_int(s, 3)});
         });
    return out;
}

}  // namespace kd
