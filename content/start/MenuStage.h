#pragma once
// The menu's stage: the arena of the stored level in its look, seen from inside the ring, and the
// player's fighter idling in a lit corner of it, left of the menu's controls. The fighter follows
// the selection made on the fighters page.
#include "engine/core/Component.h"

namespace kd {
class Engine;
}

namespace kd::content {

struct GameData;

class Stagefighter : public ComponentOf<Stagefighter> {
protected:
    void onAfterFrame() override;

private:
    int shown_ = 0;  // the character standing here, 0 before the first
};

void buildMenuStage(Engine& engine, const GameData& data);

}  // namespace kd::content
