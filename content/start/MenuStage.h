#pragma once
// The menu's stage: the arena of the stored level in its look, seen from inside the ring, and the
// player's fighter idling in a lit corner of it, left of the menu's controls. The fighter follows
// the selection made on the fighters page.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace kd {
class Engine;
}

namespace kd::content {

struct GameData;

class Stagefighter : public ComponentOf<Stagefighter> {
protected:
    void lateUpdate() override;

private:
    int shown_ = 0;  // the character standing here, 0 before the first
};

// Where the menu's camera stands for the screen's shape: beside the fighter, who stands left of
// the controls, on a wide screen; in front of him, the controls below, on an upright one.
class Stageframing : public ComponentOf<Stageframing> {
public:
    glm::vec3 wideEye{0.0f}, wideAim{0.0f};
    glm::vec3 uprightEye{0.0f}, uprightAim{0.0f};

protected:
    void lateUpdate() override;
};

void buildMenuStage(Engine& engine, const GameData& data);

}  // namespace kd::content
