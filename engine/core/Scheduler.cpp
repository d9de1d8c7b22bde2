#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace kd {

// Game time is a sum of float frame steps, so a delay of a whole number of frames can land a few
// nanoseconds past the frame that should run it. A microsecond is far below any frame step.
static constexpr double kTimeTolerance = 1e-6;

void Scheduler::schedule(Component& target, std::string_view operation, double dueTime) {
    calls_.push_back(Call{Ref<Component>(target), std::string(operation), dueTime, nextOrder_++});
}

void Scheduler::cancel(const Component& target, std::string_view operation) {
    std::erase_if(calls_, [&](const Call& c) { return c.target.get() == &target && c.operation == operation; });
}

bool Scheduler::pending(const Component& target, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.target.get() == &target && c.operation == operation; });
}

void Scheduler::runDue(double now) {
    // Calls scheduled while this phase runs wait for a later frame, even with a zero delay.
    const std::uint64_t limit = nextOrder_;
    runningDue_ = true;
    for (;;) {
        std::erase_if(calls_, [](const Call& c) { return !c.target; });
        auto best = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            if (it->order >= limit || it->due > now + kTimeTolerance) continue;
            if (best == calls_.end() || it->due < best->due || (it->due == best->due && it->order < best->order))
                best = it;
        }
        if (best == calls_.end()) break;
        Call call = std::move(*best);
        calls_.erase(best);
        if (Component* target = call.target.get()) {
            if (!target->receive(call.operation))
                log::error("Delayed call of an unknown operation: " + call.operation);
        }
    }
    runningDue_ = false;
}

bool Scheduler::armWait(Running& r, double now) {
    auto& p = r.routine.handle().promise();
    if (p.wait == Routine::promise_type::Wait::Seconds && p.resumeAt < 0.0) p.resumeAt = now + p.seconds;
    return !r.routine.done();
}

void Scheduler::startRoutine(SceneObject& owner, Routine routine, double now, const Component* starter) {
    if (!routine.valid()) return;
    if (!owner.activeInHierarchy()) {
        log::error("A routine cannot start on the inactive object " + owner.name());
        return;
    }
    // Runs at once up to its first wait.
    routine.handle().resume();
    if (routine.done()) return;
    Running r;
    r.owner = owner;
    r.starter = starter;
    r.hasStarter = starter != nullptr;
    r.skipPhase = runningDue_;
    r.routine = std::move(routine);
    if (armWait(r, now)) routines_.push_back(std::move(r));
}

void Scheduler::stopRoutinesOf(const SceneObject& owner) {
    if (resuming_) {
        // A routine may hide its own object: its frame cannot be freed while it runs.
        for (Running& r : routines_)
            if (r.owner.get() == &owner || !r.owner) r.stopped = true;
        return;
    }
    std::erase_if(routines_, [&](const Running& r) { return r.owner.get() == &owner || !r.owner; });
}

void Scheduler::resumeRoutines(double now) {
    using Wait = Routine::promise_type::Wait;
    resuming_ = true;
    // Index loop over the routines there at the start: those started meanwhile wait a frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& r = routines_[i];
        if (r.stopped) continue;
        if (r.skipPhase) {
            r.skipPhase = false;
            continue;
        }
        SceneObject* owner = r.owner.get();
        if (!owner || !owner->activeInHierarchy() || owner->destroyed() || (r.hasStarter && !r.starter)) {
            r.stopped = true;
            continue;
        }
        // A wait condition may start routines and move the vector: keep the handle, not `r`.
        const Routine::Handle handle = r.routine.handle();
        auto& p = handle.promise();
        bool ready = false;
        switch (p.wait) {
            case Wait::None:
            case Wait::Frame: ready = true; break;
            case Wait::Seconds: ready = now + kTimeTolerance >= p.resumeAt; break;
            case Wait::Until: ready = !p.condition || p.condition(); break;
        }
        if (!ready) continue;
        handle.resume();  // may start routines (appended past `count`, so re-index below)
        if (!armWait(routines_[i], now)) routines_[i].stopped = true;
    }
    resuming_ = false;
    std::erase_if(routines_, [](const Running& r) { return r.stopped; });
}

void Scheduler::clear() {
    calls_.clear();
    routines_.clear();
}

}  // namespace kd
