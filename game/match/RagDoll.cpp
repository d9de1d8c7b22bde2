/*
 * Adds up frame times and, once past the random limit, disables the animator again on each update.
 */
#include "game/match/RagDoll.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

void RagDoll::start() {
    time = engine().random().range(1.0f, 4.0f);
}

void RagDoll::update() {
    counter += engine().clock().deltaTime();
    if (counter > time)
        if (auto* anim = object().getComponent<kd::Animator>()) anim->setEnabled(false);
}
