#pragma once
// The arena scenes: the ground with the ring in the middle, stands with spectators, decoration,
// lights, the scene look, and the camera rig that frames the fight.
//
// Camera rig: "Camerapoint" (the pivot, over the arena centre) → "Maincameraobj" (the arm, turned to
// look over the player's shoulder) → "Camera" (the dolly at the arm's end, with the main Camera).
namespace kd {
class Engine;
class SceneObject;
}  // namespace kd

namespace kd::content {

// Registers "Theme1".
void registerArenas(Engine& engine);

// Builds the arena of one theme into the scene being built.
void buildArena(Engine& engine, int theme);

// The rig's pivot, with the arm and the dolly below it.
SceneObject& buildCameraRig(Engine& engine);

}  // namespace kd::content
