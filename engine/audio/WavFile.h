#pragma once
// Reading and writing clips as RIFF/WAVE files of 16-bit PCM. Stereo files are mixed down to mono
// on reading. Files come from disk, so every size field is checked against what is really there.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace kd {

std::optional<AudioClip> readWav(const std::filesystem::path& path, std::string* error = nullptr);
std::optional<AudioClip> parseWav(const std::vector<unsigned char>& bytes, std::string* error = nullptr);

// The clip's samples as a mono 16-bit file image.
std::vector<unsigned char> encodeWav(const AudioClip& clip);
bool writeWav(const std::filesystem::path& path, const AudioClip& clip);

}  // namespace kd
