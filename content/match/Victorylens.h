#pragma once
// The victory camera's fly-in. Once the director has switched the camera's animation controller on
// for the victory (its "Victory" states), the lens leaves the dolly's own placement behind (the
// finishing kick may have aimed it at the player's head) and flies in from the far end of the arm
// toward the winner the rig circles, looking at the winner's chest.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class Animator;
class SceneObject;
}  // namespace kd

class Victorylens : public kd::ComponentOf<Victorylens> {
public:
    kd::Ref<kd::Animator> Source;  // the camera's controller, on the dolly
    kd::Ref<kd::SceneObject> Arm;  // the rig's arm, whose view the lens takes
    float Distance = 12.0f;        // from the winner, once arrived
    float Aimheight = 2.6f;        // above the winner's feet
    float Seconds = 3.0f;

    void remapRefs(const kd::RefRemap& remap) override {
        remap(Source);
        remap(Arm);
    }

protected:
    void lateUpdate() override;

private:
    float elapsed_ = 0.0f;
};
