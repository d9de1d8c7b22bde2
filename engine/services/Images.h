#pragma once
// Pictures downloaded from outside become textures. Only PNG and JPEG are taken, and their size is
// read from the header before anything is decoded, so a small file that claims a huge picture is
// refused without allocating it: at most kMaxImageSide on a side and kMaxImagePixels in all (a
// full-screen picture; 8 MiB decoded).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace kd {

inline constexpr int kMaxImageSide = 4096;
inline constexpr long long kMaxImagePixels = 2048LL * 1024LL;

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
    ImageFormat format = ImageFormat::Png;
    int width = 0;
    int height = 0;
};

// The format and size the bytes claim; nullopt when they are neither a PNG nor a JPEG header.
std::optional<ImageHeader> readImageHeader(std::string_view bytes);

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // nullptr and `why` (one line) when the bytes are not a picture we take.
    virtual TexturePtr decode(std::string_view bytes, std::string& why) = 0;

    // The bytes a decoded picture of this size takes.
    static std::size_t bytesOf(int width, int height) { return std::size_t(width) * std::size_t(height) * 4; }
};

// The checks every decoder makes first: a known format within kMaxImageSide on both sides and
// kMaxImagePixels in all.
std::optional<ImageHeader> checkImage(std::string_view bytes, std::string& why);

}  // namespace kd
