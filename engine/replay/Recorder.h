#pragma once
// Writes a run down while it goes: the header when it opens, each frame's input events before that
// frame, a state check every second of frames, and the end line when it closes. Lines go to the
// file at every check, so a run that is killed leaves a recording that replays as far as it got.
// Every write is checked: the first that fails (a full disk, a file size limit) closes the file
// and is kept as the reason, and nothing after it claims the recording was made.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/replay/Recording.h"

namespace kd {

class Engine;

class Recorder {
public:
    static constexpr std::uint64_t kCheckEvery = 60;

    Recorder() = default;
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // False (with the reason) when the file cannot be written; a FIFO or a device is refused, and
    // opening never waits.
    bool open(const std::filesystem::path& file, const Recording& header, std::string& why);
    bool isOpen() const { return fd_ >= 0; }

    // Just before engine.step(): the events the app and the bot wrote for this frame.
    void beforeFrame(Engine& engine);
    // Just after engine.step(), with the web answers that frame was handed. False once a write
    // failed (failure() says why).
    bool afterFrame(Engine& engine, const std::vector<Recording::Answer>& answers = {});
    // The end line: the frames played and the digest after the last. Closes the file; nullopt when
    // the recording could not be written whole (failure() says why).
    std::optional<Recording::Check> close(Engine& engine);

    // "cannot write the recording <file>: <reason>", once a write failed.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    bool flush();
    void shut();

    int fd_ = -1;
    std::string pending_;  // lines not yet written
    std::filesystem::path file_;
    std::optional<std::string> failure_;
};

}  // namespace kd
