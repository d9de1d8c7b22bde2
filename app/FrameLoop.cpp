/*
 * Wraps one engine step with the bot and the optional hooks, and compares the scene-switch counter
 * before and after to tell whether the step brought in a scene.
 */
#include "app/FrameLoop.h"

#include <cstdint>

#include "drivers/autoplay/Autoplay.h"
#include "engine/core/Engine.h"

namespace kd::app {

FrameOutcome FrameLoop::step(float dt) {
    FrameOutcome out;
    if (botPlays_) bot_.beforeFrame();
    if (hooks_) hooks_->beforeFrame(engine_);
    const std::uint64_t switches = engine_.sceneSwitches();
    engine_.step(dt);
    out.switched = engine_.sceneSwitches() != switches;
    if (hooks_ && !hooks_->afterFrame(engine_)) out.parted = true;
    // Asked even when the hooks ended the run, so a match finished in that frame is still
    // reported.
    out.match = bot_.afterFrame();
    return out;
}

}  // namespace kd::app
