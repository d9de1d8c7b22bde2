/*
 * Hands the animator reference to the remap it is given.
 */
#include "game/match/Maincomponents.h"

#include "engine/animation/Animator.h"

void Maincomponents::remapRefs(const kd::RefRemap& remap) {
    remap(Playeranim);
}
