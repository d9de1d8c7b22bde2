#pragma once
// Lets a character's physics parts take over: after a random 1 to 4 s of scaled time it switches
// off the animator on its own object (and keeps it off).
#include "engine/core/Component.h"

class RagDoll : public kd::ComponentOf<RagDoll> {
public:
    float time = 0.0f;
    float counter = 0.0f;

protected:
    void onFirstFrame() override;
    void onFrame() override;
};
