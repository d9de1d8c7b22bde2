#pragma once
// One animation clip: keyframed bone tracks, a root-motion track and events, as plain data. Clips are
// built once and shared (shared_ptr<const>) by every animator that plays them.
//
// Conventions:
//   - a rotation key is the bone's local rotation relative to its bind rotation (identity = rest);
//   - a position key is an offset added to the bone's bind position, so one clip fits every build;
//   - root motion is the root's displacement in the character's own frame (+z forward, +x right)
//     since the start of the clip; the animator applies its change frame by frame;
//   - a bone without a track in a clip is held at its bind pose while the clip plays.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace kd {

// Shape of the segment that ends at a key: Smooth eases in and out (pose to pose), In accelerates
// into the key (a strike), Out decelerates into it (a recovery settling), Linear is constant speed,
// Step holds the previous key and jumps at the key's time.
enum class Ease { Smooth, Linear, In, Out, Step };

float applyEase(Ease ease, float t);  // t in [0, 1]

struct RotationKey {
    float time = 0.0f;
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
    Ease ease = Ease::Smooth;
};

struct VectorKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
    Ease ease = Ease::Smooth;
};

struct BoneTrack {
    std::string bone;                   // object name under the animator's object
    std::vector<RotationKey> rotation;  // sorted by time; empty: bind rotation
    std::vector<VectorKey> position;    // sorted by time; empty: bind position
};

struct AnimationEvent {
    float time = 0.0f;
    std::string operation;  // sent by name to the animator's object when playback crosses `time`
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<VectorKey> rootMotion;  // sorted by time; empty: the clip does not move the root
    std::vector<AnimationEvent> events;

    // Authoring helpers. Keys and events are inserted in time order (a key at an existing time
    // replaces it).
    BoneTrack& track(std::string_view bone);
    const BoneTrack* findTrack(std::string_view bone) const;
    void rotationKey(std::string_view bone, float time, const glm::vec3& eulerDegrees,
                     Ease ease = Ease::Smooth);
    void rotationKey(std::string_view bone, float time, const glm::quat& rotation, Ease ease = Ease::Smooth);
    void positionKey(std::string_view bone, float time, const glm::vec3& offset, Ease ease = Ease::Smooth);
    void rootKey(float time, const glm::vec3& displacement, Ease ease = Ease::Smooth);
    void addEvent(float time, std::string operation);

    // Root displacement at clip time t; for a looping clip t may exceed the length and passes add up.
    glm::vec3 rootAt(double t) const;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// Sampling a track at time t (clamped to the first and last key). Empty tracks give identity/zero.
glm::quat sampleRotation(const std::vector<RotationKey>& keys, float t);
glm::vec3 sampleVector(const std::vector<VectorKey>& keys, float t);

}  // namespace kd
