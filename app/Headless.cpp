#include "app/Headless.h"

#include <cstdio>
#include <optional>

#include "app/DataDirectoryClaim.h"
#include "app/FrameLoop.h"
#include "app/GameSession.h"
#include "app/Recordings.h"
#include "app/RunRecording.h"
#include "content/Install.h"
#include "drivers/autoplay/Autoplay.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/log/Log.h"

namespace kd::app {

namespace {
constexpr float kFrameStep = 1.0f / 60.0f;
// A match that is not decided in this much game time is stuck: stop rather than spin forever.
constexpr float kMatchTimeLimit = 15.0f * 60.0f;

void printLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}
}  // namespace

int runHeadless(const Options& given) {
    if (!given.autoplay && !given.replay) {
        std::fprintf(stderr, "kickduel: --headless needs --autoplay (nobody would tap the kick meter)\n");
        return kUsageExit;
    }
    RunRecording run;
    Options options = given;
    if (!run.prepare(options)) return kUsageExit;
    // Held until the run ends, the session's last write included.
    std::optional<DataDirectoryLock> lock;
    if (const int refused = claimForGame(options, lock)) return refused;
    auto session = GameSession::open(options, /*audioDevice=*/{}, run.replaying());
    if (!session) return 1;
    // The match lines are the output; the diagnostic lines stay in the log file.
    log::setStderrLevelErrorOnly(true);
    Engine& engine = session->engine();
    // Nobody looks: the crowd's poses need not be written. A replay of a window's run writes them as
    // the window did, since the state it compares holds them.
    const bool windowRecording = run.replaying() && run.replaying()->option("mode") == "window";
    if (auto* animation = engine.subsystem<AnimationSystem>(); animation && !windowRecording)
        animation->setViewed(false);
    if (!run.start(options, engine, session->dataRoot())) return 1;

    drivers::Autoplay bot(engine);
    bot.setWeakKicks(options.weakKicks);
    if (options.scene) {
        if (engine.scenes().indexOf(*options.scene) < 0) {
            log::say("there is no scene named '" + *options.scene + "'");
            return kUsageExit;
        }
        bot.startGame(*options.scene);
    } else {
        bot.startMatch();
    }

    // A replay plays as many frames as were recorded; a run of the bot, as many matches as asked.
    const int matches = options.matches.value_or(1);
    int played = 0;
    long frames = 0;
    float matchStarted = engine.clock().time();
    FrameLoop loop(engine, bot, options.autoplay, &run);
    while (run.replaying() ? !run.replayFinished(engine) : played < matches) {
        const FrameOutcome frame = loop.step(kFrameStep);
        ++frames;
        if (frame.parted) return run.failed() ? 1 : kReplayPartedExit;
        if (frame.match) {
            printLine(frame.match->line());
            ++played;
            matchStarted = engine.clock().time();
        }
        if (!run.replaying() && engine.clock().time() - matchStarted > kMatchTimeLimit) {
            std::fprintf(stderr, "kickduel: match %d was not decided within %.0f game seconds\n", played + 1,
                         static_cast<double>(kMatchTimeLimit));
            return 1;
        }
    }
    const auto end = run.finish(engine);
    if (run.failed()) return 1;
    if (end) printLine(*end);
    if (options.frameReport)
        printLine("frame-report frames " + std::to_string(frames) + " game-seconds " +
                  std::to_string(double(frames) * double(kFrameStep)));
    return 0;
}

}  // namespace kd::app
