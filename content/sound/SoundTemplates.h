#pragma once
// The two sound managers as the arena's object placer creates them: "BgsoundManager" (music,
// claps, jingles, button click) and "Playersoundmanager" (the fighters' pool of sources).
#include <string>

namespace kd {
class Engine;
class SceneObject;
}  // namespace kd

namespace kd::content {

inline const std::string kBgsoundManagerTemplate = "BgsoundManager";
inline const std::string kPlayersoundmanagerTemplate = "Playersoundmanager";

SceneObject& buildBgsoundManager(Engine& engine);
// The start cover's and the menu's player: the menu's music and the buttons' click.
SceneObject& buildMenusounds(Engine& engine);
// The music piece of an arena (1 to 5): one per family of arenas.
std::string arenaMusic(int theme);
SceneObject& buildPlayersoundmanager(Engine& engine);

// Registers both templates under their names.
void registerSoundTemplates(Engine& engine);

}  // namespace kd::content
