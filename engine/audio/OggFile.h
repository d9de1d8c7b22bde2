#pragma once
// Reading clips from Ogg Vorbis files: the installed game and the page carry their sounds in this
// form (a tenth of the WAVs' size). Stereo is mixed down to mono, as WAVs are.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace kd {

std::optional<AudioClip> readOgg(const std::filesystem::path& path, std::string* error = nullptr);
std::optional<AudioClip> parseOgg(const std::vector<unsigned char>& bytes, std::string* error = nullptr);

}  // namespace kd
