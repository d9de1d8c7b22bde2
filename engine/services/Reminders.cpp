/*
 * Local-time arithmetic and formatting, by way of the C library's calendar fields.
 */
#include "engine/services/Reminders.h"

#include <ctime>

namespace kd {

std::chrono::system_clock::time_point addLocalHours(std::chrono::system_clock::time_point from, int hours) {
    using namespace std::chrono;
    const std::time_t t = system_clock::to_time_t(from);
    const auto rest = from - system_clock::from_time_t(t);  // sub-second part, kept
    std::tm local{};
    localtime_r(&t, &local);
    // The hour may leave 0 to 23, as mktime carries it over: 18 + 24 = 42 becomes 18 on the next
    // day.
    local.tm_hour += hours;
    local.tm_isdst = -1;  // let the calendar say whether summer time holds at the new moment
    const std::time_t moved = std::mktime(&local);
    // mktime answers -1 when it cannot represent the moment; plain elapsed hours are added then.
    if (moved == std::time_t(-1)) return from + std::chrono::hours(hours);
    return system_clock::from_time_t(moved) + rest;
}

std::string localTimeText(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    // The text takes 19 characters and its terminator for a four-digit year.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

}  // namespace kd
