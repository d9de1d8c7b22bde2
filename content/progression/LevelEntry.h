#pragma once
// The scene the game opens with until the start scene with the menu arrives: it makes sure an ad
// manager lives for the run, shows a loading screen and enters the arena of the stored level
// (Dummylevelselection), the way the menu's Play does.
namespace kd {
class Engine;
}

namespace kd::content {

inline constexpr const char* kLevelEntryScene = "Levelentry";

void registerLevelEntry(Engine& engine);

}  // namespace kd::content
