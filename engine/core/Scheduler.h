#pragma once
// Delayed calls of an operation by name, and the routines that wait across frames.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace kd {

class Component;
class SceneObject;

class Scheduler {
public:
    void schedule(Component& target, std::string_view operation, double dueTime);
    void cancel(const Component& target, std::string_view operation);
    bool pending(const Component& target, std::string_view operation) const;
    std::size_t pendingCount() const;

    // Runs every call due by `now` that was scheduled before this phase began, earliest first.
    void runDue(double now);

    // `starter` is the component whose code the routine runs, if any: the routine ends when that
    // component is freed, so it never resumes into a removed component.
    void startRoutine(SceneObject& owner, Routine routine, double now, const Component* starter = nullptr);
    // Routines of an object stop when it is deactivated or destroyed.
    void stopRoutinesOf(const SceneObject& owner);
    void resumeRoutines(double now);
    std::size_t routineCount() const { return routines_.size(); }

    void clear();

private:
    struct Call {
        Ref<Component> target;
        std::string operation;
        double due;
        std::uint64_t order;
    };
    struct Running {
        Ref<SceneObject> owner;
        Ref<const Component> starter;
        bool hasStarter = false;
        bool stopped = false;    // freed after the routine phase: it may be the one running now
        bool skipPhase = false;  // started by a delayed call of this frame: first resume next frame
        Routine routine;
    };
    // Advances one routine past its current wait if that wait is over; false once finished.
    static bool armWait(Running& r, double now);

    std::vector<Call> calls_;
    std::vector<Call> batch_;  // the calls due in the running phase, earliest first
    std::size_t batchNext_ = 0;
    std::vector<Running> routines_;
    std::uint64_t nextOrder_ = 0;
    bool runningDue_ = false;
    bool resuming_ = false;
};

}  // namespace kd
