/*
 * Reads the size a PNG or JPEG claims in its header and refuses an unsuitable picture before any
 * pixel is decoded. readImageHeader tries the PNG parser first and the JPEG one second; checkImage
 * holds the result against the limits and, for a PNG, walks its chunks as well. A refusal fills
 * `why` and returns nullopt, while success leaves `why` untouched. No state is kept between calls.
 */
#include "engine/services/Images.h"

#include <cstdint>

namespace kd {

namespace {

// The caller makes sure four bytes exist at `at`. Each goes through uint8_t first, because a plain
// char may be negative and its sign bits would then spill into the higher bytes.
std::uint32_t be32(std::string_view b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}
std::uint32_t be16(std::string_view b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 8) | std::uint32_t(std::uint8_t(b[at + 1]));
}

std::optional<ImageHeader> pngHeader(std::string_view b) {
    // Signature, then the IHDR chunk first: length 13, type, width, height.
    static constexpr std::string_view sig("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes reach to the end of the height (offsets 16 to 23), so the two reads below stay in
    // bounds.
    if (b.size() < 24 || b.substr(0, 8) != sig || b.substr(12, 4) != "IHDR") return std::nullopt;
    const std::uint32_t w = be32(b, 16), h = be32(b, 20);
    // A side that does not fit an int becomes -1, which checkImage refuses as not positive.
    if (w > 0x7fffffffu || h > 0x7fffffffu) return ImageHeader{ImageFormat::Png, -1, -1};
    return ImageHeader{ImageFormat::Png, int(w), int(h)};
}

// Every chunk's data lies within the bytes. A chunk that claims more (up to 2 GiB) than the file
// holds costs the decoder seconds of reading nothing, and a real picture never has one.
bool pngChunksFit(std::string_view b) {
    std::size_t at = 8;
    while (at + 8 <= b.size()) {
        const std::uint64_t len = be32(b, at);
        if (at + 8 + len > b.size()) return false;
        if (b.substr(at + 4, 4) == "IEND") return true;
        // The 12 are the length, type and checksum fields: from IHDR at 8 with 13 bytes of data,
        // the next chunk starts at 33.
        at += 12 + len;
    }
    return true;
}

std::optional<ImageHeader> jpegHeader(std::string_view b) {
    if (b.size() < 4 || std::uint8_t(b[0]) != 0xFF || std::uint8_t(b[1]) != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (std::uint8_t(b[at]) != 0xFF) return std::nullopt;
        while (at < b.size() && std::uint8_t(b[at]) == 0xFF) ++at;  // fill bytes
        if (at >= b.size()) return std::nullopt;
        const std::uint8_t marker = std::uint8_t(b[at++]);
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
        if (at + 2 > b.size()) return std::nullopt;
        const std::uint32_t len = be16(b, at);
        if (len < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (len < 7 || at + 7 > b.size()) return std::nullopt;
            // After the length (2 bytes) and the precision (1 byte) the height comes before the
            // width.
            return ImageHeader{ImageFormat::Jpeg, int(be16(b, at + 5)), int(be16(b, at + 3))};
        }
        // The length counts its own two bytes and `at` stands on them, so this lands on the next
        // marker.
        at += len;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> readImageHeader(std::string_view bytes) {
    if (auto h = pngHeader(bytes)) return h;
    return jpegHeader(bytes);
}

std::optional<ImageHeader> checkImage(std::string_view bytes, std::string& why) {
    const auto h = readImageHeader(bytes);
    if (!h) {
        why = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    if (h->width <= 0 || h->height <= 0 || h->width > kMaxImageSide || h->height > kMaxImageSide) {
        why = "a picture of " + std::to_string(h->width) + " x " + std::to_string(h->height) +
              " pixels; at most " + std::to_string(kMaxImageSide) + " on a side is taken";
        return std::nullopt;
    }
    if (h->format == ImageFormat::Png && !pngChunksFit(bytes)) {
        why = "a PNG chunk claims more bytes than the file holds";
        return std::nullopt;
    }
    // The product is taken in 64 bits. 4096 x 512 is exactly the limit and passes; 4096 x 513 is
    // refused.
    if (static_cast<long long>(h->width) * h->height > kMaxImagePixels) {
        why = "a picture of " + std::to_string(h->width) + " x " + std::to_string(h->height) +
              " pixels; at most " + std::to_string(kMaxImagePixels) + " pixels are taken";
        return std::nullopt;
    }
    return h;
}

}  // namespace kd
