#pragma once
// The game's sounds, made by tools/sfx and kept in content/sounds/ (installed in the data root's sounds/) as
// WAV files; each is read once and shared by every source that plays it.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace kd::content {

// The clip "name" (file stem in the sound folder); null, with one error line, when it is missing.
AudioClipPtr soundClip(const std::string& name);
// Several clips in the order given.
std::vector<AudioClipPtr> soundClips(const std::vector<std::string>& names);

// Where the sounds are read from; content::install() sets it from the data root.
void setSoundFolder(std::filesystem::path folder);
std::filesystem::path soundFolder();

}  // namespace kd::content
