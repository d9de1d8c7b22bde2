#pragma once
// Plays a recording into a run: before each frame the recorded events of that frame go into the
// engine's input (which is scripted meanwhile, so nothing else writes it), and after each frame the
// state is compared with the recorded checks. The first difference ends the replay with one line:
// a recording made by a build that plays differently is never followed silently into another game.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/replay/Recording.h"

namespace kd {

class Engine;

class Replayer {
public:
    explicit Replayer(Recording recording) : recording_(std::move(recording)) {}

    const Recording& recording() const { return recording_; }

    // Just before engine.step().
    void beforeFrame(Engine& engine);
    // Just after engine.step(): false once the game parted from the recording (`why` says where).
    bool afterFrame(Engine& engine, std::string& why);
    // Every recorded frame has been played.
    bool finished(const Engine& engine) const;

private:
    Recording recording_;
    std::size_t nextEvent_ = 0;
    std::size_t nextCheck_ = 0;
};

}  // namespace kd
