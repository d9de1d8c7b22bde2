/*
 * Settles the pose once at start; changing the field later does not reach the animator from here.
 */
#include "game/match/poses.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

void poses::start() {
    if (pose <= 0) pose = engine().random().range(1, 12);
    if (pose > 12) pose = engine().random().range(1, 12);
    if (auto* anim = object().getComponent<kd::Animator>()) anim->setInteger("pose", pose);
}
