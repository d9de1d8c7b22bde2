/*
 * Holds channels and reminders as one JSON document and writes all of it back after every change.
 * The constructor guarantees that both inner objects exist, and the other methods index them
 * without checking. A refused write leaves the change in memory, so the next successful save
 * carries it as well.
 */
#include "app/web/BrowserReminders.h"

#include "app/web/BrowserStorage.h"
#include "app/web/BrowserStore.h"
#include "engine/log/Log.h"

namespace kd::app {

BrowserReminders::BrowserReminders(std::string entryName) : entry_(std::move(entryName)) {
    std::string text;
    // A missing, unreachable or oversized entry leaves doc_ null, which is not an object and so
    // takes the same fresh start as a damaged one.
    if (storage::get(entry_, text) == storage::Read::Found && text.size() <= BrowserStore::kMaxBytes)
        doc_ = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // Anything but our own shape starts over: the schedule is made again by the game anyway.
    if (doc_.is_discarded() || !doc_.is_object() || !doc_.value("channels", nlohmann::json()).is_object() ||
        !doc_.value("reminders", nlohmann::json()).is_object())
        doc_ = {{"channels", nlohmann::json::object()}, {"reminders", nlohmann::json::object()}};
}

void BrowserReminders::save() {
    // With the replace handler, text that is not valid UTF-8 is altered; the default handler would
    // throw.
    if (!storage::set(entry_, doc_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
        log::info("Reminders not kept: the browser refused to store them");
}

void BrowserReminders::deleteChannel(const std::string& id) {
    doc_["channels"].erase(id);
    save();
}

void BrowserReminders::registerChannel(const ReminderChannel& c) {
    doc_["channels"][c.id] = {{"name", c.name}, {"description", c.description}, {"importance", c.importance}};
    save();
}

void BrowserReminders::schedule(const Reminder& r) {
    const auto epoch =
        std::chrono::duration_cast<std::chrono::seconds>(r.fireTime.time_since_epoch()).count();
    // JSON keys are texts, so identifier 7 is kept under "7", and scheduling 7 again overwrites
    // the whole record.
    doc_["reminders"][std::to_string(r.id)] = {{"channel", r.channel},
                                               {"title", r.title},
                                               {"text", r.text},
                                               {"fire_local", localTimeText(r.fireTime)},
                                               {"fire_epoch", epoch}};
    save();
}

}  // namespace kd::app
