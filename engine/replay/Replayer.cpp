/*
 * Two cursors walk the recording's events and checks, forward only, with one hook before the
 * engine's step and the other after it. Events are matched with the frame counter before the step
 * and checks with the counter after it, so both lists need to be in frame order.
 */
#include "engine/replay/Replayer.h"

#include "engine/core/Engine.h"
#include "engine/core/StateDigest.h"

namespace kd {

void Replayer::beforeFrame(Engine& engine) {
    Input& input = engine.input();
    input.setScripted(true);
    const std::uint64_t frame = engine.clock().frameCount();
    const auto& events = recording_.events;
    while (nextEvent_ < events.size() && events[nextEvent_].frame < frame) ++nextEvent_;  // none are skipped
    for (; nextEvent_ < events.size() && events[nextEvent_].frame == frame; ++nextEvent_)
        input.play(events[nextEvent_].event);
}

bool Replayer::afterFrame(Engine& engine, std::string& why) {
    const std::uint64_t played = engine.clock().frameCount();
    const auto parted = [&](std::uint64_t frame) {
        why = "the recording plays differently in this build (recorded by " + recording_.build +
              "): it parts from the recorded game at frame " + std::to_string(frame);
        return false;
    };
    const auto& checks = recording_.checks;
    while (nextCheck_ < checks.size() && checks[nextCheck_].frame + 1 < played) ++nextCheck_;
    // A check names the frame just played, one less than the counter: with 5 frames played, the
    // check of frame 4 is due.
    if (nextCheck_ < checks.size() && checks[nextCheck_].frame + 1 == played) {
        const bool same = checks[nextCheck_].digest == stateDigest(engine);
        ++nextCheck_;
        if (!same) return parted(played - 1);
    }
    // The recorded end holds a count of frames, not a frame's index, so it is compared with
    // `played` itself.
    if (recording_.end && recording_.end->frame == played && recording_.end->digest != stateDigest(engine))
        return parted(played - 1);
    return true;
}

bool Replayer::finished(const Engine& engine) const {
    return engine.clock().frameCount() >= recording_.framesToPlay();
}

}  // namespace kd
