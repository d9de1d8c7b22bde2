/*
 * Passes a component's requests to its engine: enable changes to the lifecycle refresh, delayed
 * calls and routines to the scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace kd {

Engine& Component::engine() const {
    return owner_->engine();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // In limbo (a prototype, or a scene still being built) only the flag changes; the hooks wait
    // for the refresh that follows limbo.
    if (owner_ && !owner_->limbo_) engine().refreshComponent(*this);
}

bool Component::enabledInTree() const {
    return owner_ && enabled_ && !removed_ && owner_->activeInTree();
}

void Component::callLater(std::string_view operation, float delaySeconds) {
    Engine& e = engine();
    // Due times are absolute and kept in double, so short delays stay exact late in a long game.
    e.scheduler().schedule(*this, operation, e.clock().timePrecise() + delaySeconds);
}

void Component::cancelDelayedCall(std::string_view operation) {
    engine().scheduler().cancel(*this, operation);
}

bool Component::hasDelayedCall(std::string_view operation) const {
    return engine().scheduler().pending(*this, operation);
}

void Component::startRoutine(Routine routine) {
    Engine& e = engine();
    e.scheduler().startRoutine(*owner_, std::move(routine), e.clock().timePrecise(), this);
}

}  // namespace kd
