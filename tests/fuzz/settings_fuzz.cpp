// Fuzz target: the settings.json a user or a packager puts beside the game. Read from a real file
// (the reader takes a path, as the game does); whatever the bytes, it is taken or refused with one
// line, and that line prints as one line of plain characters.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "game/services/ServiceSettings.h"

namespace {

// One file for the whole run, in a folder of its own that goes when the run ends.
struct Scratch {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kd-settings-fuzz-" + std::to_string(::getpid()));
    std::filesystem::path file = dir / "settings.json";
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
    const kd::ServiceSettings defaults;
    kd::ServiceSettings s;
    std::string why;
    if (kd::readServiceSettings(scratchFile(), s, why)) {
        if (!why.empty()) std::abort();
        std::string refused;
        if (s.catalogueUrl != defaults.catalogueUrl && !kd::catalogueAddress(s.catalogueUrl, refused))
            std::abort();  // a catalogue address let through is one the game can use
    } else {
        if (why.empty()) std::abort();
        if (s.catalogueUrl != defaults.catalogueUrl || s.adUnitId != defaults.adUnitId) std::abort();
        for (char c : kd::printable(why))
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    }
    return 0;
}
