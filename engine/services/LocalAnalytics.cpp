/*
 * Checks the sink's folder on a worker thread, which also runs the callback, and appends a line to
 * the sink when collection really changes.
 */
#include "engine/services/LocalAnalytics.h"

#include <fstream>

#include "engine/services/Reminders.h"

namespace kd {

LocalAnalytics::~LocalAnalytics() {
    if (check_.joinable()) check_.join();
}

void LocalAnalytics::checkDependencies(std::function<void(bool ok)> done) {
    if (check_.joinable()) check_.join();  // one check at a time; a second waits for the first
    check_ = std::jthread([this, done = std::move(done)] {
        bool ok = true;
        if (sink_) {
            std::error_code ec;
            const auto dir = sink_->parent_path();
            // A bare file name has no parent folder and passes; an error while looking counts as
            // no folder instead of throwing.
            ok = dir.empty() || std::filesystem::is_directory(dir, ec);
        }
        if (done) done(ok);
    });
}

void LocalAnalytics::setCollectionEnabled(bool on) {
    // Swapping and reading in one step means that of two threads switching it on together, only
    // one sees a change and writes the line.
    const bool was = enabled_.exchange(on);
    if (!sink_ || was == on) return;
    std::lock_guard lock(fileMutex_);
    std::ofstream out(*sink_, std::ios::app);
    if (out)
        out << localTimeText(std::chrono::system_clock::now()) << " collection " << (on ? "on" : "off")
            << "\n";
}

}  // namespace kd
