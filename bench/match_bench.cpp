// The fight's cost without drawing: one frame of the arena with its two fighters (logic, physics
// and animation), and a whole headless match against the clock.
#include <benchmark/benchmark.h>

#include <chrono>

#include "content/Install.h"
#include "drivers/autoplay/Autoplay.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/match/Gamemanager.h"
#include "game/progression/Database.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Game {
    Game() {
        kd::log::setStderrLevelErrorOnly(true);
        engine.random().seed(11);
        kd::content::install(engine);
    }
    kd::Engine engine;
};

// Budget: 0.2 ms median. The frames measured are those of a match in progress (the fighters
// kicking, walking, reacting), cycling through a whole match and restarting it.
void BM_ArenaFrame(benchmark::State& state) {
    Game g;
    kd::drivers::Autoplay bot(g.engine);
    // Straight into the first arena: the frames measured are fight frames, not menus.
    bot.startGame("Theme1");
    for (int i = 0; i < 240; ++i) g.engine.step(kDt);  // past the opening
    for (auto _ : state) {
        bot.beforeFrame();
        g.engine.step(kDt);
        if (bot.afterFrame()) {
            state.PauseTiming();
            bot.startGame("Theme1");
            for (int i = 0; i < 240; ++i) g.engine.step(kDt);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Budget: at least 200 times faster than real time. Match after match as kickduel --headless plays
// them: the first through the start scene and the menu, the next ones through the result screens.
void BM_HeadlessMatch(benchmark::State& state) {
    Game g;
    // As kickduel --headless runs it: nobody looks at the crowd.
    g.engine.subsystem<kd::AnimationSystem>()->setViewed(false);
    kd::drivers::Autoplay bot(g.engine);
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        bot.startMatch();
        const float start = g.engine.clock().time();
        for (;;) {
            bot.beforeFrame();
            g.engine.step(kDt);
            if (bot.afterFrame()) break;
        }
        gameSeconds += g.engine.clock().time() - start;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["times_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_HeadlessMatch)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
