#pragma once
// A recorded run: what it takes to play it again exactly. The run's seed, the options that shape
// it, the stored progress it started from, every input event with the frame it came before, and
// now and then a digest of the game's state to tell whether a replay still follows it.
//
// On disk it is text, one item a line, so a person can read and diff it:
//
//   kickduel-recording 1
//   build kickduel 0.4.0
//   seed 5
//   option scene Levelentry
//   store int Levelsnumber 3
//   store text Playername A%20B
//   frame 120 press 640 360
//   frame 120 release 640 360
//   frame 130 command next
//   frame 140 key K
//   answer 121 0
//   check 120 9f1c0e2a7b3d4c55
//   end 5400 0c1d2e3f40516273
//
// Names and texts are percent-encoded (a blank, a percent sign or a control character becomes %XX).
// Frames count from 0, the first frame the game runs; events of a frame are applied before it.
// A `command` is an interface command of a key or a controller (next, previous, up, down, left,
// right, submit, back). A `key` names a key or controller button the game asked for (choosing keys).
// `answer F I` says that the answer to the game's web request I (counted from 0 in the order they
// were made) reached the game at the start of frame F. `check F D` is the state digest after
// frame F; `end N D` closes the file: N frames, digest D.
// A file cut short (the game was killed, the disk filled) has no end line and replays as far as it
// goes. The recorder ends every line with a line break, so a last line without one was cut inside
// and is left out.
//
// Bounds: frames (of events, answers, checks and the end) below kMaxFrames, a day of play; web
// requests counted below kMaxRequests; positions finite and within kMaxPosition of the origin; the
// whole file at most kMaxFileBytes, which bounds every count and text.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"

namespace kd {

struct Recording {
    static constexpr int kFormatVersion = 1;
    // Reading stops past this size: a recording of hours of play is a few MiB.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
    static constexpr std::uint64_t kMaxFrames = 24ull * 60 * 60 * 60;
    static constexpr std::size_t kMaxRequests = 1u << 20;
    static constexpr float kMaxPosition = 1e6f;

    struct TimedEvent {
        std::uint64_t frame = 0;
        InputEvent event;
    };
    struct Check {
        std::uint64_t frame = 0;
        std::uint64_t digest = 0;
    };
    struct Answer {
        std::uint64_t frame = 0;
        std::size_t request = 0;
    };

    std::string build;
    std::uint32_t seed = 0;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<StoredValue> progress;
    std::vector<TimedEvent> events;  // by frame
    std::vector<Answer> answers;     // by frame
    std::vector<Check> checks;       // by frame
    std::optional<Check> end;        // frames played and the digest after the last one
    bool cutInALine = false;         // read: the last line had no line break and was left out

    std::optional<std::string> option(std::string_view name) const;
    // The frames a replay runs: the recorded count, or as far as the file goes.
    std::uint64_t framesToPlay() const;
};

// The lines of each part (the header and progress, then an event, a check, the end).
std::string recordingHeader(const Recording& r);
std::string recordingEventLine(const Recording::TimedEvent& e);
std::string recordingAnswerLine(const Recording::Answer& a);
std::string recordingCheckLine(const Recording::Check& c);
std::string recordingEndLine(const Recording::Check& c);
std::string writeRecording(const Recording& r);

// False with one line saying what is wrong (and on which line) when the text is not a recording
// this build can read.
bool readRecording(std::string_view text, Recording& out, std::string& why);
bool loadRecording(const std::filesystem::path& file, Recording& out, std::string& why);

std::string percentEscape(std::string_view text);
std::optional<std::string> percentUnescape(std::string_view text);

}  // namespace kd
