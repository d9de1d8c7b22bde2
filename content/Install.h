#pragma once
// Puts the game's content into an engine: scenes, templates, the scene look.
namespace kd {
class Engine;
}

namespace kd::content {

// The scene the window opens with.
inline constexpr const char* kStartScene = "Theme1";

void install(Engine& engine);

}  // namespace kd::content
