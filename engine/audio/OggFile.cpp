/*
 * Turns an Ogg Vorbis file into a mono 16-bit clip. readOgg loads the bytes and hands them to
 * parseOgg, which checks them, decodes them in one call and averages the channels. Either reports
 * failure as an empty result, with the reason in the error string if one was given.
 */
#include "engine/audio/OggFile.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/audio/VorbisDecoder.h"

namespace kd {

namespace {

std::optional<AudioClip> fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

// Longer than any clip the game plays; a file that claims more is not one of ours.
constexpr std::size_t kMaxBytes = 32u << 20;

}  // namespace

std::optional<AudioClip> parseOgg(const std::vector<unsigned char>& b, std::string* error) {
    if (b.size() < 4 || b[0] != 'O' || b[1] != 'g' || b[2] != 'g' || b[3] != 'S')
        return fail(error, "not an Ogg file");
    // The limit also keeps the size within int for the cast below.
    if (b.size() > kMaxBytes) return fail(error, "file too large");
    int channels = 0;
    int rate = 0;
    short* raw = nullptr;
    const int frames = vorbis::decodeAll(b.data(), static_cast<int>(b.size()), &channels, &rate, &raw);
    // Owned before the checks, so every early return frees the buffer.
    const std::unique_ptr<short, decltype(&std::free)> owned(raw, &std::free);
    if (frames < 0 || !raw) return fail(error, "not a readable Vorbis stream");
    if (channels < 1 || channels > 2) return fail(error, "only mono and stereo are supported");
    if (rate < 8000 || rate > 192000) return fail(error, "unusable sample rate");
    AudioClip clip;
    clip.sampleRate = rate;
    clip.samples.resize(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        // Summed as int because two samples can exceed a short: 30000 and 20001 give 50001, and
        // the division truncates that to 25000.
        int sum = 0;
        for (int c = 0; c < channels; ++c) sum += raw[i * static_cast<std::size_t>(channels) + c];
        clip.samples[i] = static_cast<std::int16_t>(sum / channels);
    }
    return clip;
}

std::optional<AudioClip> readOgg(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(error, "cannot open file");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = parseOgg(bytes, error);
    if (clip) clip->name = path.stem().string();
    return clip;
}

}  // namespace kd
