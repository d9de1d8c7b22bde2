/*
 * Turns the configured list of notifications into scheduled reminders: the shared channel is set
 * up first, then every entry goes to the reminder service found through the engine. When that
 * service cannot be found, nothing is scheduled.
 */
#include "game/services/NotificationManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/OutsideServices.h"

namespace {
kd::ReminderService* reminders(kd::Engine& e) {
    kd::OutsideServices* s = kd::OutsideServices::find(e);
    return s ? s->reminders.get() : nullptr;
}
}  // namespace

void NotificationManager::Notifcations() {
    kd::ReminderService* service = reminders(engine());
    if (!service) {
        kd::log::info("No reminder service: reminders are not scheduled");
        return;
    }
    service->deleteChannel("channel_id");
    service->registerChannel({"channel_id", "Default Channel", "Generic notifications", 4});
    // The identifier is the position plus one, so entry 0 becomes reminder 1. Reordering the list
    // therefore changes which message an identifier stands for.
    for (std::size_t i = 0; i < _notifications.size(); ++i)
        SendNotification("channel_id", static_cast<int>(i) + 1, _gameName, _notifications[i].Message,
                         _notifications[i].Delay);
}

void NotificationManager::SendNotification(const std::string& channel, int notificationID,
                                           const std::string& title, const std::string& text, int time) {
    kd::ReminderService* service = reminders(engine());
    if (!service) return;
    kd::Reminder r;
    r.channel = channel;
    r.id = notificationID;
    r.title = title;
    r.text = text;
    // Counted from the service's own now(), so both ends of the delay use the same clock.
    r.fireTime = kd::addLocalHours(service->now(), time);
    service->schedule(r);
}
