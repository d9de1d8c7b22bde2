#include "app/services/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace kd::app {

namespace {

// Frees the surface on every way out.
struct Surface {
    SDL_Surface* s = nullptr;
    ~Surface() {
        if (s) SDL_FreeSurface(s);
    }
};

}  // namespace

TexturePtr SdlImageDecoder::decode(std::string_view bytes, std::string& why) {
    const auto header = checkImage(bytes, why);
    if (!header) return nullptr;
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        why = "too many bytes";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        why = SDL_GetError();
        return nullptr;
    }
    // Only the decoder of the format the header named: the general loader guesses the format from the
    // bytes whatever type it is told, so a file that opens like a JPEG would be read as SVG, TIFF or
    // any other format it finds in them.
    Surface loaded{header->format == ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw)};
    SDL_RWclose(rw);
    if (!loaded.s) {
        why = std::string("cannot decode the picture: ") + IMG_GetError();
        return nullptr;
    }
    const int w = loaded.s->w, h = loaded.s->h;
    if (w != header->width || h != header->height || w <= 0 || h <= 0 || w > kMaxImageSide ||
        h > kMaxImageSide) {
        why = "the picture decoded to another size than its header says";
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    if (!keepPixels_) return t;

    // Straight into the texture's own pixels: no second whole copy of the picture on the way.
    t->rgba.resize(bytesOf(w, h));
    if (SDL_ConvertPixels(w, h, loaded.s->format->format, loaded.s->pixels, loaded.s->pitch,
                          SDL_PIXELFORMAT_RGBA32, t->rgba.data(), w * 4) != 0) {
        // A format the pixel converter does not take (a palette): through a converted surface.
        Surface rgba{SDL_ConvertSurfaceFormat(loaded.s, SDL_PIXELFORMAT_RGBA32, 0)};
        if (!rgba.s) {
            why = std::string("cannot convert the picture: ") + SDL_GetError();
            return nullptr;
        }
        SDL_LockSurface(rgba.s);
        for (int y = 0; y < h; ++y)
            std::memcpy(t->rgba.data() + std::size_t(y) * std::size_t(w) * 4,
                        static_cast<const std::uint8_t*>(rgba.s->pixels) +
                            std::size_t(y) * std::size_t(rgba.s->pitch),
                        std::size_t(w) * 4);
        SDL_UnlockSurface(rgba.s);
    }
    t->changed();
    return t;
}

}  // namespace kd::app
