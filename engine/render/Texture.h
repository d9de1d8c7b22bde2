#pragma once
// A picture in memory (catalogue images, generated icons): RGBA, 8 bits per channel, rows top to
// bottom. The app uploads it once and again whenever `version` changes.
#include <cstdint>
#include <memory>
#include <vector>

namespace kd {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    std::uint64_t version = 0;

    bool valid() const { return width > 0 && height > 0 && rgba.size() == std::size_t(width) * height * 4; }
    void changed() { ++version; }
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace kd
