#pragma once
// Plays an AnimationGraph on the skeleton under its object.
//
// The component's enabled flag is the animator's: while disabled it neither advances nor touches
// the bones, which are then free for something else (a ragdoll). Re-enabling the component starts
// the graph again from its default state (parameters are kept); deactivating and reactivating the
// object instead resumes where it was.
//
// Each frame (AnimationSystem::animate, after the per-frame updates) the animator
//   1. takes at most one transition (any-state ones first), so parameters set by this frame's
//      updates act at once; an exit-time transition follows the frame in which the clip ended,
//   2. advances the current state's clip by dt × speed,
//   3. moves its object by the clip's root motion (when clipMovesRoot is on),
//   4. writes the pose to the bones, crossfading from the pose on screen after a transition, and
//   5. sends the clip's events crossed in this frame to its object by name — every event once per
//      pass, also when the frame is long and also an event at the very end of a clip; a handler
//      sees the bones in this frame's pose.
// An event handler may disable the animator, change parameters or destroy the object: the animator
// stops at once and leaves the bones as they are.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/AnimationGraph.h"
#include "engine/animation/BoneId.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {

class Animator : public ComponentOf<Animator> {
public:
    Animator() = default;
    explicit Animator(AnimationGraphPtr controller);
    // A copy keeps the controller, the settings and the parameter values; it starts playing from the
    // default state. Bones bound in the original are remapped onto the copy's skeleton.
    Animator(const Animator& other);

    void setController(AnimationGraphPtr controller);
    const AnimationGraph* controller() const { return controller_.get(); }

    // --- parameters (unknown names are ignored and read as 0 / not set) ---
    bool hasParameter(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void cue(std::string_view name);
    void clearCue(std::string_view name);
    bool isTriggerSet(std::string_view name) const;

    // --- settings ---
    bool clipMovesRoot() const { return clipMovesRoot_; }
    void setClipMovesRoot(bool on) { clipMovesRoot_ = on; }
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s < 0.0f ? 0.0f : s; }
    // Writes the pose to the bones only every `frames` frames (outside crossfades): for a crowd
    // of background characters, whose sway reads the same at a third of the rate. Events, root
    // motion and transitions still run every frame. Copies keep the rate and take their own turn.
    void setPoseEvery(int frames) { poseEvery_ = frames < 1 ? 1 : frames; }
    int poseEvery() const { return poseEvery_; }

    // --- bones ---
    // The humanoid bone, found by name under this object (depth first); nullptr when the skeleton
    // has none. Bones are bound on first use; rebind() after the skeleton has changed.
    SceneObject* bone(BoneId b) const;
    void setBoneName(BoneId b, std::string name);
    const std::string& boneName(BoneId b) const;
    void rebind();

    // --- playback ---
    int currentState() const { return current_; }  // -1 before the first frame
    const std::string& currentStateName() const;
    double stateTime() const { return stateTime_; }  // seconds of clip time since the state began
    bool inTransition() const { return fadeSeconds_ > 0.0f && fadeElapsed_ < fadeSeconds_; }
    // Jumps to a state now (a tool, a test, a cut scene); returns false when there is none.
    bool play(std::string_view state, float fadeSeconds = 0.0f);

    // One frame of playback; AnimationSystem calls it for every enabled animator on an active object.
    // `writePoses` false leaves the bones alone (a cosmetic animator nobody is looking at).
    void advance(float dt, bool writePoses = true);

    // Its pose only matters to the eye (a spectator): runs without a window leave its bones alone.
    // Its states, events and root motion still play.
    void setCosmetic(bool on) { cosmetic_ = on; }
    bool cosmetic() const { return cosmetic_; }

    void remapRefs(const RefRemap& remap) override;

protected:
    void onDisabled() override;
    void onEnabled() override;

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Slot {
        std::string name;
        Ref<SceneObject> object;
        Pose bind;
    };
    // Conditions and clip tracks with their names resolved to indices, made once per controller.
    struct CompiledCondition {
        ConditionMode mode;
        int parameter;  // -1: unknown name, never holds
        int value;
    };
    struct CompiledTransition {
        std::vector<CompiledCondition> conditions;
    };
    // Made once per controller and shared by every copy (a crowd copies one animator hundreds of
    // times): which transitions each state looks at, in the order they were added — the any-state
    // ones, then its own (per state).
    struct Compiled {
        std::vector<CompiledTransition> transitions;
        std::vector<int> anyState;
        std::vector<std::vector<int>> byState;
    };

    void compile();
    void bindIfNeeded() const;
    int slotOf(const std::string& name) const;
    void enterState(int state, float fadeSeconds);
    bool takeTransition();
    bool conditionsHold(std::size_t transition) const;
    void writePose();
    float clipLength(int state) const;

    AnimationGraphPtr controller_;
    std::vector<int> params_;                   // one per controller parameter; triggers 0 or 1
    std::shared_ptr<const Compiled> compiled_;  // null without a controller
    bool clipMovesRoot_ = true;
    float speed_ = 1.0f;
    int poseEvery_ = 1;
    bool paramsChanged_ = true;  // since the transitions last found nothing to take
    // While the parameters and the state stay as they were when nothing held, no transition can
    // hold before the state's clip reaches this time: the earliest exit time not yet reached.
    double nextExitAt_ = 0.0;
    bool cosmetic_ = false;
    std::uint32_t poseTick_ = 0;
    std::vector<Pose> scratch_;                          // the pose being made, kept between frames
    std::array<std::string, kBoneIdCount> boneNames_{};  // empty: the default name

    // Bound lazily, so bone() works before the first frame.
    mutable bool bound_ = false;
    mutable std::vector<Slot> slots_;
    mutable std::array<int, kBoneIdCount> humanSlot_{};
    mutable std::vector<std::vector<int>> trackSlots_;  // per state: clip track index -> slot

    int current_ = -1;
    double stateTime_ = 0.0;
    bool freshState_ = true;  // events at time 0 of a state fire on its first frame
    bool restartOnEnabled_ = false;
    std::uint64_t generation_ = 0;  // bumps on every state change and controller change
    std::vector<Pose> fadeFrom_;
    float fadeSeconds_ = 0.0f;
    float fadeElapsed_ = 0.0f;
};

}  // namespace kd
