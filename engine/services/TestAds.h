#pragma once
// A local stand-in for an advertising service, for builds in test mode and for a desktop without
// one. A rewarded view reports loaded about a second after its load; shown, it covers the window
// with a clearly marked test video, a countdown and a close control. Watched to the end it reports
// the earned reward from its worker thread (only the flag crosses); closed early it brings nothing.
//
// The video runs on real time, as a real one would while the game waits under it.
#include <chrono>
#include <thread>

#include "engine/services/RewardedAds.h"

namespace kd {

class Engine;

struct TestAdTiming {
    std::chrono::milliseconds load{1000};
    std::chrono::milliseconds video{5000};
};

class TestAdProvider final : public AdProvider {
public:
    explicit TestAdProvider(Engine& engine, TestAdTiming timing = {}) : engine_(engine), timing_(timing) {}
    void initialise(std::function<void()> done) override;
    std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) override;

    // The interface layer the overlay sits on (taps on it never reach the game below).
    int overlayLayer = 5;
    // Above every canvas of the game.
    int overlaySortOrder = 1000;

private:
    Engine& engine_;
    TestAdTiming timing_;
    std::jthread init_;
};

// The name of the overlay's root object, and of its close control (for tests and the autoplay bot).
inline constexpr const char* kTestVideoName = "Testvideo";
inline constexpr const char* kTestVideoCloseName = "Testvideoclose";

}  // namespace kd
