/*
 * Gives the measurements of a fighter and the height they add up to. It starts from the struct's
 * defaults, which are the Normal build, replaces what differs for Slim or Heavy, then adjusts the
 * result for gender. Fields that a case leaves out keep their default, so changing a default
 * reaches those builds too.
 */
#include "content/fighter/FighterProportions.h"

namespace kd::content {

FighterProportions proportionsFor(FighterBuild build, FighterGender gender) {
    FighterProportions p;
    switch (build) {
        case FighterBuild::Slim:
            // Hips height and leg lengths must change together: 2.45 - 0.10 (hipDrop) - 1.05 -
            // 1.02 leaves the ankle 0.28 above the floor, the same as in the Normal and Heavy
            // builds.
            p.hipsHeight = 2.45f;
            p.upperLeg = 1.05f;
            p.lowerLeg = 1.02f;
            p.hipHalfWidth = 0.34f;
            p.thighRadius = 0.23f;
            p.shinRadius = 0.19f;
            p.upperArmRadius = 0.16f;
            p.forearmRadius = 0.15f;
            p.chestWidth = 1.08f;
            p.waistWidth = 0.78f;
            p.torsoDepth = 0.56f;
            p.pelvisWidth = 0.86f;
            p.shoulderHalfWidth = 0.56f;
            p.upperArm = 0.72f;
            p.lowerArm = 0.64f;
            p.headRadius = 0.58f;
            p.handRadius = 0.24f;
            p.foot = {0.44f, 0.30f, 0.84f};
            break;
        case FighterBuild::Normal:
            break;
        case FighterBuild::Heavy:
            p.hipsHeight = 2.25f;
            p.upperLeg = 0.95f;
            p.lowerLeg = 0.92f;
            p.hipHalfWidth = 0.48f;
            p.thighRadius = 0.40f;
            p.shinRadius = 0.31f;
            p.upperArmRadius = 0.29f;
            p.forearmRadius = 0.26f;
            p.chestWidth = 1.62f;
            p.waistWidth = 1.50f;
            p.torsoDepth = 0.98f;
            p.pelvisWidth = 1.30f;
            p.shoulderHalfWidth = 0.80f;
            p.neck = 0.60f;
            p.headRadius = 0.64f;
            p.handRadius = 0.31f;
            p.foot = {0.58f, 0.34f, 0.92f};
            p.bellyRadius = 0.62f;
            break;
    }
    if (gender == FighterGender::Female) {
        p.shoulderHalfWidth *= 0.92f;
        p.chestWidth *= 0.90f;
        p.waistWidth *= 0.86f;
        p.pelvisWidth *= 1.06f;
        p.upperArmRadius *= 0.9f;
        p.forearmRadius *= 0.9f;
        // Hips and shin lose the same 0.05, so the ankle keeps its height above the floor.
        p.hipsHeight -= 0.05f;
        p.lowerLeg -= 0.05f;
    }
    return p;
}

// Takes the head's centre as 0.8 radii above the head bone; the Normal male gives 3.93 + 1.8 *
// 0.62 = 5.046.
float standingHeight(const FighterProportions& p) {
    return p.hipsHeight + p.spine + p.chest + p.neck + p.headLift + p.headRadius * 0.8f + p.headRadius;
}

}  // namespace kd::content
