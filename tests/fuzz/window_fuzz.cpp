// Fuzz target: window.json in the data directory. Whatever the bytes, the placement read is inside
// the bounds the window takes, or it is the default with one line saying why.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/WindowPlacement.h"
#include "engine/log/Log.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (kd::log::setStderrQuiet(), true);  // millions of refusals
    (void)quiet;
    static const kdfuzz::ScratchFile scratch("window", kd::app::kWindowPlacementFile);
    const std::filesystem::path& file = scratch.holding(data, size);
    kd::app::WindowPlacement p;
    std::string why;
    if (!kd::app::readWindowPlacement(file, p, why)) {
        if (why.empty() || !(p == kd::app::WindowPlacement{})) std::abort();
        return 0;
    }
    if (p.width < kd::app::kMinWindowSide || p.width > kd::app::kMaxWindowSide ||
        p.height < kd::app::kMinWindowSide || p.height > kd::app::kMaxWindowSide)
        std::abort();
    if (p.x.has_value() != p.y.has_value()) std::abort();
    return 0;
}
