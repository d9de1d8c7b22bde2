/*
 * Scales its object around a size captured once, so enabling it again mid-flicker cannot take a
 * wobbled scale as the base.
 */
#include "content/fighter/Flicker.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace kd::content {

void Flicker::onEnabled() {
    if (!captured_) {
        baseScale_ = object().transform().scaleInParent();
        captured_ = true;
    }
}

void Flicker::onFrame() {
    const float t = engine().clock().time() * rate_ + phase_;
    // Two incommensurate waves read as irregular.
    const float a = std::sin(t) * 0.6f + std::sin(t * 2.37f + 1.3f) * 0.4f;
    // With amount_ at 0.2, height stays within 0.8 to 1.2 of the base, width within 0.9 to 1.1.
    const float b = std::sin(t * 1.71f + 0.4f);
    object().transform().setScaleInParent(
        baseScale_ * glm::vec3(1.0f + amount_ * 0.5f * b, 1.0f + amount_ * a, 1.0f + amount_ * 0.5f * b));
}

}  // namespace kd::content
