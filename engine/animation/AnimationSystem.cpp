#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace kd {

void AnimationSystem::animate(float dt) {
    // The list is made first: event handlers may create, disable or destroy animators.
    engine_->collect(found_);
    pass_.clear();
    for (Animator* a : found_)
        if (!a->object().destroyed()) pass_.emplace_back(a);
    for (const auto& ref : pass_) {
        Animator* a = ref.get();
        if (a && a->isActiveAndEnabled() && !a->object().destroyed())
            a->advance(dt, viewed_ || !a->cosmetic());
    }
}

}  // namespace kd
