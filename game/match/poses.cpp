/*
 * Settles the pose number once, on the first frame, and passes it to the animator if present.
 */
#include "game/match/poses.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

void poses::onFirstFrame() {
    if (pose <= 0) pose = engine().random().range(1, 12);
    if (pose > 12) pose = engine().random().range(1, 12);
    if (auto* anim = object().findComponent<kd::Animator>()) anim->setInteger("pose", pose);
}
