/*
 * Picks the value storage that static EngineValue reads and writes reach: the current engine's, or
 * a detached holder's when none is alive.
 */
#include "engine/core/EngineValue.h"

#include <algorithm>
#include <atomic>

namespace kd {

namespace {
struct Running {
    std::vector<EngineValues*> alive;  // in the order they were made
    EngineValues* current = nullptr;
};
Running& registry() {
    static Running r;
    return r;
}
// Values read with no engine alive (before the first, after the last).
EngineValues& noEngine() {
    static EngineValues& holder = []() -> EngineValues& {
        static EngineValues values(EngineValues::Detached{});
        return values;
    }();
    return holder;
}
}  // namespace

EngineValues::EngineValues() {
    registry().alive.push_back(this);
    registry().current = this;
}

// Skips the registry, so building the holder never makes it current.
EngineValues::EngineValues(Detached) {}

EngineValues::~EngineValues() {
    Running& r = registry();
    std::erase(r.alive, this);
    // With A, B, C alive and B current, freeing B picks C; freeing A leaves B current.
    if (r.current == this) r.current = r.alive.empty() ? nullptr : r.alive.back();
}

EngineValues& EngineValues::running() {
    EngineValues* current = registry().current;
    return current ? *current : noEngine();
}

void EngineValues::makeRunning() {
    kd::registry().current = this;
}

// Each id indexes slots_ in every engine's storage, so none is handed out twice.
std::size_t EngineValues::nextId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

}  // namespace kd
