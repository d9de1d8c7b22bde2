#pragma once
// The recording side of a run, for the window and headless alike: with --record it writes the run
// down, with --replay it plays a recording back and watches that the game follows it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "engine/replay/HttpTimeline.h"
#include "engine/replay/Recorder.h"
#include "engine/replay/Replayer.h"

namespace kd {
class Engine;
}

namespace kd::app {

class RunRecording : public FrameHooks {
public:
    // Before the session opens: a replay reads its file and takes its options over `options`.
    // False after one line when the recording cannot be used.
    bool prepare(Options& options);
    // The recording being replayed, or nullptr.
    const Recording* replaying() const { return replayer_ ? &replayer_->recording() : nullptr; }

    // Once the session is open, before the first frame: a recorder writes its header.
    bool start(const Options& options, Engine& engine, const std::filesystem::path& dataRoot);

    void beforeFrame(Engine& engine) override;
    // False (after one line) once a replay parted from its recording, or a write of the recording
    // failed.
    bool afterFrame(Engine& engine) override;
    bool replayFinished(const Engine& engine) const { return replayer_ && replayer_->finished(engine); }

    // At the end of a recorded or replayed run: "end frame <n> digest <hex>", the same line for a
    // recording and each faithful replay of it; nothing for a plain run, nor (after one line) for a
    // recording that could not be written whole.
    std::optional<std::string> finish(Engine& engine);
    // A write of the recording failed (the run stopped, or its end could not be written): the run
    // exits with 1, whatever else it did.
    bool failed() const { return failed_; }

private:
    // Puts the web client's answers on the timeline of the recording (or takes them from it).
    void wrapHttp(Engine& engine);

    std::optional<std::string> file_;
    Recorder recorder_;
    HttpTimeline* http_ = nullptr;  // owned by the engine's services
    std::unique_ptr<Replayer> replayer_;
    bool failed_ = false;
};

}  // namespace kd::app
