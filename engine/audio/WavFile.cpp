/*
 * Turns 16-bit PCM WAV bytes into mono clips and back. readWav loads a file and hands its bytes to
 * parseWav, which walks the chunks until it meets the sample data; writeWav saves the image that
 * encodeWav builds. The little-endian helpers work byte by byte, so the result does not depend on
 * the machine's byte order. A failed read gives nullopt and, where the caller passed a string, the
 * reason.
 */
#include "engine/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kd {

namespace {

std::uint32_t u32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t u16(const unsigned char* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

std::optional<AudioClip> fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<AudioClip> parseWav(const std::vector<unsigned char>& b, std::string* error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail(error, "not a RIFF/WAVE file");
    int channels = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    std::size_t pos = 12;
    // Stops when fewer than 8 bytes remain, too few for a chunk header; such a tail is ignored.
    while (pos + 8 <= b.size()) {
        const unsigned char* chunk = b.data() + pos;
        const std::size_t size = u32(chunk + 4);
        const std::size_t body = pos + 8;
        // The loop condition keeps body within b.size(), so this subtraction cannot wrap, while
        // body + size could where size_t is 32 bits.
        if (size > b.size() - body) return fail(error, "chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return fail(error, "format chunk too short");
            const std::uint16_t format = u16(b.data() + body);
            channels = u16(b.data() + body + 2);
            rate = u32(b.data() + body + 4);
            const std::uint16_t bits = u16(b.data() + body + 14);
            if (format != 1 || bits != 16) return fail(error, "only 16-bit PCM is supported");
            if (channels < 1 || channels > 2) return fail(error, "only mono and stereo are supported");
            if (rate < 8000 || rate > 192000) return fail(error, "unusable sample rate");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // channels stays 0 until a format chunk has been read, and the frame count below
            // divides by it.
            if (!haveFormat) return fail(error, "data before format");
            AudioClip clip;
            clip.sampleRate = static_cast<int>(rate);
            // Rounds down, so an incomplete last frame is dropped: 7 bytes of stereo give 7 / 4 =
            // 1 frame.
            const std::size_t frames = size / (2u * static_cast<std::size_t>(channels));
            clip.samples.resize(frames);
            const unsigned char* d = b.data() + body;
            for (std::size_t i = 0; i < frames; ++i) {
                int sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<std::int16_t>(u16(d + (i * channels + c) * 2));
                // Averaging in int avoids 16-bit overflow: 30000 and 20000 sum to 50000 and give
                // 25000.
                clip.samples[i] = static_cast<std::int16_t>(sum / channels);
            }
            return clip;
        }
        pos = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return fail(error, "no data chunk");
}

std::optional<AudioClip> readWav(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(error, "cannot open file");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = parseWav(bytes, error);
    // The parser sees only bytes, so the name is set here: hit.wav becomes "hit".
    if (clip) clip->name = path.stem().string();
    return clip;
}

std::vector<unsigned char> encodeWav(const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. Three samples give 42 in a 50-byte file.
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(clip.sampleRate));
    put32(out, static_cast<std::uint32_t>(clip.sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    for (std::int16_t s : clip.samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool writeWav(const std::filesystem::path& path, const AudioClip& clip) {
    const auto bytes = encodeWav(clip);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace kd
