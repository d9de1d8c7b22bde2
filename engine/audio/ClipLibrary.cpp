/*
 * Turns a clip name into a shared clip: the name is checked, a file is read and the outcome goes
 * into one map, which answers later calls for that name.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>

#include "engine/audio/OggFile.h"
#include "engine/audio/WavFile.h"
#include "engine/log/Log.h"

namespace kd {

AudioClipPtr ClipLibrary::get(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
    AudioClipPtr clip;
    if (!plain) {
        log::error("Sound clip name refused: " + name);
    } else {
        // The installed game and the page carry Ogg Vorbis; the source tree, the WAVs they are made from.
        std::string why;
        const auto ogg = folder_ / (name + ".ogg");
        // With an error code, exists returns false instead of throwing, so the WAV is tried.
        std::error_code ec;
        if (auto read = std::filesystem::exists(ogg, ec) ? readOgg(ogg, &why)
                                                         : readWav(folder_ / (name + ".wav"), &why)) {
            read->name = name;
            clip = std::make_shared<const AudioClip>(std::move(*read));
        } else {
            log::error("Sound clip " + name + " not loaded: " + why);
        }
    }
    // Null is stored too, so a bad name logs once and a file added later under it is not picked
    // up.
    clips_[name] = clip;
    return clip;
}

}  // namespace kd
