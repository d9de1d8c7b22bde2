#pragma once
// How the match-end timeline opens the rate-us popup without knowing its class: the popup fills the
// link in when it comes up. Empty, or answering false, means there is no popup in the scene.
#include <functional>

#include "engine/core/EngineValue.h"

struct Ratelink {
    static inline kd::EngineValue<std::function<bool()>> openRatePopup;
};
