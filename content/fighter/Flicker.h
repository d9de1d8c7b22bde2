#pragma once
// Makes an effect object live: flames flicker in scale and sway, a shield breathes. Driven by the
// engine's scaled time only (never the game's random generator, whose sequence the game owns).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace kd::content {

class Flicker : public ComponentOf<Flicker> {
public:
    Flicker() = default;
    Flicker(float rate, float amount, float phase) : rate_(rate), amount_(amount), phase_(phase) {}

protected:
    void onEnabled() override;
    void onFrame() override;

private:
    float rate_ = 8.0f;    // wobbles per second (roughly)
    float amount_ = 0.2f;  // fraction of the scale
    float phase_ = 0.0f;
    bool captured_ = false;
    glm::vec3 baseScale_{1.0f};
};

}  // namespace kd::content
