/*
 * Carries one run through recording, replaying or neither. prepare() comes first, since a replay
 * rewrites the options the run starts from; start() then opens the recording or hands the input to
 * the replay, beforeFrame() and afterFrame() enclose each frame, and finish() sums up the end
 * state. Whether `replayer_` exists picks the branch throughout, so a replay wins when both are
 * asked for, and `file_` stays empty when neither is.
 */
#include "app/RunRecording.h"
#include "game/services/ServiceSettings.h"

#include <cinttypes>
#include <cstdio>

#include "app/Recordings.h"
#include "app/services/InstallServices.h"
#include "engine/core/Engine.h"
#include "engine/core/StateDigest.h"
#include "engine/log/Log.h"
#include "engine/services/OutsideServices.h"

namespace kd::app {

using log::say;

bool RunRecording::prepare(Options& options) {
    if (!options.replay) return true;
    file_ = options.replay->string();
    Recording r;
    std::string why;
    if (!loadRecording(*options.replay, r, why) || !replayOptions(r, options, why)) {
        say("cannot replay " + *file_ + ": " + why);
        return false;
    }
    if (r.cutInALine)
        log::info("The recording " + *file_ + " was cut inside its last line; it replays up to that line.");
    replayer_ = std::make_unique<Replayer>(std::move(r));
    return true;
}

// Puts a timeline between the game and its HTTP service: it takes over the old service and is
// installed in its place. A replay also gives it the recorded answers.
void RunRecording::wrapHttp(Engine& engine) {
    OutsideServices* services = OutsideServices::find(engine);
    if (!services) return;
    std::unique_ptr<HttpTimeline> timeline =
        replayer_ ? std::make_unique<HttpTimeline>(std::move(services->http), engine.clock(),
                                                   replayer_->recording().answers)
                  : std::make_unique<HttpTimeline>(std::move(services->http), engine.clock());
    // `http_` does not own the timeline; it is valid only while the services keep it.
    http_ = timeline.get();
    services->http = std::move(timeline);
}

bool RunRecording::start(const Options& options, Engine& engine, const std::filesystem::path& dataRoot) {
    if (replayer_) {
        if (replayer_->recording().build != buildName())
            log::info("Replaying " + *file_ + ", recorded by " + replayer_->recording().build);
        wrapHttp(engine);
        engine.input().setScripted(true);  // from the first frame on, only the recording moves the input
        return true;
    }
    if (!options.record) return true;
    file_ = options.record->string();
    // The header captures settings and stored progress as they are now, so services and progress
    // must be in place before start().
    const Recording header =
        recordingOf(options, engine, currentServiceSettings(engine), bundledCatalogue(dataRoot));
    std::string why;
    if (!recorder_.open(*options.record, header, why)) {
        say(why);
        return false;
    }
    wrapHttp(engine);
    return true;
}

void RunRecording::beforeFrame(Engine& engine) {
    if (replayer_)
        replayer_->beforeFrame(engine);
    else
        recorder_.beforeFrame(engine);
}

// False ends the run, with the reason already logged. Only a failed recording sets `failed_`; a
// replay that stops still gets its closing line from finish().
bool RunRecording::afterFrame(Engine& engine) {
    if (!replayer_) {
        if (recorder_.afterFrame(engine, http_ ? http_->takeNoted() : std::vector<Recording::Answer>{}))
            return true;
        say(*recorder_.failure() + "; the run stops");
        failed_ = true;
        return false;
    }
    std::string why;
    if (replayer_->afterFrame(engine, why)) return true;
    say(*file_ + ": " + why);
    return false;
}

std::optional<std::string> RunRecording::finish(Engine& engine) {
    if (!file_) return std::nullopt;
    std::optional<Recording::Check> end;
    if (replayer_) {
        end = Recording::Check{engine.clock().frameCount(), stateDigest(engine)};
    } else if (!(end = recorder_.close(engine))) {
        // Said once: a run stopped by a failed write said it already.
        if (!failed_) say(*recorder_.failure());
        failed_ = true;
        return std::nullopt;
    }
    // The digest is padded to 16 hex digits: frame 600 with digest 0xab gives "end frame 600
    // digest 00000000000000ab". The longest line, 54 characters, fits the buffer.
    char line[96];
    std::snprintf(line, sizeof line, "end frame %" PRIu64 " digest %016" PRIx64, end->frame, end->digest);
    return std::string(line);
}

}  // namespace kd::app
