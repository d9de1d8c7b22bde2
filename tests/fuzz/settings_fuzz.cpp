// Fuzz target: the settings.json a user or a packager puts beside the game. Read from a real file
// (the reader takes a path, as the game does); whatever the bytes, it is taken or refused with one
// line, and that line prints as one line of plain characters.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "fuzz_scratch.h"
#include "game/services/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (kd::log::setStderrQuiet(), true);  // millions of refusals
    (void)quiet;
    static const kdfuzz::ScratchFile scratch("settings", "settings.json");
    const std::filesystem::path& file = scratch.holding(data, size);
    const kd::ServiceSettings defaults;
    kd::ServiceSettings s;
    std::string why;
    if (kd::readServiceSettings(file, s, why)) {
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
