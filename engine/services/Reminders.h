#pragma once
// Local reminders: channels, and notifications scheduled under an explicit identifier. A schedule
// under an identifier takes the place of an earlier one with the same identifier.
#include <chrono>
#include <string>

namespace kd {

struct ReminderChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

struct Reminder {
    std::string channel;
    int id = 0;
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point fireTime;
};

class ReminderService {
public:
    virtual ~ReminderService() = default;
    virtual void deleteChannel(const std::string& id) = 0;
    virtual void registerChannel(const ReminderChannel& channel) = 0;
    virtual void schedule(const Reminder& reminder) = 0;
    // The moment of scheduling; tests put a fixed clock in.
    virtual std::chrono::system_clock::time_point now() const { return std::chrono::system_clock::now(); }
};

// `hours` after `from`, counted on the local wall clock: 24 hours from 18:00 is 18:00 the next day,
// also across a change to or from summer time.
std::chrono::system_clock::time_point addLocalHours(std::chrono::system_clock::time_point from, int hours);
// "YYYY-MM-DD HH:MM:SS" in local time.
std::string localTimeText(std::chrono::system_clock::time_point t);

}  // namespace kd
