#pragma once
// Rewarded videos: an ad provider makes rewarded views for an ad unit; a view loads, says whether it
// is loaded, shows, and reports once that the viewer earned the reward.
//
// Providers may report from their own threads. Only flags cross that boundary: the earned reward
// is an atomic flag that the main thread takes with takeEarned(); nothing else is called back.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd {

struct AdRequest {
    std::vector<std::string> testDevices;  // empty: a live request
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows the loaded video; does nothing when it is not loaded or was shown already.
    virtual void show() = 0;
    // True once the shown video is over, watched to the end or closed early.
    virtual bool finished() const = 0;

    // True once after the viewer earned the reward; any thread may have set it.
    bool takeEarned() { return earned_.exchange(false, std::memory_order_acq_rel); }

protected:
    // Safe from any thread.
    void reportEarned() { earned_.store(true, std::memory_order_release); }

private:
    std::atomic<bool> earned_{false};
};

class AdProvider {
public:
    virtual ~AdProvider() = default;
    // Starts the provider; `done` may run on another thread and must only set flags.
    virtual void initialise(std::function<void()> done) = 0;
    virtual std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;
};

}  // namespace kd
