#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace kd {

void AnimationSystem::animate(float dt) {
    // The list is made first: event handlers may create, disable or destroy animators.
    pass_.clear();
    for (const auto& o : engine_->objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* a = dynamic_cast<Animator*>(c.get()); a && a->isActiveAndEnabled())
                pass_.emplace_back(a);
    }
    for (const auto& ref : pass_) {
        Animator* a = ref.get();
        if (a && a->isActiveAndEnabled() && !a->object().destroyed()) a->advance(dt);
    }
}

}  // namespace kd
