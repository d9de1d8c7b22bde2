#pragma once
// The victory camera's lens. From the knock-out it keeps the eye above the mat (`Mineye`). Once the
// match is over and the finishing kick's slow motion has ended, the lens leaves the dolly's own
// placement behind (the finish drops it towards the mat and aims it at the player's head) and, over
// a second, swings up and in to a ring around the winner: close enough that the winner fills the
// middle of the picture, high enough to look over the fighter on the floor, and always inside the
// arena's open middle (`Saferadius` around `Centre`), so it never passes through the stands, the
// spectators or the decoration around them. It circles as fast as the director turns the rig's
// pivot for the victory, and looks at the winner's chest throughout.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class SceneObject;
}  // namespace kd

class Victorylens : public kd::ComponentOf<Victorylens> {
public:
    kd::Ref<kd::SceneObject> Arm;  // the rig's arm; its parent is the pivot the director turns
    glm::vec3 Centre{0.0f};        // the middle of the ring
    float Saferadius = 12.5f;      // from Centre: the open middle, short of the stands and decoration
    float Distance = 9.0f;         // from the winner, along the floor, once arrived
    float Height = 4.0f;           // above the winner's feet
    // The point looked at, above the winner's feet: a little over the chest, so the winner stands
    // in the lower middle of the picture, below the knock-out banner.
    float Aimheight = 3.3f;
    float Seconds = 1.0f;  // to swing from the dolly's placement to the ring
    // From the knock-out on, the eye stays at least this far above the ring's top (Centre.y): the
    // finish drops the dolly to the mat, and from there the picture would be the ring's side.
    float Mineye = 2.0f;

    void remapRefs(const kd::RefRemap& remap) override { remap(Arm); }

    // Where the lens stands with its azimuth `azimuth` (radians about the vertical, 0 along +z) on a
    // ring of `radius` around `winner`, kept inside the safe circle: the radius shrinks where the
    // ring would leave it (down to 1 unit).
    glm::vec3 ringPoint(const glm::vec3& winner, float azimuth, float radius, float height) const;

protected:
    void lateUpdate() override;

private:
    bool active_ = false;
    float elapsed_ = 0.0f;
    float azimuth_ = 0.0f;
    float startRadius_ = 0.0f, startHeight_ = 0.0f;
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float pivotYaw_ = 0.0f;
};
