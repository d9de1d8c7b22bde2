#pragma once
// A local stand-in for an advertising service, for builds in test mode and for a desktop without
// one. A rewarded view reports loaded about a second after its load; shown, it covers the window
// with a clearly marked test video, a countdown and a close control. Watched to the end it reports
// the earned reward; closed early it brings nothing.
//
// Its times are counted in the engine's unscaled time (a slow motion under the video does not
// stretch it), never on the wall clock: the same frames give the same video on any machine.
#include <functional>
#include <vector>

#include "engine/services/RewardedAds.h"
#include "game/utilities/Interfacelayers.h"

namespace kd {

class Engine;

// Seconds of unscaled game time.
struct TestAdTiming {
    double load = 1.0;
    double video = 5.0;
};

class TestAdProvider final : public AdProvider {
public:
    explicit TestAdProvider(Engine& engine, TestAdTiming timing = {}) : engine_(engine), timing_(timing) {}
    void initialise(std::function<void()> done) override;
    std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) override;
    void poll() override;

    // The interface layer the overlay sits on (taps on it never reach the game below).
    int overlayLayer = Interfacelayers::Interface;
    // Above every canvas of the game.
    int overlaySortOrder = 1000;

private:
    Engine& engine_;
    TestAdTiming timing_;
    std::vector<std::function<void()>> initialised_;  // reported at the next frame's start
};

// The name of the overlay's root object, and of its close control (for tests and the autoplay bot).
inline constexpr const char* kTestVideoName = "Testvideo";
inline constexpr const char* kTestVideoCloseName = "Testvideoclose";

}  // namespace kd
