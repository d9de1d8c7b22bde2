#pragma once
// Reminders kept in the browser's storage, in an entry of their own beside the progress: one
// record per channel and one per reminder identifier, replaced when scheduled again, with the fire
// time as local wall-clock text and as seconds since the epoch. A page cannot raise a notification
// once it is closed, so, as on the desktop, the records are the schedule a later visit can act on.
// A write the browser refuses gives one line; the game goes on.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/Reminders.h"

namespace kd::app {

class BrowserReminders final : public ReminderService {
public:
    explicit BrowserReminders(std::string entryName);

    void deleteChannel(const std::string& id) override;
    void registerChannel(const ReminderChannel& channel) override;
    void schedule(const Reminder& reminder) override;

private:
    void save();
    std::string entry_;
    nlohmann::json doc_;
};

}  // namespace kd::app
