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

// `dataFolder` holds levels.json, characters.json and themes.json (the game's own by default).
void install(Engine& engine);
void install(Engine& engine, const std::filesystem::path& dataFolder);

}  // namespace kd::content
