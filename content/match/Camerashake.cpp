#include "content/match/Camerashake.h"

#include <cmath>
#include <string>

#include "engine/access/Accessibility.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace {
// Amplitude by kick level (low, middle, high) and how fast the jolt dies away: big enough to be
// felt at the fighting distance, gone within a third of a second.
constexpr float kAmplitude[] = {0.22f, 0.32f, 0.45f};
constexpr float kDecayPerSecond = 11.0f;
// The flash: its opacity by kick level, how fast it fades, and the shortest gap between two.
constexpr float kFlash[] = {0.16f, 0.2f, 0.26f};
constexpr float kFlashFadePerSecond = 12.0f;
constexpr float kFlashGap = 1.0f / 3.0f;
}  // namespace

void Camerashake::onAfterFrame() {
    // With reduced motion the triggers are still taken, so none is left over for later, but the
    // camera never jolts and the screen never flashes.
    const bool still = kd::Accessibility::of(engine()).reducedMotion();
    const float realDt = engine().clock().unscaledFrameSeconds();
    sinceFlash_ += realDt;
    if (Source) {
        for (int level = 1; level <= 3; ++level) {
            const std::string trigger = "Shake" + std::to_string(level);
            if (!Source->isTriggerSet(trigger)) continue;
            Source->clearCue(trigger);
            if (still) continue;
            strength_ = std::fmax(strength_, kAmplitude[level - 1]);
            if (sinceFlash_ >= kFlashGap) {
                flash_ = std::fmax(flash_, kFlash[level - 1]);
                sinceFlash_ = 0.0f;
            }
        }
    }
    if (still) flash_ = 0.0f;
    const float dt = engine().clock().frameSeconds();
    phase_ += dt * 55.0f;
    strength_ *= std::exp(-kDecayPerSecond * dt);
    if (strength_ < 1e-3f || still) strength_ = 0.0f;
    const glm::vec3 jolt(std::sin(phase_) * strength_, std::cos(phase_ * 1.3f) * strength_ * 0.7f, 0.0f);
    object().transform().setPositionInParent(jolt);

    // The flash fades by real time: a blink is a blink in the slow motion of a finish too.
    if (Flash) Flash->color.a = flash_;
    flash_ *= std::exp(-kFlashFadePerSecond * realDt);
    if (flash_ < 0.01f) flash_ = 0.0f;
}

void Camerashake::remapRefs(const kd::RefRemap& remap) {
    remap(Source);
    remap(Flash);
}
