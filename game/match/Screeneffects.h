#pragma once
// Whether a hit jolts the camera and flashes the screen. One switch for every such effect, so a
// setting for players who are troubled by motion can turn them all off at once; the fight plays the
// same either way (only what is drawn changes).
#include "engine/core/EngineValue.h"

struct Screeneffects {
    static inline kd::EngineValue<bool> Shakeandflash{true};
};
