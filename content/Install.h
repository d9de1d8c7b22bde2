#pragma once
// Puts the game's content into an engine: the data files (checked: a fault throws a DataError that
// names the file, the row and the field, and the game must not start), the scenes, the templates
// and the engine's subsystems.
#include <filesystem>

namespace kd {
class Engine;
}

namespace kd::content {

// The scene the window and the autoplay bot open with: the start scene, build index 0.
inline constexpr const char* kStartScene = "AdManager";

// Where the content's files are read from.
struct ContentFolders {
    std::filesystem::path data;    // levels.json, characters.json and themes.json
    std::filesystem::path sounds;  // the WAV files
    // The folders of a data root (an installed game's share/kickduel, or the build tree's copy).
    static ContentFolders under(const std::filesystem::path& root) {
        return {root / "data", root / "sounds"};
    }
};

void install(Engine& engine, const ContentFolders& folders);

// From the source tree's content/ folder: for the tests, benchmarks and tools that run there. Defined
// by kickduel_content_source, which the game itself does not link (it finds an installed copy).
void install(Engine& engine);
std::filesystem::path sourceContentRoot();

}  // namespace kd::content
