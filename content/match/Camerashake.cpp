#include "content/match/Camerashake.h"

#include <cmath>
#include <string>

#include "engine/access/Accessibility.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace {
// Amplitude by kick level (low, middle, high) and how fast the jolt dies away.
constexpr float kAmplitude[] = {0.10f, 0.16f, 0.24f};
constexpr float kDecayPerSecond = 7.0f;
}  // namespace

void Camerashake::lateUpdate() {
    // With reduced motion the triggers are still taken, so none is left over for later, but the
    // camera never jolts.
    const bool still = kd::Accessibility::of(engine()).reducedMotion();
    if (Source) {
        for (int level = 1; level <= 3; ++level) {
            const std::string trigger = "Shake" + std::to_string(level);
            if (Source->isTriggerSet(trigger)) {
                Source->resetTrigger(trigger);
                if (!still) strength_ = std::fmax(strength_, kAmplitude[level - 1]);
            }
        }
    }
    const float dt = engine().clock().deltaTime();
    phase_ += dt * 55.0f;
    strength_ *= std::exp(-kDecayPerSecond * dt);
    if (strength_ < 1e-3f || still) strength_ = 0.0f;
    const glm::vec3 jolt(std::sin(phase_) * strength_, std::cos(phase_ * 1.3f) * strength_ * 0.7f, 0.0f);
    object().transform().setLocalPosition(jolt);
}
