#pragma once
// Reminders kept in the progress database, in tables of their own beside the store's: one row per
// channel and one per reminder identifier, replaced when scheduled again, with the fire time as
// local wall-clock text and as seconds since the epoch. A desktop has no notification service that
// outlives the game, so the rows are the schedule a launcher or a later start can act on.
//
// Trouble never stops the game: a database that cannot be opened or written gives one log line,
// and the reminders of this run are not kept.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Reminders.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kd {

class SqliteReminders final : public ReminderService {
public:
    explicit SqliteReminders(std::filesystem::path file);
    ~SqliteReminders() override;
    SqliteReminders(const SqliteReminders&) = delete;
    SqliteReminders& operator=(const SqliteReminders&) = delete;

    void deleteChannel(const std::string& id) override;
    void registerChannel(const ReminderChannel& channel) override;
    void schedule(const Reminder& reminder) override;
    std::chrono::system_clock::time_point now() const override {
        return clock_ ? clock_() : ReminderService::now();
    }

    // Tests put a fixed clock in.
    void setClock(std::function<std::chrono::system_clock::time_point()> clock) { clock_ = std::move(clock); }

    struct Row {
        int id = 0;
        std::string channel, title, text, fireLocal;
        long long fireEpoch = 0;
    };
    std::vector<Row> reminders() const;  // by identifier
    std::vector<ReminderChannel> channels() const;
    bool open() const { return db_ != nullptr; }

private:
    bool exec(const char* sql, const std::function<void(sqlite3_stmt*)>& bind,
              const std::function<void(sqlite3_stmt*)>& row = nullptr) const;
    void fail(const std::string& what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::function<std::chrono::system_clock::time_point()> clock_;
};

}  // namespace kd
