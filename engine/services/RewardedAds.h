#pragma once
// Rewarded videos: an ad provider makes rewarded views for an ad unit; a view loads, says whether it
// is loaded, shows, and reports once that the viewer earned the reward.
//
// Providers run on the game's clock and report on the main thread, at the start of a frame
// (poll()). The earned reward is a flag the game takes with takeEarned(); nothing else is called
// back.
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

    // True once after the viewer earned the reward.
    bool takeEarned() { return earned_.exchange(false, std::memory_order_acq_rel); }

    // Whether watching it pays anything: a video shown for nobody (a test control) says so rather
    // than promise a reward. Set before show().
    void setPaysOut(bool pays) { paysOut_ = pays; }
    bool paysOut() const { return paysOut_; }

protected:
    void reportEarned() { earned_.store(true, std::memory_order_release); }

private:
    std::atomic<bool> earned_{false};
    bool paysOut_ = true;
};

class AdProvider {
public:
    virtual ~AdProvider() = default;
    // Starts the provider; `done` runs later, on the main thread (never inside the call).
    virtual void initialise(std::function<void()> done) = 0;
    // Once a frame, at its start: the provider hands over what has come meanwhile.
    virtual void poll() {}
    virtual std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;
};

}  // namespace kd
