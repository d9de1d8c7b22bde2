#pragma once
// Clips loaded by name from a folder of Ogg Vorbis or WAV files, each read once and then shared.
#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/AudioClip.h"

namespace kd {

class ClipLibrary {
public:
    explicit ClipLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // `name` is a file stem inside the folder ("hit_high_1" for hit_high_1.ogg, or hit_high_1.wav
    // when there is no Ogg); names that could leave the folder are refused. A missing or unreadable
    // file logs one error line and gives null.
    AudioClipPtr get(const std::string& name);

private:
    std::filesystem::path folder_;
    std::map<std::string, AudioClipPtr> clips_;
};

}  // namespace kd
