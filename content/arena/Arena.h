#pragma once
// The arena scenes: the ground with the ring in the middle, stands with the audience, decoration,
// lights and the scene look, and the fight itself (content/match/MatchSetup.h).
namespace kd {
class Engine;
class SceneObject;
}  // namespace kd

namespace kd::content {

// Registers "Theme1".
void registerArenas(Engine& engine);

// Builds the arena of one theme into the scene being built.
void buildArena(Engine& engine, int theme);

}  // namespace kd::content
