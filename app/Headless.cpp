#include "app/Headless.h"

#include <cstdio>

#include "app/GameSession.h"
#include "content/autoplay/Autoplay.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/log/Log.h"

namespace kd::app {

namespace {
constexpr float kFrameStep = 1.0f / 60.0f;
// A match that is not decided in this much game time is stuck: stop rather than spin forever.
constexpr float kMatchTimeLimit = 15.0f * 60.0f;
}  // namespace

int runHeadless(const Options& options) {
    if (!options.autoplay) {
        std::fprintf(stderr, "kickduel: --headless needs --autoplay (nobody would tap the kick meter)\n");
        return kUsageExit;
    }
    auto session = GameSession::open(options);
    if (!session) return 1;
    // The match lines are the output; the diagnostic lines stay in the log file.
    log::setStderrLevelErrorOnly(true);
    Engine& engine = session->engine();
    // Nobody looks: the crowd's poses need not be written.
    if (auto* animation = engine.subsystem<AnimationSystem>()) animation->setViewed(false);
    content::Autoplay bot(engine);
    const int matches = options.matches.value_or(1);
    for (int played = 0; played < matches;) {
        bot.startMatch();
        const float started = engine.clock().time();
        for (;;) {
            bot.beforeFrame();
            engine.step(kFrameStep);
            if (auto record = bot.afterFrame()) {
                std::printf("%s\n", record->line().c_str());
                std::fflush(stdout);
                ++played;
                break;
            }
            if (engine.clock().time() - started > kMatchTimeLimit) {
                std::fprintf(stderr, "kickduel: match %d was not decided within %.0f game seconds\n",
                             played + 1, static_cast<double>(kMatchTimeLimit));
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace kd::app
