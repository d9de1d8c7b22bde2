#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace kd {

void AnimationSystem::animate(float dt) {
    // The list is made first: event handlers may create, disable or destroy animators. A destroyed
    // one is freed only at the end of the frame, so the list stays good; each is asked again just
    // before its turn.
    engine_->collect(found_);
    for (Animator* a : found_)
        if (a->isActiveAndEnabled() && !a->object().destroyed()) a->advance(dt, viewed_ || !a->cosmetic());
}

}  // namespace kd
