#pragma once
// The outer frame, written once for every runner (the window, the headless run, the browser's
// animation frame, the audio device check): the bot's presses, the run's recorded input, the
// engine's step, the run's check, the report of a match once its arena has been left. What a
// runner does between frames (events, drawing, pacing, screenshots) stays with it.
#include <optional>

#include "drivers/autoplay/MatchWatcher.h"

namespace kd {
class Engine;
}
namespace kd::drivers {
class Autoplay;
}

namespace kd::app {

// What a run does around each step besides the bot: a recording writes the frame's input down, a
// replay feeds it in and compares.
class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    virtual void beforeFrame(Engine& engine) = 0;
    // False once the run cannot go on (a replay parted from its recording).
    virtual bool afterFrame(Engine& engine) = 0;
};

struct FrameOutcome {
    bool parted = false;    // the hooks said the run cannot go on
    bool switched = false;  // the step switched a scene in: its first-frame hooks have not run yet
    std::optional<drivers::MatchRecord> match;  // a match whose arena this frame left
};

class FrameLoop {
public:
    // The bot always watches for finished matches; it presses and taps only when `botPlays`.
    FrameLoop(Engine& engine, drivers::Autoplay& bot, bool botPlays, FrameHooks* hooks = nullptr)
        : engine_(engine), bot_(bot), botPlays_(botPlays), hooks_(hooks) {}

    FrameOutcome step(float dt);

private:
    Engine& engine_;
    drivers::Autoplay& bot_;
    bool botPlays_;
    FrameHooks* hooks_;
};

}  // namespace kd::app
