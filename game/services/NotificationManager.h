#pragma once
// Schedules the game's reminders at every start, counted in hours from now, so they always lie
// ahead of the latest start: identifiers 1, 2, 3 ... the same every time, each replacing its
// earlier schedule.
#include <string>
#include <vector>

#include "engine/core/Component.h"

struct Notification {
    std::string Message;
    int Delay = 0;  // hours from the moment of scheduling
};

class NotificationManager : public kd::ComponentOf<NotificationManager> {
public:
    std::string _gameName = "Test";
    std::vector<Notification> _notifications;

protected:
    void onCreated() override { Notifcations(); }

private:
    void Notifcations();
    void SendNotification(const std::string& channel, int notificationID, const std::string& title,
                          const std::string& text, int time);
};
