#pragma once
// Something drawn on a canvas that taps can hit: the base of Image and Text.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace kd {

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    // Whether the UI hit tester lists it (and so whether it stops taps).
    bool hitTestable = true;
};

}  // namespace kd
