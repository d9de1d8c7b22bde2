#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace kd {

void AnimationSystem::animate(float dt) {
    // The list is made first: event handlers may create, disable or destroy animators. Should one
    // free components meanwhile (a scene loaded at once), the rest are looked up again by when
    // they were made, so a freed one is simply not found.
    engine_->collect(found_);
    std::erase_if(found_, [](const Animator* a) { return a->object().destroyed(); });
    made_.clear();
    for (const Animator* a : found_) made_.push_back(a->creationOrder());
    const std::uint64_t frees = engine_->freePasses();
    for (std::size_t i = 0; i < found_.size(); ++i) {
        Animator* a =
            engine_->freePasses() == frees ? found_[i] : engine_->componentOfType<Animator>(made_[i]);
        if (a && a->enabledInTree() && !a->object().destroyed()) a->advance(dt, viewed_ || !a->cosmetic());
    }
}

}  // namespace kd
