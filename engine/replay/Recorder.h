#pragma once
// Writes a run down while it goes: the header when it opens, each frame's input events before that
// frame, a state check every second of frames, and the end line when it closes. Lines are flushed
// every check, so a run that is killed leaves a recording that replays as far as it got.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/replay/Recording.h"

namespace kd {

class Engine;

class Recorder {
public:
    static constexpr std::uint64_t kCheckEvery = 60;

    // False (with the reason) when the file cannot be written.
    bool open(const std::filesystem::path& file, const Recording& header, std::string& why);
    bool isOpen() const { return out_.is_open(); }

    // Just before engine.step(): the events the app and the bot wrote for this frame.
    void beforeFrame(Engine& engine);
    // Just after engine.step(), with the web answers that frame was handed.
    void afterFrame(Engine& engine, const std::vector<Recording::Answer>& answers = {});
    // The end line: the frames played and the digest after the last. Closes the file.
    Recording::Check close(Engine& engine);

private:
    std::ofstream out_;
    std::filesystem::path file_;
};

}  // namespace kd
