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

static bool matches(const Component* target, std::string_view operation, const Ref<Component>& t,
                    const std::string& op) {
    return t.get() == target && op == operation;
}

void Scheduler::cancel(const Component& target, std::string_view operation) {
    std::erase_if(calls_, [&](const Call& c) { return matches(&target, operation, c.target, c.operation); });
    // Due calls of this phase not run yet are cancelled too.
    for (std::size_t i = batchNext_; i < batch_.size(); ++i)
        if (matches(&target, operation, batch_[i].target, batch_[i].operation)) batch_[i].target = nullptr;
}

bool Scheduler::pending(const Component& target, std::string_view operation) const {
    for (const Call& c : calls_)
        if (matches(&target, operation, c.target, c.operation)) return true;
    for (std::size_t i = batchNext_; i < batch_.size(); ++i)
        if (matches(&target, operation, batch_[i].target, batch_[i].operation)) return true;
    return false;
}

std::size_t Scheduler::pendingCount() const {
    return calls_.size() + (batch_.size() - batchNext_);
}

void Scheduler::runDue(double now) {
    if (runningDue_) return;
    // The due calls move to a batch of their own, in one pass that also drops calls whose target is
    // gone. Calls scheduled while the batch runs go to calls_ and wait for a later frame, even with
    // a zero delay.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        Call& c = calls_[i];
        if (!c.target) continue;
        if (c.due <= now + kTimeTolerance)
            batch_.push_back(std::move(c));
        else if (kept != i)
            calls_[kept++] = std::move(c);
        else
            ++kept;
    }
    calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(kept), calls_.end());
    if (batch_.empty()) return;
    std::sort(batch_.begin(), batch_.end(), [](const Call& a, const Call& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    runningDue_ = true;
    for (batchNext_ = 0; batchNext_ < batch_.size();) {
        Call& call = batch_[batchNext_++];
        Component* target = call.target.get();  // absent if cancelled or freed meanwhile
        if (target && !target->receive(call.operation))
            log::error("Delayed call of an unknown operation: " + call.operation);
    }
    batch_.clear();
    batchNext_ = 0;
    runningDue_ = false;
}

bool Scheduler::armWait(Running& r, double now) {
    auto& p = r.routine.handle().promise();
    if (p.wait == Routine::promise_type::Wait::Seconds && p.resumeAt < 0.0) p.resumeAt = now + p.seconds;
    return !r.routine.done();
}

void Scheduler::startRoutine(SceneObject& owner, Routine routine, double now, const Component* starter) {
    if (!routine.valid()) return;
    if (!owner.activeInTree()) {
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
        if (!owner || !owner->activeInTree() || owner->destroyed() || (r.hasStarter && !r.starter)) {
            r.stopped = true;
            continue;
        }
        // A wait condition may start routines and move the vector: keep the handle, not `r`.
        Routine::Handle handle = r.routine.handle();  // not const: older libraries resume only a mutable one
        auto& p = handle.promise();
        bool ready = false;
        switch (p.wait) {
            case Wait::None:
            case Wait::Frame:
                ready = true;
                break;
            case Wait::Seconds:
                ready = now + kTimeTolerance >= p.resumeAt;
                break;
            case Wait::Until:
                ready = !p.condition || p.condition();
                break;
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
    batch_.clear();
    batchNext_ = 0;
    routines_.clear();
}

}  // namespace kd
