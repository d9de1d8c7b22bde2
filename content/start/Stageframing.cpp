/*
 * Sets the pose again after each frame, so a turned screen switches view either way.
 */
#include "content/start/Stageframing.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace kd::content {

void Stageframing::onAfterFrame() {
    Transform& t = object().transform();
    // Captured once, before the first upright placement overwrites it; a later capture could take
    // the upright pose for the wide one.
    if (!captured_) {
        captured_ = true;
        wideEye_ = t.positionInParent();
        wideTurn_ = t.rotationInParent();
    }
    if (isUpright(engine().input().screenSize())) {
        t.setPositionInParent(uprightEye);
        t.setRotationInParent(math::lookRotation(glm::normalize(uprightAim - uprightEye)));
    } else {
        t.setPositionInParent(wideEye_);
        t.setRotationInParent(wideTurn_);
    }
}

}  // namespace kd::content
