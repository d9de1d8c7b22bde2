#pragma once
// An engine service that takes part in the frame (physics world, animation, tweens, UI, audio).
namespace kd {

class SceneObject;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // First in every frame, before any component runs: work done outside the frame (a web request,
    // a provider's report) enters the game here, so it lands at the same frame on any machine.
    virtual void frameStart() {}
    // After the components' physics-step work of one step.
    virtual void physicsStep(float dt) {}
    // After the per-frame updates: clips advance, events fire, root motion applies.
    virtual void animate(float dt) {}
    // After the after-frame updates.
    virtual void tweens(float dt) {}
    // The scene is about to be replaced (its objects are being destroyed).
    virtual void sceneUnloading() {}
};

}  // namespace kd
