#pragma once
// Holds a character in one of twelve standing poses: the animator's integer "pose". A value
// outside 1..12 is replaced by a random one of 1..11.
#include "engine/core/Component.h"

class poses : public kd::ComponentOf<poses> {
public:
    int pose = 0;

protected:
    void onFirstFrame() override;
};
