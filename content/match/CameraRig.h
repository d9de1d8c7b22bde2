#pragma once
// The camera rig of an arena: pivot "Camerapoint" → arm "Maincameraobj" → dolly "Camera" (with the
// camera's animation controller) → "Lens" (circles the winner for the victory, Victorylens) → "Shake"
// (jolted on every hit; carries the camera itself).
namespace kd {
class Animator;
class Camera;
class Engine;
class SceneObject;
}  // namespace kd
class Victorylens;

namespace kd::content {

struct CameraRig {
    SceneObject* pivot = nullptr;
    SceneObject* arm = nullptr;
    SceneObject* dolly = nullptr;
    Animator* animator = nullptr;
    Camera* camera = nullptr;
    Victorylens* lens = nullptr;
};

CameraRig buildFightCameraRig(Engine& engine);

}  // namespace kd::content
