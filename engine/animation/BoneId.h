#pragma once
// The humanoid bones a character's skeleton is expected to have. Scripts look bones up by role
// (the kicking foot, the head) rather than by the name a template happened to give them.
#include <cstddef>
#include <string_view>

namespace kd {

enum class BoneId {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    Count
};

inline constexpr std::size_t kBoneIdCount = static_cast<std::size_t>(BoneId::Count);

// The object name a skeleton uses for the bone unless the animator is told otherwise ("LeftFoot").
std::string_view boneIdName(BoneId bone);

}  // namespace kd
