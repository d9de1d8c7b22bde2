#pragma once
// Analytics kept on this machine: nothing leaves it. The start-up check runs on a worker thread
// (it makes sure the sink's folder can be written) and reports from there; switching collection
// on notes the moment in the sink file. The game records no events.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/services/Analytics.h"

namespace kd {

class LocalAnalytics final : public AnalyticsService {
public:
    // Without a sink file nothing is written.
    explicit LocalAnalytics(std::optional<std::filesystem::path> sink = std::nullopt)
        : sink_(std::move(sink)) {}
    ~LocalAnalytics() override;  // waits for a check still running

    void checkDependencies(std::function<void(bool ok)> done) override;
    void setCollectionEnabled(bool on) override;
    bool collectionEnabled() const override { return enabled_.load(); }

private:
    std::optional<std::filesystem::path> sink_;
    std::atomic<bool> enabled_{false};
    std::mutex fileMutex_;
    std::jthread check_;
};

}  // namespace kd
