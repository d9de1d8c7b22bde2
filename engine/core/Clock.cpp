/*
 * Advances scaled and unscaled time by one frame and pays out scaled time as whole physics steps,
 * carrying the remainder over.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace kd {

int Clock::beginFrame(float realDt) {
    realDt = std::clamp(realDt, 0.0f, kMaxFrameSeconds);
    unscaledDelta_ = realDt;
    realTime_ += realDt;
    delta_ = realDt * gameSpeed_;
    time_ += delta_;
    fixedAccumulator_ += delta_;
    // A tiny tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= kFixedStep;
        ++steps;
    }
    // At game speed 2, a 0.2 s frame adds 0.4 s: ten steps use 0.2 and the rest is cut to 0.02.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min<double>(fixedAccumulator_, kFixedStep);
    return steps;
}

}  // namespace kd
