/*
 * Gathers a run's lines in one buffer and writes them out in batches. The frame calls bracket each
 * engine step: both read the clock's frame count, which before the step is the number of the
 * coming frame and after it one more than the frame just run. Once the descriptor is gone, through
 * a failure or a close, they add nothing.
 */
#include "engine/replay/Recorder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/StateDigest.h"
#include "engine/files/RegularFile.h"

namespace kd {

namespace {

// Lines are also written when this much waits, so a long stretch of input between checks stays small.
constexpr std::size_t kPendingLimit = 64 * 1024;

}  // namespace

// Lines still waiting are dropped here, and no end line is written; only close() finishes a
// recording.
Recorder::~Recorder() {
    shut();
}

bool Recorder::open(const std::filesystem::path& file, const Recording& header, std::string& why) {
    shut();
    failure_.reset();
    std::string refused;
    fd_ = createRegularFile(file, refused);
    if (fd_ < 0) {
        why = "cannot write the recording: " + refused;
        return false;
    }
    file_ = file;
    pending_ = recordingHeader(header);
    if (!flush()) {
        why = *failure_;
        return false;
    }
    return true;
}

// A write may take only part of the buffer, so the loop goes on from `at`; an interrupted call is
// simply repeated.
bool Recorder::flush() {
    std::size_t at = 0;
    while (at < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + at, pending_.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The reason is built before shut(), whose close call could change errno.
            failure_ = "cannot write the recording " + file_.string() + ": " +
                       (n < 0 ? std::strerror(errno) : "nothing more could be written");
            shut();
            return false;
        }
        at += static_cast<std::size_t>(n);
    }
    pending_.clear();
    return true;
}

void Recorder::shut() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    pending_.clear();
}

void Recorder::beforeFrame(Engine& engine) {
    if (!isOpen()) return;
    const std::uint64_t frame = engine.clock().frameCount();
    for (const InputEvent& e : engine.input().pendingEvents()) pending_ += recordingEventLine({frame, e});
}

bool Recorder::afterFrame(Engine& engine, const std::vector<Recording::Answer>& answers) {
    if (!isOpen()) return !failure_;
    for (const Recording::Answer& a : answers) pending_ += recordingAnswerLine(a);
    const std::uint64_t played = engine.clock().frameCount();
    // With 60 frames played the check is for frame 59, the last one run.
    if (played % kCheckEvery == 0) pending_ += recordingCheckLine({played - 1, stateDigest(engine)});
    if (played % kCheckEvery == 0 || pending_.size() >= kPendingLimit) return flush();
    return true;
}

std::optional<Recording::Check> Recorder::close(Engine& engine) {
    const Recording::Check end{engine.clock().frameCount(), stateDigest(engine)};
    if (!isOpen()) return failure_ ? std::nullopt : std::optional(end);
    pending_ += recordingEndLine(end);
    if (!flush()) return std::nullopt;
    // A file system that reports its errors late (over the network, say) reports them here.
    const int fd = fd_;
    // Cleared first, so that shut() cannot close the same descriptor number a second time.
    fd_ = -1;
    if (::close(fd) != 0) {
        failure_ = "cannot write the recording " + file_.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return end;
}

}  // namespace kd
