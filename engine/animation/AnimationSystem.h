#pragma once
// Runs every enabled Animator on an active object once per frame, with the frame's scaled time
// step, after the per-frame updates and before the after-frame updates (Engine::step). Animators
// made during the pass (by an event handler) wait for the next frame.
#include <cstdint>
#include <vector>

#include "engine/core/Subsystem.h"

namespace kd {

class Animator;
class Engine;

class AnimationSystem : public Subsystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(&engine) {}
    void animate(float dt) override;

    // Whether anyone sees the scene (false in runs without a window): cosmetic animators then
    // skip writing their poses.
    void setViewed(bool viewed) { viewed_ = viewed; }
    bool viewed() const { return viewed_; }

private:
    Engine* engine_;
    bool viewed_ = true;
    // Reused between frames: this frame's animators and when each was made.
    std::vector<Animator*> found_;
    std::vector<std::uint64_t> made_;
};

}  // namespace kd
