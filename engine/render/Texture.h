#pragma once
// A picture in memory (catalogue images, generated icons): RGBA, 8 bits per channel, rows top to
// bottom. The app uploads it once and again whenever `version` changes.
//
// A generated picture may leave its pixels to a painter, run the first time they are needed: a
// run without a window never paints the portraits of twenty characters, and a window only those it
// shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kd {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    std::uint64_t version = 0;
    std::function<void(Texture&)> painter;  // fills `rgba` on first need, once

    bool valid() const { return width > 0 && height > 0 && rgba.size() == std::size_t(width) * height * 4; }
    void changed() { ++version; }
    // Runs the painter, if one is still waiting.
    void paintIfNeeded() {
        if (!painter) return;
        const auto paint = std::move(painter);
        painter = nullptr;
        paint(*this);
    }
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace kd
