#pragma once
// Bone lengths and body-part sizes of a fighter, in world units, by build and gender. Every build
// stands about 5 units tall, with a big head, big fists and big feet. The clips are shared by all
// builds: they rotate the bones and shift the hips, so a longer leg simply reaches a little further.
#include <glm/vec3.hpp>

#include "content/fighter/FighterLook.h"

namespace kd::content {

struct FighterProportions {
    // Skeleton (bone origins relative to their parents).
    float hipsHeight = 2.35f;    // Hips above the root (the floor)
    float hipHalfWidth = 0.40f;  // each upper leg's x offset
    float hipDrop = 0.10f;       // upper legs below the hips
    float upperLeg = 1.00f;
    float lowerLeg = 0.97f;  // knee to ankle; the ankle then sits 0.28 above the floor
    float spine = 0.28f;     // hips to spine
    float chest = 0.48f;     // spine to chest
    float neck = 0.66f;      // chest to neck
    float headLift = 0.16f;  // neck to head
    float shoulderHalfWidth = 0.64f;
    float shoulderHeight = 0.56f;  // above the chest bone
    float upperArm = 0.70f;
    float lowerArm = 0.62f;  // elbow to wrist

    // Shapes.
    float headRadius = 0.62f;
    float thighRadius = 0.30f;
    float shinRadius = 0.24f;
    float upperArmRadius = 0.21f;
    float forearmRadius = 0.19f;
    float handRadius = 0.27f;
    glm::vec3 foot{0.50f, 0.32f, 0.88f};  // width, height, length
    float chestWidth = 1.30f;             // at the shoulders
    float waistWidth = 0.98f;
    float torsoDepth = 0.70f;
    float pelvisWidth = 1.02f;
    float bellyRadius = 0.0f;  // heavy builds carry a belly
};

FighterProportions proportionsFor(FighterBuild build, FighterGender gender);

// Height of the top of the head above the floor in the bind pose.
float standingHeight(const FighterProportions& p);

}  // namespace kd::content
