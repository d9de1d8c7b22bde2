#pragma once
// How many steps of game time a presented frame runs. The game always steps by 1/60 s, whatever
// the display's rate or the machine's speed, so a run plays the same frames everywhere and a
// recording of it replays exactly; the wall clock only says how many steps are due. Half a step of
// slack keeps a display at 60 Hz, whose frames jitter around 1/60 s, at one step a frame.
#include <algorithm>
#include <cmath>

namespace kd::app {

class FramePacer {
public:
    static constexpr double kStep = 1.0 / 60.0;
    // Beyond this (below 7.5 presented frames a second) the game slows down rather than leap.
    static constexpr int kMaxSteps = 8;

    int due(double wallSeconds) {
        owed_ += std::clamp(wallSeconds, 0.0, 0.25);
        int steps = static_cast<int>(std::floor(owed_ / kStep + 0.5));
        steps = std::clamp(steps, 0, kMaxSteps);
        owed_ -= steps * kStep;
        owed_ = std::min(owed_, kStep);  // a backlog past the cap is dropped, not paid later
        return steps;
    }

private:
    double owed_ = 0.0;
};

}  // namespace kd::app
