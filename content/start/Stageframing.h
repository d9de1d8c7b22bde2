#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace kd::content {

// Where a stage's camera stands for the screen's shape: as it was built on a wide screen; on an
// upright one at `uprightEye` (in its parent's frame) looking at `uprightAim`, so what the wide
// view shows to one side of the controls stands in the middle, between the controls above and
// below it.
class Stageframing : public ComponentOf<Stageframing> {
public:
    glm::vec3 uprightEye{0.0f}, uprightAim{0.0f};

protected:
    void onAfterFrame() override;

private:
    bool captured_ = false;
    glm::vec3 wideEye_{0.0f};
    glm::quat wideTurn_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace kd::content
