/*
 * Writes a run to a text file around each engine step: pending input goes out before the step
 * under the current frame count, answers and the periodic digest after it, when the count has
 * moved on. Without an open file the two frame calls do nothing.
 */
#include "engine/replay/Recorder.h"

#include "engine/core/Engine.h"
#include "engine/core/StateDigest.h"

namespace kd {

bool Recorder::open(const std::filesystem::path& file, const Recording& header, std::string& why) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        why = "cannot write the recording " + file.string();
        return false;
    }
    file_ = file;
    out_ << recordingHeader(header);
    out_.flush();
    return true;
}

void Recorder::beforeFrame(Engine& engine) {
    if (!isOpen()) return;
    const std::uint64_t frame = engine.clock().frameCount();
    for (const InputEvent& e : engine.input().pendingEvents()) out_ << recordingEventLine({frame, e});
}

void Recorder::afterFrame(Engine& engine, const std::vector<Recording::Answer>& answers) {
    if (!isOpen()) return;
    for (const Recording::Answer& a : answers) out_ << recordingAnswerLine(a);
    const std::uint64_t played = engine.clock().frameCount();
    // At a count of 60, frames 0 to 59 have run, so the check is labelled 59.
    if (played % kCheckEvery != 0) return;
    out_ << recordingCheckLine({played - 1, stateDigest(engine)});
    out_.flush();
}

Recording::Check Recorder::close(Engine& engine) {
    // Unlike a check, the end holds the count itself. It is returned even with no file open.
    const Recording::Check end{engine.clock().frameCount(), stateDigest(engine)};
    if (isOpen()) {
        out_ << recordingEndLine(end);
        out_.close();
    }
    return end;
}

}  // namespace kd
