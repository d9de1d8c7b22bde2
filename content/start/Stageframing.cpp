#include "content/start/Stageframing.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace kd::content {

void Stageframing::lateUpdate() {
    Transform& t = object().transform();
    if (!captured_) {
        captured_ = true;
        wideEye_ = t.localPosition();
        wideTurn_ = t.localRotation();
    }
    if (isUpright(engine().input().screenSize())) {
        t.setLocalPosition(uprightEye);
        t.setLocalRotation(math::lookRotation(glm::normalize(uprightAim - uprightEye)));
    } else {
        t.setLocalPosition(wideEye_);
        t.setLocalRotation(wideTurn_);
    }
}

}  // namespace kd::content
