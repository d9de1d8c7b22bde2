#pragma once
// The camera rig of an arena: pivot "Camerapoint" → arm "Maincameraobj" → dolly "Camera" (with the
// camera's animation controller) → "Lens" (flies in for the victory, Victorylens) → "Shake"
// (jolted on every hit; carries the camera itself).
namespace kd {
class Animator;
class Camera;
class Engine;
class SceneObject;
}  // namespace kd

namespace kd::content {

struct CameraRig {
    SceneObject* pivot = nullptr;
    SceneObject* arm = nullptr;
    SceneObject* dolly = nullptr;
    Animator* animator = nullptr;
    Camera* camera = nullptr;
};

CameraRig buildFightCameraRig(Engine& engine);

}  // namespace kd::content
