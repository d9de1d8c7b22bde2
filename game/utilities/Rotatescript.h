#pragma once
// Spins its object: after every frame's updates it turns by (Xvalue, Yvalue, Zvalue) degrees about
// its own axes. The step is per frame, not per second, so the spin follows the frame rate.
#include "engine/core/Component.h"

class Rotatescript : public kd::ComponentOf<Rotatescript> {
public:
    float Xvalue = 0.0f;
    float Yvalue = 0.0f;
    float Zvalue = 0.0f;

protected:
    void onAfterFrame() override;
};
