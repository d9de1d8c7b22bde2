#pragma once
// A broken invariant of the engine (a step begun inside a step, an absent reference used, a scene
// switched in the middle of a step) is a fault in the code that called it, not a state to play on:
// one error line names it and where, and the program stops. On in every build, tests included.
namespace kd {

// `where` is the function that found it (no paths: the program names no folder of the build).
[[noreturn]] void invariantBroken(const char* what, const char* where);

}  // namespace kd

#define KD_INVARIANT(condition, what) \
    ((condition) ? static_cast<void>(0) : ::kd::invariantBroken(what, __func__))
