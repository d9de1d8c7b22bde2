// One engine frame with 200 scripted components: each moves its object a little in update, checks
// a neighbour through a weak reference in onAfterFrame, and some keep a delayed call in flight.
// Budget: 50 us a frame (Release).
#include <benchmark/benchmark.h>

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace {

struct Script : kd::ComponentOf<Script> {
    glm::vec3 velocity{0.0f};
    kd::Ref<Script> neighbour;
    float closest = 0.0f;
    int ticks = 0;
    int frames = 0;
    float tickEvery = 0.0f;  // 0: no delayed call

    bool receive(std::string_view op) override {
        if (op != "Tick") return false;
        ++ticks;
        callLater("Tick", tickEvery);
        return true;
    }

protected:
    void onFirstFrame() override {
        if (tickEvery > 0.0f) callLater("Tick", tickEvery);
    }
    void onFrame() override {
        kd::Transform& t = object().transform();
        t.setPositionInParent(t.positionInParent() + velocity * engine().clock().frameSeconds());
        if (glm::length(t.positionInParent()) > 10.0f) velocity = -velocity;
        ++frames;
    }
    void onAfterFrame() override {
        if (neighbour)
            closest =
                glm::distance(object().transform().position(), neighbour->object().transform().position());
    }
};

struct Pulse : kd::ComponentOf<Pulse> {
    int beats = 0;
    kd::Routine beat() {
        for (;;) {
            co_await kd::Pause{0.25f};
            ++beats;
        }
    }

protected:
    void onFirstFrame() override { startRoutine(beat()); }
};

// 20 groups of 10 objects, each object with one script; `ticking` of them keep a delayed call.
void buildScene(kd::Engine& engine, int ticking) {
    std::vector<Script*> scripts;
    for (int g = 0; g < 20; ++g) {
        kd::SceneObject& group = engine.createObject("group");
        group.transform().setPositionInParent({static_cast<float>(g), 0.0f, 0.0f});
        if (g % 5 == 0) group.attach<Pulse>();
        for (int i = 0; i < 10; ++i) {
            kd::SceneObject& o = engine.createObject("unit", &group);
            auto& s = o.attach<Script>();
            s.velocity = {0.1f * static_cast<float>(i + 1), 0.0f, 0.05f * static_cast<float>(g + 1)};
            scripts.push_back(&s);
        }
    }
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        scripts[i]->neighbour = scripts[(i + 7) % scripts.size()];
        if (static_cast<int>(i) < ticking) scripts[i]->tickEvery = 0.1f + 0.01f * static_cast<float>(i % 10);
    }
}

void runFrames(benchmark::State& state) {
    kd::Engine engine;
    buildScene(engine, static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) engine.step(1.0f / 60.0f);  // warm up: started, calls in flight
    for (auto _ : state) {
        engine.step(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.counters["delayedInFlight"] = static_cast<double>(engine.scheduler().pendingCount());
    state.counters["routines"] = static_cast<double>(engine.scheduler().routineCount());
}

}  // namespace

// 200 scripts; 20 of them (a few) or all of them with a delayed call in flight.
BENCHMARK(runFrames)->Name("EngineFrame200Scripts")->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
