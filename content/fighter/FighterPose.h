#pragma once
// The fighter's clips pose to pose, as fighter_clips.json writes them. A Pose holds every animated
// bone; a ClipBuilder keys whole poses at chosen times (so every track has the same keys and poses
// never drift apart) and can build the mirror image of a clip, which turns a right-leg kick into a
// left-leg kick.
//
// Angles are degrees in each bone's own frame, relative to the bind pose (standing straight, arms
// hanging). What each number does:
//   torso parts   x: bend forward, y: turn to the fighter's right, z: lean to the fighter's left
//   legs          flex: swing forward, abduct: swing outward (both at once: diagonally), twist:
//                 toes outward (about the leg's own length), knee: bend, ankle: point the toes
//   arms          flex: raise forward, abduct: raise sideways, twist: turn the elbow outward,
//                 elbow: bend, wrist: bend the fist down
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/AnimationClip.h"

namespace kd::content {

struct LegPose {
    float flex = 0, abduct = 0, twist = 0, knee = 0, ankle = 0;
};
struct ArmPose {
    float flex = 0, abduct = 0, twist = 0, elbow = 0, wrist = 0;
};

struct Pose {
    glm::vec3 hipsOffset{0.0f};  // x right, y up, z forward
    glm::vec3 hips{0.0f}, spine{0.0f}, chest{0.0f}, neck{0.0f}, head{0.0f};
    LegPose leftLeg, rightLeg;
    ArmPose leftArm, rightArm;

    Pose mirrored() const;
};

// Linear mix of two poses (angles and offsets), for in-between keys.
Pose mix(const Pose& a, const Pose& b, float t);

class ClipBuilder {
public:
    ClipBuilder(std::string name, float length, bool loop = false);

    ClipBuilder& key(float time, const Pose& pose, Ease ease = Ease::Smooth);
    ClipBuilder& root(float time, const glm::vec3& displacement, Ease ease = Ease::Smooth);
    ClipBuilder& event(float time, std::string operation);

    // The clip as authored, or its mirror image (left and right swapped).
    std::shared_ptr<AnimationClip> build(bool mirror = false) const;
    float length() const { return length_; }
    const std::string& name() const { return name_; }

private:
    struct Keyed {
        float time;
        Pose pose;
        Ease ease;
    };
    struct RootKey {
        float time;
        glm::vec3 value;
        Ease ease;
    };
    std::string name_;
    float length_;
    bool loop_;
    std::vector<Keyed> poses_;
    std::vector<RootKey> root_;
    std::vector<AnimationEvent> events_;
};

}  // namespace kd::content
