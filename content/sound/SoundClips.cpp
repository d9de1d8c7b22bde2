#include "content/sound/SoundClips.h"

#include <memory>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/EngineValue.h"

namespace kd::content {

namespace {

// Each engine reads its own folder's clips (two engines in one test may use two folders).
struct Folder {
    std::filesystem::path path;  // set by content::install()
    std::shared_ptr<ClipLibrary> library;
};

Folder& folder() {
    static EngineValue<Folder> f;
    return f;
}

}  // namespace

void setSoundFolder(std::filesystem::path path) {
    // The same folder again keeps the clips already read.
    if (path == folder().path) return;
    folder().path = std::move(path);
    folder().library.reset();
}

std::filesystem::path soundFolder() {
    return folder().path;
}

AudioClipPtr soundClip(const std::string& name) {
    Folder& f = folder();
    if (!f.library) f.library = std::make_shared<ClipLibrary>(f.path);
    return f.library->get(name);
}

std::vector<AudioClipPtr> soundClips(const std::vector<std::string>& names) {
    std::vector<AudioClipPtr> out;
    out.reserve(names.size());
    // A missing clip keeps its place as null, so out[i] still belongs to names[i].
    for (const auto& n : names) out.push_back(soundClip(n));
    return out;
}

}  // namespace kd::content
