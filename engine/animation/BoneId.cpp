/*
 * Gives each humanoid bone its default object name through one switch, holding no state; the views
 * point at string literals, so a caller may keep them.
 */
#include "engine/animation/BoneId.h"

namespace kd {

std::string_view boneIdName(BoneId bone) {
    // Without a default label, a compiler that warns about unhandled enumerators can point at this
    // switch when a bone is added to the enum.
    switch (bone) {
        case BoneId::Hips:
            return "Hips";
        case BoneId::Spine:
            return "Spine";
        case BoneId::Chest:
            return "Chest";
        case BoneId::Neck:
            return "Neck";
        case BoneId::Head:
            return "Head";
        case BoneId::LeftUpperLeg:
            return "LeftUpperLeg";
        case BoneId::LeftLowerLeg:
            return "LeftLowerLeg";
        case BoneId::LeftFoot:
            return "LeftFoot";
        case BoneId::RightUpperLeg:
            return "RightUpperLeg";
        case BoneId::RightLowerLeg:
            return "RightLowerLeg";
        case BoneId::RightFoot:
            return "RightFoot";
        case BoneId::LeftUpperArm:
            return "LeftUpperArm";
        case BoneId::LeftLowerArm:
            return "LeftLowerArm";
        case BoneId::LeftHand:
            return "LeftHand";
        case BoneId::RightUpperArm:
            return "RightUpperArm";
        case BoneId::RightLowerArm:
            return "RightLowerArm";
        case BoneId::RightHand:
            return "RightHand";
        // Count is the number of bones, not a bone, so it falls through to the empty view, as does
        // a value outside the enum.
        case BoneId::Count:
            break;
    }
    return {};
}

}  // namespace kd
