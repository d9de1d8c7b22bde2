#pragma once
// The game's sounds, made by tools/sfx and kept in content/sounds/ as WAV files; each is read once
// and shared by every source that plays it.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace kd::content {

// The clip "name" (file stem in the sound folder); null, with one error line, when it is missing.
AudioClipPtr soundClip(const std::string& name);
// Several clips in the order given.
std::vector<AudioClipPtr> soundClips(const std::vector<std::string>& names);

// Where the sounds are read from: the source tree's content/sounds unless set (an installed game
// points it at its data folder before the first clip is asked for).
void setSoundFolder(std::filesystem::path folder);
std::filesystem::path soundFolder();

}  // namespace kd::content
