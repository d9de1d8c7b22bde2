// Fuzz target: window.json in the data directory. Whatever the bytes, the placement read is inside
// the bounds the window takes, or it is the default with one line saying why.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "app/WindowPlacement.h"
#include "engine/log/Log.h"

namespace {

// One file for the whole run, in a folder of its own that goes when the run ends.
struct Scratch {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kd-window-fuzz-" + std::to_string(::getpid()));
    std::filesystem::path file = dir / kd::app::kWindowPlacementFile;
    Scratch() { std::filesystem::create_directories(dir); }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const std::filesystem::path& scratchFile() {
    static const Scratch scratch;
    return scratch.file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (kd::log::setStderrQuiet(), true);  // millions of refusals
    (void)quiet;
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    kd::app::WindowPlacement p;
    std::string why;
    if (!kd::app::readWindowPlacement(scratchFile(), p, why)) {
        if (why.empty() || !(p == kd::app::WindowPlacement{})) std::abort();
        return 0;
    }
    if (p.width < kd::app::kMinWindowSide || p.width > kd::app::kMaxWindowSide ||
        p.height < kd::app::kMinWindowSide || p.height > kd::app::kMaxWindowSide)
        std::abort();
    if (p.x.has_value() != p.y.has_value()) std::abort();
    return 0;
}
