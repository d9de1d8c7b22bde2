#include "app/services/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace kd::app {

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
    // The type the header named, not a guess from the bytes.
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, header->format == ImageFormat::Png ? "PNG" : "JPG");
    if (!loaded) {
        why = std::string("cannot decode the picture: ") + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        why = std::string("cannot convert the picture: ") + SDL_GetError();
        return nullptr;
    }
    TexturePtr t;
    if (rgba->w != header->width || rgba->h != header->height || rgba->w <= 0 || rgba->h <= 0 ||
        rgba->w > kMaxImageSide || rgba->h > kMaxImageSide) {
        why = "the picture decoded to another size than its header says";
    } else {
        t = std::make_shared<Texture>();
        t->width = rgba->w;
        t->height = rgba->h;
        t->rgba.resize(std::size_t(rgba->w) * std::size_t(rgba->h) * 4);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(
                t->rgba.data() + std::size_t(y) * std::size_t(rgba->w) * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch),
                std::size_t(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
        t->changed();
    }
    SDL_FreeSurface(rgba);
    return t;
}

}  // namespace kd::app
