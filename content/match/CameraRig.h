#pragma once
// The camera rig of an arena: pivot "Camerapoint" → arm "Maincameraobj" → dolly "Camera" (with the
// camera's animation controller) → "Lens" (circles the winner for the victory, Victorylens) →
// "Kickview" (turns to the side during a kick, Kickview) → "Shake" (jolted on every hit, and the
// screen's flash, Camerashake; carries the camera itself).
namespace kd {
class Animator;
class Camera;
class Engine;
class SceneObject;
}  // namespace kd
class Camerashake;
class Kickview;
class Victorylens;

namespace kd::content {

struct CameraRig {
    SceneObject* pivot = nullptr;
    SceneObject* arm = nullptr;
    SceneObject* dolly = nullptr;
    Animator* animator = nullptr;
    Camera* camera = nullptr;
    Victorylens* lens = nullptr;
    Kickview* kickview = nullptr;
    Camerashake* shake = nullptr;
};

CameraRig buildFightCameraRig(Engine& engine);

}  // namespace kd::content
