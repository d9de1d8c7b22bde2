/*
 * Keeps numbered subscribers and calls them when the flag is found set after a frame.
 */
#include "game/services/Watchvideocallback.h"

#include "engine/log/Log.h"

int Watchvideocallback::AddWatchedevent(Videowatched callback) {
    Watchedevent.emplace_back(++nextHandle_, std::move(callback));
    return nextHandle_;
}

void Watchvideocallback::RemoveWatchedevent(int handle) {
    std::erase_if(Watchedevent, [handle](const auto& e) { return e.first == handle; });
}

void Watchvideocallback::onAfterFrame() {
    if (!Isvideowatched) return;
    // Cleared before the calls, so a subscriber that sets it again gets another round after the
    // next frame.
    Isvideowatched = false;
    const auto callbacks = Watchedevent;  // a subscriber may unsubscribe while it runs
    for (const auto& [handle, fn] : callbacks)
        if (fn) fn();
    kd::log::info("No fo times");
}
