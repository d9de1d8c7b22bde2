#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace kd {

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
    for (;;) {
        std::erase_if(calls_, [](const Call& c) { return !c.target; });
        auto best = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            if (it->order >= limit || it->due > now + 1e-9) continue;
            if (best == calls_.end() || it->due < best->due || (it->due == best->due && it->order < best->order))
                best = it;
        }
        if (best == calls_.end()) return;
        Call call = std::move(*best);
        calls_.erase(best);
        if (Component* target = call.target.get()) {
            if (!target->receive(call.operation))
                log::error("Delayed call of an unknown operation: " + call.operation);
        }
    }
}

bool Scheduler::armWait(Running& r, double now) {
    auto& p = r.routine.handle().promise();
    if (p.wait == Routine::promise_type::Wait::Seconds && p.resumeAt < 0.0) p.resumeAt = now + p.seconds;
    return !r.routine.done();
}

void Scheduler::startRoutine(SceneObject& owner, Routine routine, double now) {
    if (!routine.valid()) return;
    if (!owner.activeInHierarchy()) {
        log::error("A routine cannot start on the inactive object " + owner.name());
        return;
    }
    // Runs at once up to its first wait.
    routine.handle().resume();
    if (routine.done()) return;
    Running r{Ref<SceneObject>(owner), std::move(routine)};
    if (armWait(r, now)) routines_.push_back(std::move(r));
}

void Scheduler::stopRoutinesOf(const SceneObject& owner) {
    std::erase_if(routines_, [&](const Running& r) { return r.owner.get() == &owner || !r.owner; });
}

void Scheduler::resumeRoutines(double now) {
    using Wait = Routine::promise_type::Wait;
    const std::size_t count = routines_.size();
    std::vector<bool> finished(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject* owner = routines_[i].owner.get();
        if (!owner || !owner->activeInHierarchy() || owner->destroyed()) {
            finished[i] = true;
            continue;
        }
        auto& p = routines_[i].routine.handle().promise();
        bool ready = false;
        switch (p.wait) {
            case Wait::None:
            case Wait::Frame: ready = true; break;
            case Wait::Seconds: ready = now + 1e-9 >= p.resumeAt; break;
            case Wait::Until: ready = !p.condition || p.condition(); break;
        }
        if (!ready) continue;
        auto handle = routines_[i].routine.handle();
        handle.resume();  // may start routines (appended past `count`)
        finished[i] = !armWait(routines_[i], now);
    }
    std::size_t idx = 0;
    std::erase_if(routines_, [&](const Running&) {
        const bool f = idx < count && finished[idx];
        ++idx;
        return f;
    });
}

void Scheduler::clear() {
    calls_.clear();
    routines_.clear();
}

}  // namespace kd
