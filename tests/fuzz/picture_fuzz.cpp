// Fuzz target: a picture from the catalogue or a local file. Whatever the bytes, the decoder takes
// a PNG or JPEG within the size bounds, whole, or refuses it with one line; the header check runs
// before any decoding, so a small file that claims a huge picture costs nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <SDL.h>

#include "app/services/SdlImageDecoder.h"
#include "engine/log/Log.h"

// SDL keeps one error text per thread, made at its first error and kept for the process's life:
// made here, before any input, so it is not taken for a leak of the input that happened to be first.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_SetError("none yet");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (kd::log::setStderrQuiet(), true);  // millions of refusals
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kd::app::SdlImageDecoder decoder;
    std::string why;
    const kd::TexturePtr t = decoder.decode(bytes, why);
    if (!t) {
        if (why.empty()) std::abort();
        return 0;
    }
    const auto header = kd::checkImage(bytes, why);
    if (!header || header->width != t->width || header->height != t->height) std::abort();
    if (t->width > kd::kMaxImageSide || t->height > kd::kMaxImageSide ||
        static_cast<long long>(t->width) * t->height > kd::kMaxImagePixels)
        std::abort();
    if (t->rgba.size() != kd::ImageDecoder::bytesOf(t->width, t->height)) std::abort();
    return 0;
}
