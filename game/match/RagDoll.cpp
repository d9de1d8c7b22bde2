/*
 * Adds up frame time to a limit drawn once, then disables the animator again on every later frame.
 */
#include "game/match/RagDoll.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

void RagDoll::onFirstFrame() {
    time = engine().random().range(1.0f, 4.0f);
}

void RagDoll::onFrame() {
    counter += engine().clock().frameSeconds();
    if (counter > time)
        if (auto* anim = object().findComponent<kd::Animator>()) anim->setEnabled(false);
}
