// Fuzz target: a recording handed to --replay. Whatever the bytes, reading neither crashes nor
// hangs; what it takes stays within the recording's bounds, and writes back to a text that reads
// as the same recording.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/replay/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (kd::log::setStderrQuiet(), true);  // millions of refusals
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kd::Recording r;
    std::string why;
    if (!kd::readRecording(text, r, why)) {
        if (why.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (r.framesToPlay() > kd::Recording::kMaxFrames) std::abort();
    for (const auto& e : r.events)
        if (e.frame >= kd::Recording::kMaxFrames) std::abort();
    const std::string written = kd::writeRecording(r);
    kd::Recording again;
    if (!kd::readRecording(written, again, why)) std::abort();
    if (kd::writeRecording(again) != written) std::abort();
    if (again.framesToPlay() != r.framesToPlay()) std::abort();
    return 0;
}
