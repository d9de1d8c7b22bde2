#pragma once
// Routines that wait across frames, written as C++ coroutines:
//
//   kd::Routine Playersoundmanager::PlayerHurtsound(Basescript* who) {
//       co_await kd::Pause{0.25f};   // scaled game time
//       ...
//   }
//
// Started with Component::startRoutine; they run at once up to their first wait, then resume in
// the routine phase of later frames on the main thread. A routine is dropped, never resumed, when
// the object that runs it is deactivated or destroyed.
#include <exception>
#include <functional>
#include <utility>
#include "engine/core/CoroutineSupport.h"

namespace kd {

struct Pause {
    float seconds;
};
struct PauseUntil {
    std::function<bool()> condition;
};
struct NextFrame {};

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds, Until };
        Wait wait = Wait::None;
        float seconds = 0.0f;
        double resumeAt = -1.0;  // set by the runner from `seconds`
        std::function<bool()> condition;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        auto await_transform(Pause w) {
            wait = Wait::Seconds;
            seconds = w.seconds;
            resumeAt = -1.0;
            return std::suspend_always{};
        }
        auto await_transform(PauseUntil w) {
            wait = Wait::Until;
            condition = std::move(w.condition);
            return std::suspend_always{};
        }
        auto await_transform(NextFrame) {
            wait = Wait::Frame;
            return std::suspend_always{};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

}  // namespace kd
